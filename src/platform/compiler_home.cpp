#include "platform/compiler_home.h"

#include <algorithm>

#include "support/text.h"

namespace tessalin {
namespace {

bool EndsWithSeparator(std::string_view path) {
  return !path.empty() && (path.back() == '\\' || path.back() == '/');
}

// Drops the first code point and the last `tailCount` code points of a UTF-8 text.
std::string CutCodePoints(std::string_view text, std::size_t tailCount) {
  auto isContinuation = [](char c) { return (static_cast<unsigned char>(c) & 0xC0U) == 0x80U; };
  std::size_t begin = 0;
  if (begin < text.size()) {
    ++begin;
    while (begin < text.size() && isContinuation(text[begin])) ++begin;
  }
  std::size_t end = text.size();
  for (std::size_t n = 0; n < tailCount && end > begin; ++n) {
    --end;
    while (end > begin && isContinuation(text[end])) --end;
  }
  return std::string(text.substr(begin, end > begin ? end - begin : 0));
}

// One registry read: the command reads like "C:\...\PureBasic.exe" "%1"; without its first
// character and its last six, its directory is the installation.
std::optional<std::string> ReadHomeFrom(const RegistryReader& read, RegistryRoot root,
                                        std::string_view subKey) {
  std::optional<std::string> command = read(root, subKey);
  if (!command) return std::nullopt;
  return std::string(DirectoryPart(CutCodePoints(*command, 6)));
}

}  // namespace

std::string CompilerHomeFromRegistry(std::uint32_t windowsVersion, const RegistryReader& read) {
  std::optional<std::string> found;
  if (((windowsVersion >> 16U) & 0xFFU) != 0) {
    found = ReadHomeFrom(read, RegistryRoot::ClassesRoot,
                         "Applications\\PureBasic.exe\\shell\\open\\command");
    if (!found) {
      found = ReadHomeFrom(read, RegistryRoot::CurrentUser,
                           "Software\\Classes\\PureBasic.exe\\shell\\open\\command");
    }
  } else {
    found = ReadHomeFrom(read, RegistryRoot::LocalMachine,
                         "Software\\Classes\\PureBasic.exe\\shell\\open\\command");
  }
  std::string home = found.value_or(std::string());
  // A command without any directory still names the program: keep what stands before it.
  std::string lower = home;
  std::transform(lower.begin(), lower.end(), lower.begin(), AsciiLower);
  if (const std::size_t at = lower.find("purebasic.exe"); at != std::string::npos) {
    home.resize(at);
  }
  if (!EndsWithSeparator(home)) home += '\\';
  return home;
}

std::string CompilerHomeFromEnvironment(std::string_view value) {
  std::string home(value);
  if (home.empty()) return "/";
  if (!EndsWithSeparator(home)) home += '/';
  return home;
}

}  // namespace tessalin
