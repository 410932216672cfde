// Win32 first: win32.h removes the macros that would otherwise rename our own declarations.
#include "platform/windows/win32.h"

#include "platform/windows/windows_platform.h"

#include "platform/compiler_home.h"
#include "support/text.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace tessalin {
namespace {

// Counts handed to the Win32 text conversions are ints; long texts go through in chunks of this
// many units, small enough that even the UTF-8 of a chunk of UTF-16 (three bytes a unit) fits.
constexpr std::size_t kChunkUnits = std::size_t{1} << 28;

// Where a chunk of 8-bit text may end: after a line feed (no multi-byte character of any code
// page has one inside), else at least not inside a UTF-8 sequence.
std::size_t ByteChunkLength(std::string_view text) {
  if (text.size() <= kChunkUnits) return text.size();
  const std::size_t lineFeed = text.rfind('\n', kChunkUnits - 1);
  if (lineFeed != std::string_view::npos) return lineFeed + 1;
  std::size_t end = kChunkUnits;
  while (end > 1 && (static_cast<unsigned char>(text[end]) & 0xC0U) == 0x80U) --end;
  return end;
}

std::wstring WideFromBytes(UINT codePage, std::string_view text) {
  std::wstring wide;
  while (!text.empty()) {
    const std::size_t length = ByteChunkLength(text);
    const int count = static_cast<int>(length);
    const int needed = ::MultiByteToWideChar(codePage, 0, text.data(), count, nullptr, 0);
    if (needed > 0) {
      const std::size_t at = wide.size();
      wide.resize(at + static_cast<std::size_t>(needed));
      ::MultiByteToWideChar(codePage, 0, text.data(), count, wide.data() + at, needed);
    }
    text.remove_prefix(length);
  }
  return wide;
}

// RAII for a kernel handle that CreateFileW gave.
class FileHandle {
 public:
  explicit FileHandle(HANDLE handle) : handle_(handle) {}
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  ~FileHandle() {
    if (valid()) ::CloseHandle(handle_);
  }
  bool valid() const { return handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr; }
  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_;
};

constexpr DWORD kMaxWrite = DWORD{1} << 30;

constexpr UINT kEditorTimeoutMs = 5000;

bool WriteAll(HANDLE handle, std::string_view bytes) {
  while (!bytes.empty()) {
    const DWORD chunk = bytes.size() < kMaxWrite ? static_cast<DWORD>(bytes.size()) : kMaxWrite;
    DWORD written = 0;
    if (!::WriteFile(handle, bytes.data(), chunk, &written, nullptr) || written == 0) return false;
    bytes.remove_prefix(written);
  }
  return true;
}

bool WriteAllToConsole(HANDLE handle, std::wstring_view text) {
  while (!text.empty()) {
    const DWORD chunk = text.size() < 4096 ? static_cast<DWORD>(text.size()) : 4096;
    DWORD written = 0;
    if (!::WriteConsoleW(handle, text.data(), chunk, &written, nullptr) || written == 0) {
      return false;
    }
    text.remove_prefix(written);
  }
  return true;
}

bool UsableStandardHandle(HANDLE handle) {
  return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
         ::GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

// The system's text for an error code, without the line end it comes with.
std::string SystemErrorText(DWORD code);

// The temporary files that outputs are being written to. The console's control handler (Ctrl+C,
// Ctrl+Break, the console window closed, logoff, shutdown) runs in a thread of its own and takes
// no argument: it finds them here, removes them and lets the process end as it would have.
// Every change to the set and to the files goes through one lock, so the set always names exactly
// the files that exist.
class TemporaryFiles {
 public:
  TemporaryFiles() { ::InitializeCriticalSection(&lock_); }
  TemporaryFiles(const TemporaryFiles&) = delete;
  TemporaryFiles& operator=(const TemporaryFiles&) = delete;

  HANDLE Create(const std::wstring& path, DWORD& error) {
    const Locked locked(lock_);
    // Others may read the output while it is being written, not change it. Open for deletion
    // too: the control handler must be able to remove the file while the run still writes it
    // (the system removes it when the handle closes as the process ends).
    HANDLE handle = ::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                                  nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
      error = ::GetLastError();
    } else {
      paths_.insert(path);
    }
    return handle;
  }
  void Remove(const std::wstring& path) {
    const Locked locked(lock_);
    if (paths_.erase(path) != 0) ::DeleteFileW(path.c_str());
  }
  bool RenameOver(const std::wstring& path, const std::wstring& target, DWORD& error) {
    const Locked locked(lock_);
    if (!::MoveFileExW(path.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING)) {
      error = ::GetLastError();
      return false;
    }
    paths_.erase(path);
    return true;
  }
  // Removes every file and keeps the lock: the process ends before another could be created.
  void RemoveAllForGood() {
    ::EnterCriticalSection(&lock_);
    for (const std::wstring& path : paths_) ::DeleteFileW(path.c_str());
    paths_.clear();
  }

 private:
  struct Locked {
    explicit Locked(CRITICAL_SECTION& section) : section_(section) {
      ::EnterCriticalSection(&section_);
    }
    ~Locked() { ::LeaveCriticalSection(&section_); }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;
    CRITICAL_SECTION& section_;
  };
  CRITICAL_SECTION lock_;
  std::unordered_set<std::wstring> paths_;  // one per output of the run until it replaces its path
};

// The one place a control handler can reach: the process's temporary files, made once and kept
// until the process ends.
TemporaryFiles& ProcessTemporaries() {
  static TemporaryFiles* const temporaries = new TemporaryFiles();
  return *temporaries;
}

BOOL WINAPI RemoveTemporariesOnControl(DWORD) {
  ProcessTemporaries().RemoveAllForGood();
  return FALSE;  // the next handler, in the end the system's, ends the process
}

// An output is written into a file of its own in the output's directory, which replaces the
// output path when the run has succeeded; until then the output path keeps what it held. The
// file is deleted when the output is abandoned. An output path that is a device is written into
// directly.
class WindowsOutputFile final : public OutputFile {
 public:
  WindowsOutputFile(HANDLE handle, std::wstring temporary, std::wstring target)
      : handle_(handle), temporary_(std::move(temporary)), target_(std::move(target)) {}
  explicit WindowsOutputFile(HANDLE device) : handle_(device), direct_(true) {}
  WindowsOutputFile(const WindowsOutputFile&) = delete;
  WindowsOutputFile& operator=(const WindowsOutputFile&) = delete;
  ~WindowsOutputFile() override {
    if (handle_ != INVALID_HANDLE_VALUE) ::CloseHandle(handle_);
    if (!replaced_ && !direct_) ProcessTemporaries().Remove(temporary_);
  }

  bool WritePieces(const std::vector<std::string_view>& pieces) override {
    for (const std::string_view piece : pieces) {
      if (handle_ == INVALID_HANDLE_VALUE || error_ != 0) return false;
      if (!WriteAll(handle_, piece)) error_ = ::GetLastError();
    }
    return handle_ != INVALID_HANDLE_VALUE && error_ == 0;
  }

  bool Close() override {
    if (handle_ == INVALID_HANDLE_VALUE) return false;
    const bool closed = ::CloseHandle(handle_) != 0;
    handle_ = INVALID_HANDLE_VALUE;
    if (!closed && error_ == 0) error_ = ::GetLastError();
    closed_ = error_ == 0;
    return closed_;
  }

  OutputProblem CheckPath() override {
    if (direct_) return OutputProblem::None;
    const DWORD attributes = ::GetFileAttributesW(target_.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return OutputProblem::None;
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) return OutputProblem::SymbolicLink;
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
      error_ = ERROR_ACCESS_DENIED;
      return OutputProblem::Failed;
    }
    return OutputProblem::None;
  }

  bool Replace() override {
    if (!closed_ || replaced_) return false;
    if (!direct_ && !ProcessTemporaries().RenameOver(temporary_, target_, error_)) return false;
    replaced_ = true;
    return true;
  }

  bool IsDirect() const override { return direct_; }
  std::string Reason() const override { return SystemErrorText(error_); }

 private:
  HANDLE handle_;
  std::wstring temporary_;
  std::wstring target_;
  bool direct_ = false;
  DWORD error_ = 0;
  bool closed_ = false;
  bool replaced_ = false;
};

std::string SystemErrorText(DWORD code) {
  wchar_t* text = nullptr;
  const DWORD length = ::FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<LPWSTR>(&text), 0, nullptr);
  if (length == 0 || text == nullptr) return "error " + std::to_string(code);
  std::wstring message(text, length);
  ::LocalFree(text);
  while (!message.empty() && (message.back() == L'\r' || message.back() == L'\n' ||
                              message.back() == L' ' || message.back() == L'.')) {
    message.pop_back();
  }
  return Utf8FromWide(message);
}

HKEY RootKey(RegistryRoot root) {
  switch (root) {
    case RegistryRoot::ClassesRoot:
      return HKEY_CLASSES_ROOT;
    case RegistryRoot::CurrentUser:
      return HKEY_CURRENT_USER;
    case RegistryRoot::LocalMachine:
      return HKEY_LOCAL_MACHINE;
  }
  return HKEY_LOCAL_MACHINE;
}

}  // namespace

std::wstring WideFromUtf8(std::string_view text) {
  return WideFromBytes(CP_UTF8, text);
}

std::string Utf8FromWide(std::wstring_view text) {
  std::string utf8;
  while (!text.empty()) {
    std::size_t length = text.size() < kChunkUnits ? text.size() : kChunkUnits;
    // A surrogate pair stays together.
    if (length < text.size() && text[length - 1] >= 0xD800 && text[length - 1] <= 0xDBFF) {
      --length;
    }
    const int count = static_cast<int>(length);
    const int needed =
        ::WideCharToMultiByte(CP_UTF8, 0, text.data(), count, nullptr, 0, nullptr, nullptr);
    if (needed > 0) {
      const std::size_t at = utf8.size();
      utf8.resize(at + static_cast<std::size_t>(needed));
      ::WideCharToMultiByte(CP_UTF8, 0, text.data(), count, utf8.data() + at, needed, nullptr,
                            nullptr);
    }
    text.remove_prefix(length);
  }
  return utf8;
}

bool WriteStandardStream(StandardStream stream, std::string_view text) {
  HANDLE handle =
      ::GetStdHandle(stream == StandardStream::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
  // Started from a console, a GUI program has no standard handles unless they were redirected:
  // the text goes to the console of the parent process, where there is one.
  std::optional<FileHandle> console;
  if (!UsableStandardHandle(handle)) {
    if (!::AttachConsole(ATTACH_PARENT_PROCESS) && ::GetLastError() != ERROR_ACCESS_DENIED) {
      return false;  // ERROR_ACCESS_DENIED: attached already
    }
    HANDLE opened =
        ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                      nullptr, OPEN_EXISTING, 0, nullptr);
    if (opened == INVALID_HANDLE_VALUE) return false;
    console.emplace(opened);
    handle = opened;
  }
  DWORD mode = 0;
  if (::GetConsoleMode(handle, &mode)) return WriteAllToConsole(handle, WideFromUtf8(text));
  return WriteAll(handle, text);
}

void WindowsPlatform::ShowMessageBox(std::string_view title, std::string_view text, BoxIcon icon) {
  const UINT style = icon == BoxIcon::Error ? MB_ICONERROR : 0U;
  ::MessageBoxW(nullptr, WideFromUtf8(text).c_str(), WideFromUtf8(title).c_str(), MB_OK | style);
}

namespace {

// Text for the user outside a translation (help, version, usage errors, and every diagnostic of
// a batch build): on the console when the program was started from one or with redirected
// streams, otherwise in a message box, since a program started from the IDE or from Explorer
// has nowhere else to show it. A batch build never gets a box. False when the text reached
// nobody.
bool Tell(StandardStream stream, std::string_view text, bool console) {
  if (WriteStandardStream(stream, text)) return true;
  if (console) return false;
  const UINT icon = stream == StandardStream::Error ? MB_ICONERROR : MB_ICONINFORMATION;
  ::MessageBoxW(nullptr, WideFromUtf8(text).c_str(), L"Tessalin", MB_OK | icon);
  return true;
}

}  // namespace

void WindowsPlatform::WriteError(std::string_view text) {
  Tell(StandardStream::Error, text, console_);
}

bool WindowsPlatform::WriteOutput(std::string_view text) {
  return Tell(StandardStream::Output, text, console_);
}

std::intptr_t WindowsPlatform::SendEditorMessage(WindowHandle window, unsigned message,
                                                 std::intptr_t wParam, std::intptr_t lParam) {
  // A plain SendMessageW would wait for ever if the IDE, waiting for this tool to quit, stopped
  // answering its editor's messages meanwhile: an editor that does not answer within a few
  // seconds is simply left without a selection.
  DWORD_PTR result = 0;
  if (!::SendMessageTimeoutW(reinterpret_cast<HWND>(window), message, static_cast<WPARAM>(wParam),
                             static_cast<LPARAM>(lParam), SMTO_NORMAL | SMTO_ABORTIFHUNG,
                             kEditorTimeoutMs, &result)) {
    return 0;
  }
  return static_cast<std::intptr_t>(result);
}

void WindowsPlatform::SetForegroundWindow(WindowHandle window) {
  ::SetForegroundWindow(reinterpret_cast<HWND>(window));
}

std::string WindowsPlatform::GetEnvironmentVariable(std::string_view name) {
  const std::wstring wideName = WideFromUtf8(name);
  std::wstring value(256, L'\0');
  for (;;) {
    ::SetLastError(ERROR_SUCCESS);
    const DWORD length =
        ::GetEnvironmentVariableW(wideName.c_str(), value.data(), static_cast<DWORD>(value.size()));
    if (length == 0) return std::string();  // unset, or set to ""
    if (length < value.size()) {
      value.resize(length);
      return Utf8FromWide(value);
    }
    value.resize(length);  // too small: `length` is the size needed, terminator included
  }
}

std::string WindowsPlatform::TemporaryDirectory() {
  const DWORD needed = ::GetTempPathW(0, nullptr);  // terminator included
  if (needed == 0) return std::string();
  std::wstring directory(needed, L'\0');
  const DWORD length = ::GetTempPathW(needed, directory.data());
  if (length == 0 || length >= needed) return std::string();
  directory.resize(length);
  // The temporary directory is often given in its 8.3 form (C:\Users\ANDREA~1\...).
  const DWORD longLength = ::GetLongPathNameW(directory.c_str(), nullptr, 0);
  if (longLength > 0) {
    std::wstring longForm(longLength, L'\0');
    const DWORD written = ::GetLongPathNameW(directory.c_str(), longForm.data(), longLength);
    if (written > 0 && written < longLength) {
      longForm.resize(written);
      directory = longForm;
    }
  }
  if (directory.empty() || (directory.back() != L'\\' && directory.back() != L'/')) {
    directory.push_back(L'\\');
  }
  return Utf8FromWide(directory);
}

std::optional<std::string> WindowsPlatform::OpenFileDialog(std::string_view title,
                                                           std::string_view filterDescription,
                                                           std::string_view filterPatterns) {
  if (console_) return std::nullopt;  // a batch build never waits for a user
  const std::wstring wideTitle = WideFromUtf8(title);
  // One filter entry: description, patterns, each ended by NUL, and a NUL after the list.
  std::wstring filter = WideFromUtf8(filterDescription);
  filter.push_back(L'\0');
  filter += WideFromUtf8(filterPatterns);
  filter.push_back(L'\0');
  filter.push_back(L'\0');
  std::wstring chosen(32768, L'\0');

  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof(dialog);
  dialog.hwndOwner = nullptr;
  dialog.lpstrFilter = filter.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = chosen.data();
  dialog.nMaxFile = static_cast<DWORD>(chosen.size());
  dialog.lpstrTitle = wideTitle.c_str();
  dialog.Flags =
      OFN_EXPLORER | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST | OFN_NOCHANGEDIR;
  if (!::GetOpenFileNameW(&dialog)) return std::nullopt;  // cancelled (or the dialog failed)
  chosen.resize(std::wstring_view(chosen.c_str()).size());
  if (chosen.empty()) return std::nullopt;
  return Utf8FromWide(chosen);
}

namespace {

std::optional<std::string> ReadRegistryDefaultValue(RegistryRoot root, std::string_view subKey) {
  HKEY key = nullptr;
  if (::RegOpenKeyExW(RootKey(root), WideFromUtf8(subKey).c_str(), 0, KEY_READ, &key) !=
      ERROR_SUCCESS) {
    return std::nullopt;
  }
  // 522 bytes: 260 characters of a path and its terminator. A longer value is not read.
  std::array<wchar_t, 261> buffer{};
  DWORD type = REG_NONE;
  DWORD size = static_cast<DWORD>(buffer.size() * sizeof(wchar_t));
  const LSTATUS status = ::RegQueryValueExW(key, nullptr, nullptr, &type,
                                            reinterpret_cast<BYTE*>(buffer.data()), &size);
  ::RegCloseKey(key);
  if (status != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) return std::nullopt;
  // The stored text may or may not include its terminator.
  std::wstring_view value(buffer.data(), size / sizeof(wchar_t));
  const std::size_t end = value.find(L'\0');
  if (end != std::wstring_view::npos) value = value.substr(0, end);
  return Utf8FromWide(value);
}

std::uint32_t WindowsVersion() {
#if defined(_MSC_VER)
#pragma warning(suppress : 4996)  // deprecated, but its answer is exactly what is asked for
#endif
  return static_cast<std::uint32_t>(::GetVersion());
}

}  // namespace

std::string WindowsPlatform::CompilerHome() {
  return CompilerHomeInOrder(CompilerHomeFromRegistry(WindowsVersion(), &ReadRegistryDefaultValue),
                             GetEnvironmentVariable("PUREBASIC_HOME"),
                             GetEnvironmentVariable("PB_TOOL_Compiler"), PathSeparator());
}

FileRead WindowsPlatform::ReadFile(std::string_view path) {
  // Shared for writing too: the IDE may hold the file open.
  FileHandle file(::CreateFileW(WideFromUtf8(path).c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (!file.valid()) return FileRead{std::nullopt, SystemErrorText(::GetLastError())};
  // A pipe or a device is refused before it is read.
  if (::GetFileType(file.get()) != FILE_TYPE_DISK) {
    return FileRead{std::nullopt, std::string(kNotATextFile)};
  }
  LARGE_INTEGER size{};
  if (!::GetFileSizeEx(file.get(), &size) || size.QuadPart < 0) {
    return FileRead{std::nullopt, SystemErrorText(::GetLastError())};
  }
  // Refused from its size, before memory is taken for it; and read up to that size only, so
  // that a file that grows meanwhile is not chased to an end.
  if (static_cast<std::uint64_t>(size.QuadPart) > kLargestSource) {
    return FileRead{std::nullopt, std::string(kSourceTooLarge)};
  }
  std::string bytes;
  bytes.resize(static_cast<std::size_t>(size.QuadPart));
  std::size_t done = 0;
  while (done < bytes.size()) {
    const std::size_t room = bytes.size() - done;
    const DWORD chunk = room < kMaxWrite ? static_cast<DWORD>(room) : kMaxWrite;
    DWORD got = 0;
    if (!::ReadFile(file.get(), bytes.data() + done, chunk, &got, nullptr)) {
      return FileRead{std::nullopt, SystemErrorText(::GetLastError())};
    }
    if (got == 0) break;
    done += got;
  }
  bytes.resize(done);
  return FileRead{std::move(bytes), {}};
}

OutputStart WindowsPlatform::CreateOutputFile(std::string_view path) {
  const std::wstring target = WideFromUtf8(path);
  const DWORD attributes = ::GetFileAttributesW(target.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
    return OutputStart{nullptr, OutputProblem::SymbolicLink, {}};
  }
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
    // A device takes the output as it comes.
    HANDLE existing =
        ::CreateFileW(target.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                      OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (existing != INVALID_HANDLE_VALUE) {
      const DWORD type = ::GetFileType(existing);
      if (type == FILE_TYPE_CHAR || type == FILE_TYPE_PIPE) {
        return OutputStart{std::make_unique<WindowsOutputFile>(existing), OutputProblem::None, {}};
      }
      ::CloseHandle(existing);
    }
  }
  if (!handlerInstalled_) {
    handlerInstalled_ = true;
    ::SetConsoleCtrlHandler(&RemoveTemporariesOnControl, TRUE);
  }
  const std::size_t slash = target.find_last_of(L"\\/");
  const std::wstring directory = slash == std::wstring::npos ? L"" : target.substr(0, slash + 1);
  // A short name of its own that no other run takes at the same moment: short, so that the
  // longest output name the system takes still has a temporary file beside it.
  DWORD error = ERROR_FILE_EXISTS;
  for (int attempt = 0; attempt < 100 && error == ERROR_FILE_EXISTS; ++attempt) {
    std::wstring temporary = directory + L"~tessalin-" + std::to_wstring(::GetCurrentProcessId()) +
                             L"-" + std::to_wstring(++outputs_) + L".tmp";
    HANDLE handle = ProcessTemporaries().Create(temporary, error);
    if (handle != INVALID_HANDLE_VALUE) {
      return OutputStart{std::make_unique<WindowsOutputFile>(handle, std::move(temporary), target),
                         OutputProblem::None,
                         {}};
    }
  }
  return OutputStart{nullptr, OutputProblem::Failed, SystemErrorText(error)};
}

std::optional<FileIdentity> WindowsPlatform::IdentifyFile(std::string_view path) {
  // No access asked for: only the file's information is read, whoever holds it open.
  FileHandle file(::CreateFileW(WideFromUtf8(path).c_str(), 0,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!file.valid()) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION information{};
  if (!::GetFileInformationByHandle(file.get(), &information)) return std::nullopt;
  return FileIdentity{
      information.dwVolumeSerialNumber,
      (std::uint64_t{information.nFileIndexHigh} << 32U) | information.nFileIndexLow};
}

std::string WindowsPlatform::DecodeCodePage(std::string bytes) {
  return Utf8FromWide(WideFromBytes(CP_ACP, bytes));
}

std::string WindowsPlatform::NormalisedPath(std::string_view path) {
  // The full path name resolves "." and ".."; Windows compares names without case.
  return LowerCase(AbsolutePath(path));
}

std::string WindowsPlatform::AbsolutePath(std::string_view path) {
  const std::wstring wide = WideFromUtf8(path);
  const DWORD needed = ::GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (needed == 0) return std::string(path);
  std::wstring full(needed, L'\0');
  const DWORD length = ::GetFullPathNameW(wide.c_str(), needed, full.data(), nullptr);
  if (length == 0 || length >= needed) return std::string(path);
  full.resize(length);
  return Utf8FromWide(full);
}

bool WindowsPlatform::IsRootedPath(std::string_view) const {
  return false;
}

}  // namespace tessalin
