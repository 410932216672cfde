#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/large_buffer.h"

// Everything Tessalin asks of the operating system goes through this interface: the Windows
// implementation makes the real Win32 calls, the POSIX one behaves headless, and the recording
// double lets tests watch and answer every call. Texts are UTF-8 on this side of the interface.
namespace tessalin {

using WindowHandle = std::intptr_t;

enum class BoxIcon { None, Error };

// Scintilla message numbers (public Scintilla API).
inline constexpr unsigned kSciGotoLine = 2024;
inline constexpr unsigned kSciGetLineEndPosition = 2136;
inline constexpr unsigned kSciSetAnchor = 2026;

// Identity of an existing file (device and file number), to tell files apart whatever their
// paths are spelled like.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t file = 0;
  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// An output file, open for writing. Destroying it closes it.
class OutputFile {
 public:
  virtual ~OutputFile() = default;
  virtual bool Write(std::string_view bytes) = 0;
  // Writes the pieces one after the other, in as few requests to the system as it allows;
  // false from the first that fails.
  virtual bool WritePieces(const std::vector<std::string_view>& pieces) {
    for (const std::string_view piece : pieces) {
      if (!Write(piece)) return false;
    }
    return true;
  }
  // Flushes and closes; false when any write or the close failed.
  virtual bool Close() = 0;
};

class Platform {
 public:
  virtual ~Platform() = default;

  // User interface. A platform that shows no message boxes (a headless one, or a batch build)
  // writes its errors to the standard error stream instead.
  virtual bool ShowsMessageBoxes() const = 0;
  // A modal box with an OK button.
  virtual void ShowMessageBox(std::string_view title, std::string_view text, BoxIcon icon) = 0;
  virtual void WriteError(std::string_view text) = 0;
  virtual std::intptr_t SendEditorMessage(WindowHandle window, unsigned message,
                                          std::intptr_t wParam, std::intptr_t lParam) = 0;
  virtual void SetForegroundWindow(WindowHandle window) = 0;

  // Process and shell.
  virtual std::string GetEnvironmentVariable(std::string_view name) = 0;
  // The user's temporary directory in its long-name form, ending with a path separator.
  virtual std::string TemporaryDirectory() = 0;
  // The open-file dialog with one filter entry; nothing when the user cancelled.
  virtual std::optional<std::string> OpenFileDialog(std::string_view title,
                                                    std::string_view filterDescription,
                                                    std::string_view filterPatterns) = 0;

  // The PureBasic installation directory, ending with a separator: read from the registry on
  // Windows (platform/compiler_home.h), named by the environment elsewhere.
  virtual std::string CompilerHome() = 0;

  // Files. Paths are as the translation formed them; the platform maps them for opening.
  virtual std::optional<std::string> ReadFile(std::string_view path) = 0;
  virtual std::unique_ptr<OutputFile> CreateOutputFile(std::string_view path) = 0;
  virtual std::optional<FileIdentity> IdentifyFile(std::string_view path) = 0;
  // Converts text in the system's 8-bit code page to UTF-8.
  virtual std::string DecodeCodePage(std::string bytes) = 0;
  // True for a path that the platform treats as absolute beyond the ":\" and ":/" tests.
  virtual bool IsRootedPath(std::string_view path) const = 0;
  // The path made absolute against the current directory (unchanged when it is absolute).
  virtual std::string AbsolutePath(std::string_view path) { return std::string(path); }

  // Memory: the advice for the large buffers that grow with the input (support/large_buffer.h);
  // null where the system takes none.
  virtual LargePageAdvice PageAdvice() const { return nullptr; }
};

}  // namespace tessalin
