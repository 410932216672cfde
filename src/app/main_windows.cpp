// Win32 first: win32.h removes the macros that would otherwise rename our own declarations.
#include "platform/windows/win32.h"

#include <string>
#include <vector>

#include "app/startup.h"
#include "platform/windows/windows_platform.h"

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

// Text for the user outside a translation (help, version, usage errors): on the console when the
// program was started from one or with redirected streams, otherwise in a message box, since a
// program started from the IDE or from Explorer has nowhere else to show it. A batch build
// (--console) never gets a box.
void Tell(tessalin::StandardStream stream, const std::string& text, bool console, bool isError) {
  if (tessalin::WriteStandardStream(stream, text) || console) return;
  ::MessageBoxW(nullptr, tessalin::WideFromUtf8(text).c_str(), L"Tessalin",
                static_cast<UINT>(MB_OK | (isError ? MB_ICONERROR : MB_ICONINFORMATION)));
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  using tessalin::StandardStream;
  const tessalin::CommandLine line = tessalin::ParseCommandLine(CommandLineArguments(), true);
  if (!line.error.empty()) {
    Tell(StandardStream::Error, "tessalin: " + line.error + "\n" + tessalin::UsageText(true),
         line.console, true);
    return 2;
  }
  if (line.help) {
    Tell(StandardStream::Output, tessalin::UsageText(true), line.console, false);
    return 0;
  }
  if (line.version) {
    Tell(StandardStream::Output, tessalin::VersionText(), line.console, false);
    return 0;
  }
  // A batch build shows no dialog: there is nobody to choose a file.
  if (line.console && (line.positional.empty() || line.positional[0].empty())) {
    Tell(StandardStream::Error, "tessalin: no master file given\n" + tessalin::UsageText(true),
         line.console, true);
    return 2;
  }
  tessalin::WindowsPlatform platform(line.console);
  return tessalin::RunTessalin(line.positional, platform, line.target);
}
