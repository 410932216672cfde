#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/compiler_home.h"
#include "platform/platform.h"

namespace tessalin {

// The test double: files live in memory, every user-interface call is recorded as one line in
// `events`, and the answers (editor end position, environment, dialog, registry) are set by the
// test.
//
// Event lines:
//   "box TITLE|TEXT|icon"       (icon: "error" or "none")
//   "stderr TEXT", "stdout TEXT"
//   "send WINDOW MESSAGE WPARAM LPARAM"
//   "foreground WINDOW"
//   "dialog TITLE|DESCRIPTION|PATTERNS"
//   "registry ROOT SUBKEY"      (ROOT: HKCR, HKCU or HKLM)
class RecordingPlatform final : public Platform {
 public:
  // Answers.
  std::intptr_t lineEndPosition = 0;
  std::map<std::string, std::string> environment;
  std::string temporaryDirectory = "C:\\Temp\\";
  std::optional<std::string> dialogChoice;
  std::map<std::string, std::string> registry;  // "HKCR\\subkey" -> value
  std::uint32_t version = 0x23F00206;           // a Windows build whose bits 16..23 are not 0
  bool rootedSlash = false;                     // treat "/..." as absolute, as POSIX does
  bool hasRegistry = true;                      // false: a system without one, as POSIX
  std::string currentDirectory = "C:\\Work\\";
  SourcePieces pieces;         // how large a source is lexed in batches, and how
  bool headless = false;       // write errors instead of showing boxes
  bool failingOutput = false;  // the standard output cannot be written

  // In-memory files: what can be read, and what was written (by path as given; an output
  // appears when it is committed).
  std::map<std::string, std::string> files;
  std::map<std::string, std::string> outputs;
  std::vector<std::string> failingOutputs;  // creating these paths fails
  std::vector<std::string> failingWrites;   // writing these paths fails
  std::vector<std::string> notText;         // these paths are no regular files
  std::vector<std::string> tooLarge;        // these files are larger than a source may be
  std::vector<std::string> symbolicLinks;   // these output paths are symbolic links
  std::vector<std::string> devices;         // these output paths are devices, written directly
  int temporaryFiles = 0;                   // outputs begun that did not replace their paths yet
  // Second names (links): reading or identifying a path named here reads or identifies the file
  // it names.
  std::map<std::string, std::string> links;

  // What happened.
  struct Box {
    std::string title;
    std::string text;
    BoxIcon icon = BoxIcon::Error;
  };
  std::vector<std::string> events;
  std::vector<Box> boxes;
  std::string errorStream;   // what was written to standard error
  std::string outputStream;  // and to standard output

  bool ShowsMessageBoxes() const override { return !headless; }
  void ShowMessageBox(std::string_view title, std::string_view text, BoxIcon icon) override;
  void WriteError(std::string_view text) override;
  bool WriteOutput(std::string_view text) override;
  std::intptr_t SendEditorMessage(WindowHandle window, unsigned message, std::intptr_t wParam,
                                  std::intptr_t lParam) override;
  void SetForegroundWindow(WindowHandle window) override;
  std::string GetEnvironmentVariable(std::string_view name) override;
  std::string TemporaryDirectory() override { return temporaryDirectory; }
  std::optional<std::string> OpenFileDialog(std::string_view title,
                                            std::string_view filterDescription,
                                            std::string_view filterPatterns) override;
  // Read from `registry` as Windows reads it, each read recorded, then from `environment`.
  std::string CompilerHome() override;
  FileRead ReadFile(std::string_view path) override;
  SourcePieces Pieces() const override { return pieces; }
  OutputStart CreateOutputFile(std::string_view path) override;
  std::optional<FileIdentity> IdentifyFile(std::string_view path) override;
  std::string NormalisedPath(std::string_view path) override;
  std::string DecodeCodePage(std::string bytes) override;
  bool IsRootedPath(std::string_view path) const override {
    return rootedSlash && !path.empty() && path[0] == '/';
  }

  char PathSeparator() const override { return rootedSlash ? '/' : '\\'; }

  std::string AbsolutePath(std::string_view path) override {
    if (path.find(":\\") != std::string_view::npos || path.find(":/") != std::string_view::npos ||
        IsRootedPath(path)) {
      return std::string(path);
    }
    return currentDirectory + std::string(path);
  }

  // Paths are compared without case and with "/" and "\" alike, as Windows does.
  static std::string Normalise(std::string_view path);
  // Normalise(a) == Normalise(b), without building either for ASCII paths.
  static bool SamePath(std::string_view a, std::string_view b);

 private:
  // The path that `path` names once the links are followed (one step: a link names a file).
  std::string_view Followed(std::string_view path) const;

  std::map<std::string, std::uint64_t> identities_;
};

}  // namespace tessalin
