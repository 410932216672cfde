#include "platform/recording/recording_platform.h"

#include <algorithm>

#include "platform/encoding.h"
#include "support/text.h"

namespace tessalin {
namespace {

// An output kept in memory until it is committed into the platform's outputs.
class MemoryOutputFile final : public OutputFile {
 public:
  MemoryOutputFile(std::map<std::string, std::string>& outputs, std::string path, bool failing)
      : outputs_(outputs), path_(std::move(path)), failing_(failing) {}
  bool WritePieces(const std::vector<std::string_view>& pieces) override {
    if (failing_) return false;
    for (const std::string_view piece : pieces) written_.append(piece);
    return true;
  }
  bool Commit() override {
    if (failing_) return false;
    outputs_[path_] = std::move(written_);
    return true;
  }

 private:
  std::map<std::string, std::string>& outputs_;
  std::string path_;
  bool failing_;
  std::string written_;
};

const char* RootName(RegistryRoot root) {
  switch (root) {
    case RegistryRoot::ClassesRoot:
      return "HKCR";
    case RegistryRoot::CurrentUser:
      return "HKCU";
    case RegistryRoot::LocalMachine:
      return "HKLM";
  }
  return "?";
}

}  // namespace

std::string RecordingPlatform::Normalise(std::string_view path) {
  std::string normal = LowerCase(path);
  std::replace(normal.begin(), normal.end(), '/', '\\');
  return normal;
}

bool RecordingPlatform::SamePath(std::string_view a, std::string_view b) {
  const auto folded = [](char c) { return c == '/' ? '\\' : AsciiLower(c); };
  if (a.size() == b.size()) {
    std::size_t i = 0;
    for (; i < a.size() &&
           (static_cast<unsigned char>(a[i]) | static_cast<unsigned char>(b[i])) < 0x80;
         ++i) {
      if (folded(a[i]) != folded(b[i])) return false;
    }
    if (i == a.size()) return true;
  }
  // Outside ASCII, lower-casing may change the length: compare the normalised forms.
  return Normalise(a) == Normalise(b);
}

void RecordingPlatform::ShowMessageBox(std::string_view title, std::string_view text,
                                       BoxIcon icon) {
  events.push_back("box " + std::string(title) + "|" + std::string(text) + "|" +
                   (icon == BoxIcon::Error ? "error" : "none"));
  boxes.push_back(Box{std::string(title), std::string(text), icon});
}

void RecordingPlatform::WriteError(std::string_view text) {
  events.push_back("stderr " + std::string(text));
  errorStream.append(text);
}

void RecordingPlatform::WriteOutput(std::string_view text) {
  events.push_back("stdout " + std::string(text));
  outputStream.append(text);
}

std::intptr_t RecordingPlatform::SendEditorMessage(WindowHandle window, unsigned message,
                                                   std::intptr_t wParam, std::intptr_t lParam) {
  events.push_back("send " + std::to_string(window) + " " + std::to_string(message) + " " +
                   std::to_string(wParam) + " " + std::to_string(lParam));
  return message == kSciGetLineEndPosition ? lineEndPosition : 0;
}

void RecordingPlatform::SetForegroundWindow(WindowHandle window) {
  events.push_back("foreground " + std::to_string(window));
}

std::string RecordingPlatform::GetEnvironmentVariable(std::string_view name) {
  const auto found = environment.find(std::string(name));
  return found == environment.end() ? std::string() : found->second;
}

std::optional<std::string> RecordingPlatform::OpenFileDialog(std::string_view title,
                                                             std::string_view filterDescription,
                                                             std::string_view filterPatterns) {
  events.push_back("dialog " + std::string(title) + "|" + std::string(filterDescription) + "|" +
                   std::string(filterPatterns));
  return dialogChoice;
}

std::string RecordingPlatform::CompilerHome() {
  return CompilerHomeFromRegistry(
      version, [this](RegistryRoot root, std::string_view subKey) -> std::optional<std::string> {
        const std::string key = std::string(RootName(root)) + "\\" + std::string(subKey);
        events.push_back("registry " + key);
        const auto found = registry.find(key);
        if (found == registry.end()) return std::nullopt;
        return found->second;
      });
}

std::string_view RecordingPlatform::Followed(std::string_view path) const {
  for (const auto& [name, target] : links) {
    if (SamePath(name, path)) return target;
  }
  return path;
}

FileRead RecordingPlatform::ReadFile(std::string_view path) {
  path = Followed(path);
  for (const std::string& other : notText) {
    if (SamePath(other, path)) return FileRead{std::nullopt, std::string(kNotATextFile)};
  }
  for (const auto& [name, content] : files) {
    if (SamePath(name, path)) return FileRead{content, {}};
  }
  for (const auto& [name, content] : outputs) {
    if (SamePath(name, path)) return FileRead{content, {}};
  }
  return FileRead{std::nullopt, "No such file or directory"};
}

std::unique_ptr<OutputFile> RecordingPlatform::CreateOutputFile(std::string_view path) {
  const std::string name(path);
  for (const std::string& failing : failingOutputs) {
    if (SamePath(failing, path)) return nullptr;
  }
  bool failing = false;
  for (const std::string& failingWrite : failingWrites) {
    failing = failing || SamePath(failingWrite, path);
  }
  return std::make_unique<MemoryOutputFile>(outputs, name, failing);
}

std::string RecordingPlatform::NormalisedPath(std::string_view path) {
  // Lower case, "\" only, and "." and ".." resolved.
  const std::string absolute = Normalise(AbsolutePath(path));
  std::vector<std::string_view> parts;
  std::size_t at = 0;
  while (at <= absolute.size()) {
    std::size_t end = absolute.find('\\', at);
    if (end == std::string::npos) end = absolute.size();
    const std::string_view part = std::string_view(absolute).substr(at, end - at);
    if (part == "..") {
      if (parts.size() > 1) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    at = end + 1;
  }
  std::string normal;
  normal.reserve(absolute.size());
  for (const std::string_view part : parts) {
    if (!normal.empty()) normal += '\\';
    normal += part;
  }
  return normal;
}

std::optional<FileIdentity> RecordingPlatform::IdentifyFile(std::string_view path) {
  const std::string normal = Normalise(Followed(path));
  bool exists = false;
  for (const auto& [name, content] : files) exists = exists || SamePath(name, normal);
  for (const auto& [name, content] : outputs) exists = exists || SamePath(name, normal);
  if (!exists) return std::nullopt;
  const auto [entry, added] = identities_.try_emplace(normal, identities_.size() + 1);
  return FileIdentity{1, entry->second};
}

std::string RecordingPlatform::DecodeCodePage(std::string bytes) {
  return Utf8FromWindows1252(bytes);
}

}  // namespace tessalin
