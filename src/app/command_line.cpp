/*
 * Turns the arguments into a CommandLine and acts on it. ParseCommandLine only records what was
 * asked and the first usage error; RunCommandLine then reports that error, prints the help or
 * version text, or starts the translation. Parsing needs no platform, so an entry point can read
 * the console flag from the result before it creates its platform. Usage errors answer 2, help or
 * version text that cannot be written answers 1, and a translation answers the status of
 * RunTessalin.
 */
#include "app/command_line.h"

#include "app/startup.h"
#include "support/text.h"

namespace tessalin {
namespace {

constexpr const char* kTargets = "windows, linux or macos";

// The first usage error is the one reported.
void SetError(CommandLine& line, std::string error) {
  if (line.error.empty()) line.error = std::move(error);
}

// The system a --target names, in any letter case.
void SetTarget(CommandLine& line, const std::string& value) {
  if (value.empty()) {
    SetError(line, std::string("--target needs ") + kTargets);
  } else if (EqualsLower(value, "windows")) {
    line.target = TargetSystem::Windows;
  } else if (EqualsLower(value, "linux")) {
    line.target = TargetSystem::Linux;
  } else if (EqualsLower(value, "macos")) {
    line.target = TargetSystem::MacOS;
  } else {
    // The target keeps its earlier value here; the recorded error stops the run before it is used.
    SetError(line, "unknown target: " + value + " (" + kTargets + ")");
  }
}

// A PureBasic project file: XML that names the project's sources, no source itself.
bool IsProjectFile(std::string_view path) {
  // The size test guards the subtraction: for a path of three characters it would wrap, and substr
  // would throw. With "a.pbp" the last four of five characters are compared.
  return path.size() >= 4 && EqualsLower(path.substr(path.size() - 4), ".pbp");
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments, bool windows) {
  CommandLine line;
  bool optionsOpen = true;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    const bool isOption = argument.size() > 1 && argument[0] == '-';
    if (optionsOpen && (isOption || (windows && argument == "/?"))) {
      if (argument == "--help" || argument == "-h" || argument == "/?") {
        line.help = true;
      } else if (argument == "--version") {
        line.version = true;
      } else if (argument == "--check") {
        line.check = true;
      } else if (argument == "--console") {
        line.console = true;
      } else if (argument == "--target") {
        // The next argument is taken as the value whatever it looks like: "--target --check"
        // reports --check as an unknown target and leaves the check flag unset. At the end of the
        // list the empty string leads to the "needs" message.
        SetTarget(line, i + 1 < arguments.size() ? arguments[++i] : std::string());
      } else if (StartsWith(argument, "--target=")) {
        // 9 is the length of "--target=", so nothing after the "=" gives the same error as a
        // missing value.
        SetTarget(line, argument.substr(9));
      } else if (argument == "--") {
        optionsOpen = false;
      } else {
        SetError(line, "unknown option: " + argument);
      }
      continue;
    }
    // Only the first parameter can be MASTER. An earlier error keeps projectFile empty, so
    // RunCommandLine reports that error instead.
    if (line.positional.empty() && IsProjectFile(argument) && line.error.empty()) {
      line.projectFile = argument;
      line.error = "a PureBasic project file";
    }
    line.positional.push_back(argument);
  }
  // Tested after the loop, so an error found at an argument wins over the count.
  if (line.positional.size() > 3) SetError(line, "too many parameters");
  return line;
}

std::string UsageText() {
  return "Usage: tessalin [OPTIONS] MASTER OUTPUT [HANDLE]\n"
         "       tessalin --check [OPTIONS] MASTER\n"
         "\n"
         "Translates the PureBasic source MASTER, and every file it includes, from the class\n"
         "language into plain PureBasic. The translation of MASTER is written to OUTPUT; every\n"
         "included file is translated into the directory of OUTPUT, which should be a directory\n"
         "of its own. HANDLE is the window handle of the IDE's editor (default: the environment\n"
         "variable PB_TOOL_Scintilla); an error's line is selected in it.\n"
         "\n"
         "Options:\n"
         "  -h, --help         show this text (on Windows also /?)\n"
         "  --version          show the version\n"
         "  --check            translate and report errors, but write no file\n"
         "  --target SYSTEM    the system the outputs are for: windows, linux or macos\n"
         "                     (default: the system Tessalin runs on); CompilerIf and\n"
         "                     CompilerSelect blocks on #PB_Compiler_OS are decided for it\n"
         "  --console          print diagnostics on stderr, never show a box or a dialog\n"
         "  --                 every argument after it is a parameter, also one that begins\n"
         "                     with \"-\" (options may stand anywhere before it)\n"
         "\n"
         "Without MASTER, tessalin.exe asks for a file in a dialog and translates it into the\n"
         "temporary directory.\n"
         "\n"
         "Exit status: 0 on success (or a cancelled dialog), 1 after an error, 2 for a usage\n"
         "error.\n";
}

std::string VersionText() {
  return std::string("tessalin ") + TESSALIN_VERSION +
         "\n"
         "Copyright (c) 2026 The Tessalin authors\n"
         "Licensed under the MIT License; see the file LICENSE.\n";
}

int RunCommandLine(const CommandLine& line, Platform& platform, bool dialog) {
  std::string error = line.error;
  // Help and version need no MASTER, and an empty argument counts as none. A check never asks in
  // the dialog, so there a missing MASTER is an error even when dialog is true.
  if (error.empty() && !line.help && !line.version &&
      (line.positional.empty() || line.positional[0].empty()) && (!dialog || line.check)) {
    error = "no MASTER file given";
  }
  if (!line.projectFile.empty()) {
    platform.WriteError("tessalin: error: " + platform.DisplayPath(line.projectFile) +
                        " is a PureBasic project file: give the project's main source file\n");
    return 2;
  }
  // Errors come before help: "--help --bogus" prints the error and answers 2.
  if (!error.empty()) {
    platform.WriteError("tessalin: error: " + error + "\nTry 'tessalin --help'.\n");
    return 2;
  }
  if (line.help || line.version) {
    // Shown to nobody, the text has not done its work: a script must not take it for success.
    if (!platform.WriteOutput(line.help ? UsageText() : VersionText())) {
      platform.WriteError("tessalin: error: cannot write to standard output\n");
      return 1;
    }
    return 0;
  }
  RunOptions options;
  options.check = line.check;
  options.target = line.target;
  // An empty MASTER gets this far only when the dialog may ask for it.
  return RunTessalin(line.positional, platform, options);
}

}  // namespace tessalin
