#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "program/class_table.h"
#include "program/run_tables.h"

namespace tessalin {

// The system a run translates for: the branches of `CompilerIf #PB_Compiler_OS = ...` blocks are
// decided for it.
enum class TargetSystem : std::uint8_t { Windows, Linux, MacOS };

// The system Tessalin runs on, the target when none is given.
inline constexpr TargetSystem kHostTarget =
#if defined(_WIN32)
    TargetSystem::Windows;
#elif defined(__APPLE__)
    TargetSystem::MacOS;
#else
    TargetSystem::Linux;
#endif

// The run context: everything that lives for the whole run and is shared by the master's pass
// and the passes of its includes. Created by the entry point and handed down; nothing of it is
// global.
struct Run {
  explicit Run(Platform& platformLayer) : platform(platformLayer) {}

  Platform& platform;

  std::string masterPath;
  std::string firstParameter;  // the MASTER parameter as given, for #PB_Compiler_File
  std::string masterOutputPath;
  WindowHandle editorWindow = 0;
  std::string outputDirectory;
  TargetSystem target = kHostTarget;

  ClassTable classes;
  IncludeTable includedFiles;
  ConstantTable constants;
  ArrayTable arrays;
  MacroTable macros;

  // Identities of every source file read in this run: no output may replace one of them.
  std::vector<FileIdentity> sourceFiles;
};

}  // namespace tessalin
