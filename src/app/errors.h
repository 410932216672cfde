#pragma once

#include <string>
#include <string_view>

#include "platform/platform.h"

namespace tessalin {

struct Run;
class TokenStream;

// Thrown once an error has been shown: the run ends at once. The entry point catches it and
// exits with `exitStatus`; the passes on the way up close their files as they unwind.
struct RunAborted {
  int exitStatus = 1;
};

// Shows an error found in a source file: selects the line of the stream's cursor in the editor
// (when one is known), shows the box titled with the file, and ends the run.
[[noreturn]] void ReportError(Run& run, const TokenStream& tokens, std::string_view message);

// Shows a box of the caller's own (the pass's start-up boxes, the final class checks) and ends
// the run.
[[noreturn]] void ShowBoxAndAbort(Run& run, std::string_view title, std::string_view text,
                                  BoxIcon icon);

// The shared tail of every error: brings the editor to the front and ends the run.
[[noreturn]] void AbortRun(Run& run);

}  // namespace tessalin
