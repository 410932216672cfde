#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "program/run.h"

namespace tessalin {

// Reads a number the way PureBasic's Val() does: leading blanks, an optional sign, then decimal
// digits, "$" and hexadecimal digits, or "%" and binary digits; 0 when there is no number.
std::int64_t ParseNumber(std::string_view text);

struct RunOptions {
  // Translate and report, but write no file (and so refuse none): OUTPUT and HANDLE are ignored.
  bool check = false;
  // The system the outputs are for.
  TargetSystem target = kHostTarget;
};

// Runs one translation: settles the master path, its output path and the editor handle (asking
// with the open-file dialog when there is no master), translates the master and every file it
// includes, and answers the exit status: 0 on success or a cancelled dialog, 1 after an error.
int RunTessalin(const std::vector<std::string>& positional, Platform& platform,
                const RunOptions& options = {});

}  // namespace tessalin
