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

// Why an output cannot be begun or put in place: its path is a symbolic link (never written
// through: a link planted in a shared folder must not redirect a write), or the system refused
// (the reason says why).
enum class OutputProblem { None, SymbolicLink, Failed };

// An output being written: a file of its own beside the output path, which replaces the output
// only when the whole run has succeeded. An output destroyed before it replaced its path is
// removed, so that no output is ever half written and a failed run leaves its paths as they were.
// An output path that is a device or a pipe has no content to keep: it is written directly.
class OutputFile {
 public:
  virtual ~OutputFile() = default;
  // Writes the pieces one after the other, in as few requests to the system as it allows;
  // false from the first that fails.
  virtual bool WritePieces(const std::vector<std::string_view>& pieces) = 0;
  bool Write(std::string_view bytes) { return WritePieces({bytes}); }
  // Ends the writing (the file is closed); false when a write or the close failed.
  virtual bool Close() = 0;
  // Whether the output path may be replaced now: a path that became a link or a directory
  // meanwhile is found before any output of the run replaces its path.
  virtual OutputProblem CheckPath() = 0;
  // Puts the closed file in the place of the output path; false when that failed (the file is
  // then removed).
  virtual bool Replace() = 0;
  // True for an output written directly into a device or a pipe.
  virtual bool IsDirect() const { return false; }
  // The system's text for the last failure.
  virtual std::string Reason() const = 0;
  // Close, check and replace at once, for an output that needs to wait for nothing.
  bool Commit() { return Close() && CheckPath() == OutputProblem::None && Replace(); }
};

// An output begun, or why not.
struct OutputStart {
  std::unique_ptr<OutputFile> file;  // null when there is none
  OutputProblem problem = OutputProblem::None;
  std::string reason;  // the system's text, for OutputProblem::Failed
};

// A file that could be read, or why not: the system's text for its error (`No such file or
// directory`), or "not a text file" for a file that is no regular file.
struct FileRead {
  std::optional<std::string> bytes;
  std::string reason;
};
inline constexpr std::string_view kNotATextFile = "not a text file";
// The largest source read: a larger file is refused from its size, before any of it is read.
inline constexpr std::uint64_t kLargestSource = std::uint64_t{1} << 28;
inline constexpr std::string_view kSourceTooLarge = "larger than 256 MiB";

class Platform {
 public:
  virtual ~Platform() = default;

  // User interface. A platform that shows no message boxes (a headless one, or a batch build)
  // writes its errors to the standard error stream instead.
  virtual bool ShowsMessageBoxes() const = 0;
  // A modal box with an OK button.
  virtual void ShowMessageBox(std::string_view title, std::string_view text, BoxIcon icon) = 0;
  virtual void WriteError(std::string_view text) = 0;
  // The standard output stream, for the help and the version; false when the text could not
  // be written there (nor shown otherwise).
  virtual bool WriteOutput(std::string_view text) = 0;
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
  // Windows, then named by the environment (platform/compiler_home.h).
  virtual std::string CompilerHome() = 0;

  // Files. Paths are as the translation formed them; the platform maps them for opening.
  // A file that is no regular file (a directory, a pipe, a device) is refused before anything is
  // read from it, so that no read can wait for ever, and so is a file larger than
  // kLargestSource. A file is read up to the size it had when it was opened.
  virtual FileRead ReadFile(std::string_view path) = 0;
  // Begins an output for `path`: refused when the path is a symbolic link, failed when its file
  // cannot be created.
  virtual OutputStart CreateOutputFile(std::string_view path) = 0;
  virtual std::optional<FileIdentity> IdentifyFile(std::string_view path) = 0;
  // The path made absolute and lexically normalised ("." and ".." resolved, one kind of
  // separator; on Windows also one letter case), for telling paths of files that need not exist
  // apart.
  virtual std::string NormalisedPath(std::string_view path) = 0;
  // A path as diagnostics print it: with "/" for "\" where "\" separates nothing.
  virtual std::string DisplayPath(std::string_view path) const { return std::string(path); }
  // Converts text in the system's 8-bit code page to UTF-8.
  virtual std::string DecodeCodePage(std::string bytes) = 0;
  // True for a path that the platform treats as absolute beyond the ":\" and ":/" tests.
  virtual bool IsRootedPath(std::string_view path) const = 0;
  // The path made absolute against the current directory (unchanged when it is absolute).
  virtual std::string AbsolutePath(std::string_view path) = 0;
  // The separator that ends the directories the system names ("\\" on Windows).
  virtual char PathSeparator() const { return '\\'; }

  // Memory: the advice for the large buffers that grow with the input (support/large_buffer.h);
  // null where the system takes none.
  virtual LargePageAdvice PageAdvice() const { return nullptr; }
  // How a large source is taken in pieces (support/large_buffer.h).
  virtual SourcePieces Pieces() const { return {}; }
};

}  // namespace tessalin
