#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "program/class_table.h"
#include "program/module_table.h"
#include "program/run_files.h"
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
  // False for a check: the files are translated and their errors reported, and nothing is
  // written (or refused).
  bool writesOutputs = true;
  TargetSystem target = kHostTarget;

  ClassTable classes;
  IncludeTable includedFiles;
  ConstantTable constants;
  ArrayTable arrays;
  MacroTable macros;
  ModuleTable modules;

  // The sources and outputs of the run: no file may be both.
  RunFiles files;

  // The outputs, in the order in which their passes began (the master's first). Each waits in
  // its temporary file until the whole run has succeeded, then they replace their paths one
  // after the other; a failed run drops them all.
  struct Output {
    std::string path;
    std::unique_ptr<OutputFile> file;
  };
  std::vector<Output> outputs;
  // The master's output goes into a device or a pipe, beside which no file can be written.
  bool outputIsDevice = false;

  // The code generated for the classes of the run: every construction procedure, appended when
  // its class ends, then the release procedures. It goes at the end of the master's output,
  // after every procedure that a class's virtual table may name.
  std::string generatedCode;
  // The bytes of the master's source, by which the room for the generated code is first set.
  std::size_t masterSourceSize = 0;
};

// The generated code, with room for at least `more` further bytes: it grows with the classes of
// the run. The first room is as large as the master's source, which the code of a class-heavy
// program seldom outgrows: growing copies it all, and room never written costs no memory.
std::string& GeneratedCode(Run& run, std::size_t more);

}  // namespace tessalin
