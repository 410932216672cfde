#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "program/run.h"

namespace tessalin {

// The command line: options and up to three positional parameters (MASTER OUTPUT [HANDLE]).
// An argument that begins with "-" is an option wherever it stands, until an argument "--";
// a lone "-" is a positional parameter (a file of that name).
struct CommandLine {
  bool help = false;
  bool version = false;
  bool check = false;                 // translate and report, write nothing
  bool console = false;               // diagnostics on stderr, no box, no dialog
  TargetSystem target = kHostTarget;  // the last --target given
  std::vector<std::string> positional;
  std::string error;  // a usage error, "" when the command line is well formed
  // The MASTER when the first error is that it names a PureBasic project file (a `.pbp`), which
  // holds no source to translate; "" otherwise.
  std::string projectFile;
};

// `windows`: the Windows programs also take `/?` for --help, as Windows programs do.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments, bool windows = false);

std::string UsageText();
std::string VersionText();

// What the program does with its command line: prints the help or the version, reports a usage
// error, or runs the translation, and answers the exit status (0 on success, 1 after an error,
// 2 for a usage error). `dialog` tells whether a missing MASTER is asked for in the open-file
// dialog (the Windows program without --console) rather than a usage error.
int RunCommandLine(const CommandLine& line, Platform& platform, bool dialog);

}  // namespace tessalin
