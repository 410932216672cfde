// Writes the short (8.3) form of a path to a file, in UTF-8, for tests that need a path which
// the program must turn into its long form.
//
//   short_path.exe PATH OUTPUT_FILE
#include "helper_common.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  const std::vector<std::wstring> args = helper::Arguments();
  if (args.size() != 2) return 2;
  const DWORD needed = ::GetShortPathNameW(args[0].c_str(), nullptr, 0);
  if (needed == 0) return 1;
  std::wstring shortForm(needed, L'\0');
  const DWORD written = ::GetShortPathNameW(args[0].c_str(), shortForm.data(), needed);
  if (written == 0 || written >= needed) return 1;
  shortForm.resize(written);
  return helper::WriteWholeFile(args[1], helper::Utf8(shortForm)) ? 0 : 3;
}
