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

// The folder above the folder of the program at `program`, with its separator; nothing when
// the path has not two folder levels ("pbcompiler", "Compilers/pbcompiler", "/pbcompiler").
std::optional<std::string> InstallationOf(std::string_view program) {
  std::string_view folder = DirectoryPart(program);
  while (EndsWithSeparator(folder)) folder.remove_suffix(1);
  const std::string_view above = DirectoryPart(folder);
  if (above.empty()) return std::nullopt;
  return std::string(above);
}

}  // namespace

std::optional<std::string> CompilerHomeFromRegistry(std::uint32_t windowsVersion,
                                                    const RegistryReader& read) {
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
  if (!found) return std::nullopt;
  std::string home = std::move(*found);
  // A command without any directory still names the program: keep what stands before it.
  std::string lower = home;
  std::transform(lower.begin(), lower.end(), lower.begin(), AsciiLower);
  if (const std::size_t at = lower.find("purebasic.exe"); at != std::string::npos) {
    home.resize(at);
  }
  // A value that names the program alone names no folder: the next place is asked.
  if (home.empty()) return std::nullopt;
  if (!EndsWithSeparator(home)) home += '\\';
  return home;
}

std::string CompilerHomeInOrder(const std::optional<std::string>& fromRegistry,
                                std::string_view pureBasicHome, std::string_view toolCompiler,
                                char separator) {
  if (fromRegistry) return *fromRegistry;
  if (!pureBasicHome.empty()) {
    std::string home(pureBasicHome);
    if (!EndsWithSeparator(home)) home += separator;
    return home;
  }
  // The IDE names the compiler it starts, inside its installation: Compilers\pbcompiler.exe on
  // Windows, compilers/pbcompiler elsewhere.
  if (std::optional<std::string> installation = InstallationOf(toolCompiler)) {
    return *installation;
  }
  return std::string(1, separator);
}

}  // namespace tessalin
