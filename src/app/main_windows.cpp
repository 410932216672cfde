// Win32 first: win32.h removes the macros that would otherwise rename our own declarations.
#include "platform/windows/win32.h"

#include <string>
#include <vector>

#include "app/command_line.h"
#include "platform/windows/windows_platform.h"

// The Windows programs: tessalin.exe, the GUI program that the IDE starts (errors in boxes, a
// dialog without MASTER, or a batch build with --console), and tessalinc.exe, the same program
// for the console (built from this file with TESSALIN_CONSOLE_PROGRAM), which the shell waits for
// and whose diagnostics go to stderr.
namespace {

// The parameters after the program's own name, in UTF-8, split by the usual Windows quoting.
std::vector<std::string> CommandLineArguments() {
  int count = 0;
  LPWSTR* wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  std::vector<std::string> arguments;
  if (wide == nullptr) return arguments;
  for (int i = 1; i < count; ++i) arguments.push_back(tessalin::Utf8FromWide(wide[i]));
  ::LocalFree(wide);
  return arguments;
}

int RunWindowsProgram(bool consoleProgram) {
  const tessalin::CommandLine line = tessalin::ParseCommandLine(CommandLineArguments(), true);
  // A batch build shows no box and no dialog: there is nobody to answer them.
  const bool console = consoleProgram || line.console;
  tessalin::WindowsPlatform platform(console);
  return tessalin::RunCommandLine(line, platform, !console);
}

}  // namespace

#ifdef TESSALIN_CONSOLE_PROGRAM
int wmain() {
  return RunWindowsProgram(true);
}
#else
int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  return RunWindowsProgram(false);
}
#endif
