#pragma once

#include <string>

#include "platform/platform.h"
#include "program/error.h"

namespace tessalin {

// The box that shows an error where the platform shows boxes.
struct ErrorBox {
  std::string title;
  std::string text;
  BoxIcon icon = BoxIcon::Error;
};
ErrorBox BoxOf(const TranslationError& error);

// The line a headless run prints for an error, line feed included: `FILE:LINE: error: MESSAGE`
// for an error that stands at a line of a source, `tessalin: error: TEXT` for every other; paths
// as the platform prints them, the reason why a file could not be read after its path, and a
// CR LF inside the message printed as a plain line feed.
std::string DiagnosticOf(const TranslationError& error, const Platform& platform);

// The one statement a failed run leaves in the master's output, so that the compiler stops on
// the error instead of building an empty program: `CompilerError "MESSAGE"` on the error's line
// of the master (line 1 for an error elsewhere), empty lines before it, CR LF line ends, and the
// byte-order mark first when MESSAGE leaves ASCII. MESSAGE is the diagnostic without its
// `error: ` part, a CR LF (and a lone CR or LF) turned into a blank and every double quote into a
// single one.
std::string FailedOutputOf(const TranslationError& error, const Platform& platform);

// The one way an error is reported: the line of the master that leads to the error is selected
// in the editor (when there is one, `selectLine` holds, and the error is one in a source or of
// the final checks), the error is shown in its box or printed, and the editor is brought to the
// front. `selectLine` is false when the editor need not show the master (in a project the IDE
// names the target's main file, whichever tab is active).
void ReportError(Platform& platform, WindowHandle editor, const TranslationError& error,
                 bool selectLine);

}  // namespace tessalin
