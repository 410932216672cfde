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
// for an error in a source, `tessalin: error: TEXT` for every other; a CR LF inside the message
// is printed as a plain line feed.
std::string DiagnosticOf(const TranslationError& error);

// The one way an error is reported: the error's line is selected in the editor (when there is
// one and the error names a line), the error is shown in its box or printed, and the editor is
// brought to the front.
void ReportError(Platform& platform, WindowHandle editor, const TranslationError& error);

}  // namespace tessalin
