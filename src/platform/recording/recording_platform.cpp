/*
 * Answers the platform interface from maps, lists and flags that the caller fills in, and notes
 * calls as lines in `events`, without touching the real file system or screen. CreateOutputFile
 * hands out an object that gathers text in memory; after a successful Close, its Replace moves
 * that text into `outputs`, where ReadFile and IdentifyFile then find it. Such an object holds a
 * reference to the platform and changes its counter even on destruction, so the platform must
 * outlive it. File lookups compare paths through SamePath, so case and the kind of slash do not
 * matter.
 */
#include "platform/recording/recording_platform.h"

#include <algorithm>

#include "platform/encoding.h"
#include "support/text.h"

namespace tessalin {
namespace {

// An output kept in memory until it replaces its path in the platform's outputs; a temporary
// file of the platform's while it lives and has not done so.
class MemoryOutputFile final : public OutputFile {
 public:
  MemoryOutputFile(RecordingPlatform& platform, std::string path, bool failing, bool direct)
      : platform_(platform), path_(std::move(path)), failing_(failing), direct_(direct) {
    // Direct outputs are counted too. The count is taken back once: by Replace when it succeeds,
    // otherwise by the destructor.
    ++platform_.temporaryFiles;
  }
  MemoryOutputFile(const MemoryOutputFile&) = delete;
  MemoryOutputFile& operator=(const MemoryOutputFile&) = delete;
  ~MemoryOutputFile() override {
    if (!replaced_) --platform_.temporaryFiles;
  }
  bool WritePieces(const std::vector<std::string_view>& pieces) override {
    if (failing_ || closed_) return false;
    // The bytes are copied, so the caller's views need not outlive the call.
    for (const std::string_view piece : pieces) written_.append(piece);
    return true;
  }
  bool Close() override {
    // A failing output never becomes closed, and Replace refuses what is not closed, so its text
    // cannot reach `outputs`.
    if (failing_ || closed_) return false;
    closed_ = true;
    return true;
  }
  // The list is read at the time of the call: a link added after the output was created is still
  // found.
  OutputProblem CheckPath() override {
    for (const std::string& link : platform_.symbolicLinks) {
      if (RecordingPlatform::SamePath(link, path_)) return OutputProblem::SymbolicLink;
    }
    return OutputProblem::None;
  }
  bool Replace() override {
    if (!closed_ || replaced_) return false;
    platform_.outputs[path_] = std::move(written_);
    // Keeps the destructor from lowering the count a second time, and a second Replace from
    // storing the moved-from text.
    replaced_ = true;
    --platform_.temporaryFiles;
    return true;
  }
  bool IsDirect() const override { return direct_; }
  std::string Reason() const override { return "Input/output error"; }

 private:
  RecordingPlatform& platform_;
  std::string path_;
  bool failing_;
  bool direct_;
  bool closed_ = false;
  bool replaced_ = false;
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

// Walks both paths together while their bytes are ASCII: "A/b" and "a\B" agree at all three
// positions, so the answer is true with no string built. The first byte outside ASCII in either
// path, or a difference in length, leads to the full comparison.
bool RecordingPlatform::SamePath(std::string_view a, std::string_view b) {
  const auto folded = [](char c) { return c == '/' ? '\\' : AsciiLower(c); };
  if (a.size() == b.size()) {
    std::size_t i = 0;
    // The OR tests the high bit of both bytes at once. The casts matter where char is signed: 0xC3
    // would otherwise be negative and pass as below 0x80.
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

bool RecordingPlatform::WriteOutput(std::string_view text) {
  events.push_back("stdout " + std::string(text));
  // The attempt is already in `events`, but refused text stays out of `outputStream`.
  if (failingOutput) return false;
  outputStream.append(text);
  return true;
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
  // Stays empty without a registry, and then no registry event is recorded either.
  std::optional<std::string> fromRegistry;
  if (hasRegistry) {
    fromRegistry = CompilerHomeFromRegistry(
        version, [this](RegistryRoot root, std::string_view subKey) -> std::optional<std::string> {
          // One spelling serves the event and the lookup: CurrentUser with "Software\X" gives
          // "HKCU\Software\X". It is recorded before the lookup, so misses show too. The match is
          // exact, case included.
          const std::string key = std::string(RootName(root)) + "\\" + std::string(subKey);
          events.push_back("registry " + key);
          const auto found = registry.find(key);
          if (found == registry.end()) return std::nullopt;
          return found->second;
        });
  }
  return CompilerHomeInOrder(fromRegistry, GetEnvironmentVariable("PUREBASIC_HOME"),
                             GetEnvironmentVariable("PB_TOOL_Compiler"), PathSeparator());
}

// The result views either the entry in `links` or the caller's own path, so it must not outlive
// them.
std::string_view RecordingPlatform::Followed(std::string_view path) const {
  for (const auto& [name, target] : links) {
    if (SamePath(name, path)) return target;
  }
  return path;
}

FileRead RecordingPlatform::ReadFile(std::string_view path) {
  // The lists below are matched against the link's target, not its own name. Refusals come before
  // content, and `files` before `outputs`.
  path = Followed(path);
  for (const std::string& other : tooLarge) {
    if (SamePath(other, path)) return FileRead{std::nullopt, std::string(kSourceTooLarge)};
  }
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

OutputStart RecordingPlatform::CreateOutputFile(std::string_view path) {
  const std::string name(path);
  const auto listed = [path](const std::vector<std::string>& paths) {
    return std::any_of(paths.begin(), paths.end(), [path](const std::string& listedPath) {
      return SamePath(listedPath, path);
    });
  };
  if (listed(symbolicLinks)) return OutputStart{nullptr, OutputProblem::SymbolicLink, {}};
  if (listed(failingOutputs)) {
    return OutputStart{nullptr, OutputProblem::Failed, "Permission denied"};
  }
  // A path in `failingWrites` is still created here; its writes and Close then fail.
  return OutputStart{
      std::make_unique<MemoryOutputFile>(*this, name, listed(failingWrites), listed(devices)),
      OutputProblem::None,
      {}};
}

std::string RecordingPlatform::NormalisedPath(std::string_view path) {
  // Lower case, "\" only, and "." and ".." resolved.
  const std::string absolute = Normalise(AbsolutePath(path));
  // These views point into `absolute`, which must stay unchanged until they are joined.
  std::vector<std::string_view> parts;
  std::size_t at = 0;
  while (at <= absolute.size()) {
    std::size_t end = absolute.find('\\', at);
    if (end == std::string::npos) end = absolute.size();
    const std::string_view part = std::string_view(absolute).substr(at, end - at);
    if (part == "..") {
      // The first part, normally the drive, is never dropped: "C:\..\x" gives "c:\x". With
      // "C:\Work\" current, "src\..\A.pb" pushes and drops "src", giving "c:\work\a.pb".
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
  // Leaves before a number is given out, so asking for a missing file uses none up.
  if (!exists) return std::nullopt;
  // The size is taken before the insertion, so new paths get 1, 2, 3 and so on; a known path keeps
  // its number. Links to one file share its identity, because the target's normalised path is the
  // key.
  const auto [entry, added] = identities_.try_emplace(normal, identities_.size() + 1);
  return FileIdentity{1, entry->second};
}

std::string RecordingPlatform::DecodeCodePage(std::string bytes) {
  // Converts without first testing for UTF-8, so the bytes C3 A9 become two characters, not one.
  return Utf8FromWindows1252(bytes);
}

}  // namespace tessalin
