#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "program/run.h"

namespace tessalin {

// The command line: options, then up to three positional parameters (MASTER OUTPUT [HANDLE]).
struct CommandLine {
  bool help = false;
  bool version = false;
  bool console = false;               // Windows: diagnostics on stderr instead of message boxes
  TargetSystem target = kHostTarget;  // the last --target given
  std::vector<std::string> positional;
  std::string error;  // a usage error, "" when the command line is well formed
};

// Options are recognised only before the first positional parameter; `--console` only where
// `allowConsole` is set.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments, bool allowConsole);

std::string UsageText(bool windows);
std::string VersionText();

// Reads a number the way PureBasic's Val() does: leading blanks, an optional sign, then decimal
// digits, "$" and hexadecimal digits, or "%" and binary digits; 0 when there is no number.
std::int64_t ParseNumber(std::string_view text);

// Runs one translation: settles the master path, its output path and the editor handle (asking
// with the open-file dialog when there is no master), translates the master and every file it
// includes, for `target`, and answers the exit status: 0 on success or a cancelled dialog, 1
// after an error.
int RunTessalin(const std::vector<std::string>& positional, Platform& platform,
                TargetSystem target = kHostTarget);

}  // namespace tessalin
