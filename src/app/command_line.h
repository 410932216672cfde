#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "program/run.h"

namespace tessalin {

// The command line: options, then up to three positional parameters (MASTER OUTPUT [HANDLE]).
// Options are recognised only before the first positional parameter.
struct CommandLine {
  bool help = false;
  bool version = false;
  bool check = false;                 // translate and report, write nothing
  bool console = false;               // diagnostics on stderr, no box, no dialog
  TargetSystem target = kHostTarget;  // the last --target given
  std::vector<std::string> positional;
  std::string error;  // a usage error, "" when the command line is well formed
};

CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

std::string UsageText();
std::string VersionText();

// What the program does with its command line: prints the help or the version, reports a usage
// error, or runs the translation, and answers the exit status (0 on success, 1 after an error,
// 2 for a usage error). `dialog` tells whether a missing MASTER is asked for in the open-file
// dialog (the Windows program without --console) rather than a usage error.
int RunCommandLine(const CommandLine& line, Platform& platform, bool dialog);

}  // namespace tessalin
