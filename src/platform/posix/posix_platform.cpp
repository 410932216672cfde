#include "platform/posix/posix_platform.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/compiler_home.h"
#include "platform/encoding.h"
#include "support/large_buffer.h"

namespace tessalin {
namespace {

// The signals that end a run, held back while the set of temporary files and the files change:
// the handler that removes them (below) then always finds the set as it stands between two
// changes.
class EndingSignalsHeld {
 public:
  EndingSignalsHeld() {
    sigset_t held;
    ::sigemptyset(&held);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) ::sigaddset(&held, signal);
    ::pthread_sigmask(SIG_BLOCK, &held, &before_);
  }
  EndingSignalsHeld(const EndingSignalsHeld&) = delete;
  EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;
  ~EndingSignalsHeld() { ::pthread_sigmask(SIG_SETMASK, &before_, nullptr); }

 private:
  sigset_t before_;
};

}  // namespace

int TemporaryFiles::Create(const std::string& path, int& error) {
  const EndingSignalsHeld held;
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (fd < 0) {
    error = errno;
    return fd;
  }
  paths_.insert(path);
  return fd;
}

void TemporaryFiles::Remove(const std::string& path) {
  const EndingSignalsHeld held;
  if (paths_.erase(path) != 0) ::unlink(path.c_str());
}

bool TemporaryFiles::RenameOver(const std::string& path, const std::string& target, int& error) {
  const EndingSignalsHeld held;
  if (::rename(path.c_str(), target.c_str()) != 0) {
    error = errno;
    return false;
  }
  paths_.erase(path);
  return true;
}

void TemporaryFiles::RemoveAllForGood() {
  for (const std::string& path : paths_) ::unlink(path.c_str());
  paths_.clear();
}

std::size_t TemporaryFiles::Count() {
  const EndingSignalsHeld held;
  return paths_.size();
}

namespace {

// Sources are written on Windows first: a "\" in a path is a directory separator here too.
std::string NativePath(std::string_view path) {
  std::string native(path);
  for (char& c : native) {
    if (c == '\\') c = '/';
  }
  return native;
}

std::string SystemReason(int error) {
  return std::strerror(error);
}

// An output is written into a file of its own in the output's directory, which replaces the
// output path (a rename, which the system does at once, and which replaces a link rather than
// follows it) when the run has succeeded; until then the output path keeps what it held. The file
// is removed when the output is abandoned. An output path that is a device or a pipe is written
// into directly: it has no content to keep.
class PosixOutputFile final : public OutputFile {
 public:
  PosixOutputFile(int fd, std::string temporary, std::string target,
                  std::shared_ptr<TemporaryFiles> temporaries)
      : fd_(fd),
        temporary_(std::move(temporary)),
        target_(std::move(target)),
        temporaries_(std::move(temporaries)) {}
  explicit PosixOutputFile(int stream) : fd_(stream), direct_(true) {}
  PosixOutputFile(const PosixOutputFile&) = delete;
  PosixOutputFile& operator=(const PosixOutputFile&) = delete;
  ~PosixOutputFile() override {
    if (fd_ >= 0) ::close(fd_);
    if (!replaced_ && !direct_) temporaries_->Remove(temporary_);
  }

  bool WritePieces(const std::vector<std::string_view>& pieces) override {
    // Gathering writes of up to kBatch pieces, from the first byte not yet written: `piece`
    // and `offset` say where that is.
    constexpr std::size_t kBatch = 64;
    std::array<iovec, kBatch> batch{};
    std::size_t piece = 0;
    std::size_t offset = 0;
    while (fd_ >= 0 && error_ == 0) {
      while (piece < pieces.size() && offset == pieces[piece].size()) {
        ++piece;
        offset = 0;
      }
      if (piece == pieces.size()) break;
      std::size_t count = 0;
      for (std::size_t k = piece; k < pieces.size() && count < kBatch; ++k) {
        const std::string_view part = k == piece ? pieces[k].substr(offset) : pieces[k];
        if (!part.empty()) batch[count++] = iovec{const_cast<char*>(part.data()), part.size()};
      }
      const ssize_t written = ::writev(fd_, batch.data(), static_cast<int>(count));
      if (written < 0) {
        if (errno == EINTR) continue;
        error_ = errno;
        break;
      }
      for (auto left = static_cast<std::size_t>(written); left != 0;) {
        const std::size_t take = std::min(left, pieces[piece].size() - offset);
        offset += take;
        left -= take;
        if (offset == pieces[piece].size() && left != 0) {
          ++piece;
          offset = 0;
        }
      }
    }
    return fd_ >= 0 && error_ == 0;
  }

  bool Close() override {
    if (fd_ < 0) return false;
    const int closed = ::close(fd_);
    fd_ = -1;
    if (closed != 0 && error_ == 0) error_ = errno;
    closed_ = error_ == 0;
    return closed_;
  }

  OutputProblem CheckPath() override {
    if (direct_) return OutputProblem::None;
    struct stat info {};
    if (::lstat(target_.c_str(), &info) != 0) return OutputProblem::None;
    if (S_ISLNK(info.st_mode)) return OutputProblem::SymbolicLink;
    if (S_ISDIR(info.st_mode)) {
      error_ = EISDIR;
      return OutputProblem::Failed;
    }
    return OutputProblem::None;
  }

  bool Replace() override {
    if (!closed_ || replaced_) return false;
    if (!direct_ && !temporaries_->RenameOver(temporary_, target_, error_)) return false;
    replaced_ = true;
    return true;
  }

  bool IsDirect() const override { return direct_; }
  std::string Reason() const override { return SystemReason(error_); }

 private:
  int fd_;
  std::string temporary_;
  std::string target_;
  std::shared_ptr<TemporaryFiles> temporaries_;
  bool direct_ = false;
  int error_ = 0;
  bool closed_ = false;
  bool replaced_ = false;
};

// The set of temporary files that the signal handler removes. A handler is handed nothing but
// the signal, so this is the one piece of state the process shares: set by the platform that
// watches the signals, cleared when that platform goes.
std::atomic<TemporaryFiles*> signalledTemporaries{nullptr};

// Removes the temporary files of the run, and ends the process with the signal, as if it had not
// been caught. A handler rather than a thread that waits: a second thread would make the C
// library take its locks for every allocation and system call of the run.
extern "C" void RemoveTemporariesAndEnd(int signal) {
  if (TemporaryFiles* const temporaries = signalledTemporaries.load()) {
    temporaries->RemoveAllForGood();
  }
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  ::sigemptyset(&action.sa_mask);
  ::sigaction(signal, &action, nullptr);
  sigset_t only;
  ::sigemptyset(&only);
  ::sigaddset(&only, signal);
  ::pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
  ::raise(signal);
  ::_exit(128 + signal);
}

// Removes "." and ".." and repeated separators from an absolute path.
std::string Normalised(std::string_view absolute) {
  std::vector<std::string_view> parts;
  std::size_t at = 0;
  while (at <= absolute.size()) {
    std::size_t end = absolute.find('/', at);
    if (end == std::string_view::npos) end = absolute.size();
    const std::string_view part = absolute.substr(at, end - at);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    at = end + 1;
  }
  std::string path;
  for (const std::string_view part : parts) {
    path += '/';
    path += part;
  }
  return path.empty() ? "/" : path;
}

void AdviseLargePages(void* data, std::size_t size) {
#ifdef MADV_HUGEPAGE
  // The advice goes to whole pages: the first and the last page of the buffer may hold a few
  // bytes of the heap's own besides, which a large page serves as well. A small buffer is not
  // worth it (and may share its pages with many others).
  if (data == nullptr || size < kLargeBufferMinimum) return;
  const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  if (page == 0 || (page & (page - 1)) != 0) return;
  const std::uintptr_t intoPage = reinterpret_cast<std::uintptr_t>(data) & (page - 1);
  const std::uintptr_t firstPage = reinterpret_cast<std::uintptr_t>(data) - intoPage;
  char* const first = static_cast<char*>(data) - intoPage;
  const std::size_t length = (intoPage + size + page - 1) & ~(page - 1);
  (void)::madvise(first, length, MADV_HUGEPAGE);
#if defined(__linux__)
  // The heap writes its bookkeeping into the first page of a fresh mapping before the buffer is
  // handed out. A large page is only ever given to a fault in an empty piece of 2 MiB, so the
  // buffer's first piece would then be faulted in 4 KiB at a time, 512 times over; on a virtual
  // machine that alone costs milliseconds. When the buffer's first page starts a piece, that
  // piece is made one large page at once (Linux 6.1 and later; elsewhere the request fails and
  // nothing changes).
  constexpr int kCollapse = 25;  // MADV_COLLAPSE, which older C headers lack
  if ((firstPage & (kLargePageSize - 1)) == 0 && length >= kLargePageSize) {
    (void)::madvise(first, kLargePageSize, kCollapse);
  }
#endif
#else
  (void)data;
  (void)size;
#endif
}

}  // namespace

void PosixPlatform::ShowMessageBox(std::string_view title, std::string_view text, BoxIcon) {
  // There is nobody to show a box to: its text goes where errors go.
  WriteError(std::string(title) + ": " + std::string(text) + "\n");
}

void PosixPlatform::WriteError(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), diagnostics_);
  std::fflush(diagnostics_);
}

bool PosixPlatform::WriteOutput(std::string_view text) {
  const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
  return std::fflush(stdout) == 0 && written && std::ferror(stdout) == 0;
}

std::intptr_t PosixPlatform::SendEditorMessage(WindowHandle, unsigned, std::intptr_t,
                                               std::intptr_t) {
  return 0;  // there is no editor to message here
}

void PosixPlatform::SetForegroundWindow(WindowHandle) {}

std::string PosixPlatform::GetEnvironmentVariable(std::string_view name) {
  const char* value = std::getenv(std::string(name).c_str());
  return value == nullptr ? std::string() : std::string(value);
}

std::string PosixPlatform::TemporaryDirectory() {
  std::string directory = GetEnvironmentVariable("TMPDIR");
  if (directory.empty()) directory = "/tmp";
  if (directory.back() != '/') directory.push_back('/');
  return directory;
}

std::optional<std::string> PosixPlatform::OpenFileDialog(std::string_view, std::string_view,
                                                         std::string_view) {
  return std::nullopt;
}

std::string PosixPlatform::CompilerHome() {
  return CompilerHomeInOrder(std::nullopt, GetEnvironmentVariable("PUREBASIC_HOME"),
                             GetEnvironmentVariable("PB_TOOL_Compiler"), PathSeparator());
}

FileRead PosixPlatform::ReadFile(std::string_view path) {
  // Opened without waiting: a pipe or a device opened for reading could otherwise wait for a
  // writer, and they are refused before they are read anyway.
  const int fd = ::open(NativePath(path).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return FileRead{std::nullopt, SystemReason(errno)};
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    const bool directory = S_ISDIR(info.st_mode);
    ::close(fd);
    return FileRead{std::nullopt, directory ? SystemReason(EISDIR) : std::string(kNotATextFile)};
  }
  // Refused from its size, before memory is taken for it; and read up to that size only, so
  // that a file that grows meanwhile is not chased to an end.
  if (static_cast<std::uint64_t>(info.st_size) > kLargestSource) {
    ::close(fd);
    return FileRead{std::nullopt, std::string(kSourceTooLarge)};
  }
  std::string bytes;
  const auto size = static_cast<std::size_t>(info.st_size);
  ReserveLarge(bytes, size, &AdviseLargePages);
  bytes.resize(size);
  std::size_t done = 0;
  while (done < size) {
    const ssize_t got = ::read(fd, bytes.data() + done, size - done);
    if (got < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      ::close(fd);
      return FileRead{std::nullopt, SystemReason(error)};
    }
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  ::close(fd);
  bytes.resize(done);
  return FileRead{std::move(bytes), {}};
}

OutputStart PosixPlatform::CreateOutputFile(std::string_view path) {
  const std::string target = NativePath(path);
  struct stat info {};
  if (::lstat(target.c_str(), &info) == 0) {
    if (S_ISLNK(info.st_mode)) return OutputStart{nullptr, OutputProblem::SymbolicLink, {}};
    if (!S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode)) {
      const int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW);
      if (fd < 0) return OutputStart{nullptr, OutputProblem::Failed, SystemReason(errno)};
      return OutputStart{std::make_unique<PosixOutputFile>(fd), OutputProblem::None, {}};
    }
  }
  const std::size_t slash = target.rfind('/');
  const std::string directory = slash == std::string::npos ? "" : target.substr(0, slash + 1);
  // A short name of its own, hidden, that no other run takes at the same moment: short, so that
  // the longest output name the system takes still has a temporary file beside it.
  if (process_.empty()) process_ = std::to_string(::getpid());
  int error = EEXIST;
  for (int attempt = 0; attempt < 100 && error == EEXIST; ++attempt) {
    std::string temporary = directory;
    temporary.append(".tessalin-").append(process_).append("-");
    temporary += std::to_string(++outputs_);
    const int fd = temporaries_->Create(temporary, error);
    if (fd >= 0) {
      return OutputStart{
          std::make_unique<PosixOutputFile>(fd, std::move(temporary), target, temporaries_),
          OutputProblem::None,
          {}};
    }
  }
  return OutputStart{nullptr, OutputProblem::Failed, SystemReason(error)};
}

void PosixPlatform::RemoveTemporariesOnSignals() {
  signalledTemporaries.store(temporaries_.get());
  struct sigaction action {};
  action.sa_handler = RemoveTemporariesAndEnd;
  // One signal at a time: a second one waits until the first has ended the process.
  ::sigemptyset(&action.sa_mask);
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) ::sigaddset(&action.sa_mask, signal);
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    // A signal that the process was started to ignore (a job in the background) stays ignored.
    struct sigaction current {};
    if (::sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) continue;
    ::sigaction(signal, &action, nullptr);
  }
}

PosixPlatform::~PosixPlatform() {
  TemporaryFiles* mine = temporaries_.get();
  signalledTemporaries.compare_exchange_strong(mine, nullptr);
}

std::optional<FileIdentity> PosixPlatform::IdentifyFile(std::string_view path) {
  struct stat info {};
  if (::stat(NativePath(path).c_str(), &info) != 0) return std::nullopt;
  return FileIdentity{static_cast<std::uint64_t>(info.st_dev),
                      static_cast<std::uint64_t>(info.st_ino)};
}

std::string PosixPlatform::DecodeCodePage(std::string bytes) {
  if (IsValidUtf8(bytes)) return bytes;
  return Utf8FromWindows1252(bytes);
}

LargePageAdvice PosixPlatform::PageAdvice() const {
  return &AdviseLargePages;
}

std::string PosixPlatform::NormalisedPath(std::string_view path) {
  return Normalised(NativePath(AbsolutePath(path)));
}

std::string PosixPlatform::DisplayPath(std::string_view path) const {
  return NativePath(path);
}

std::string PosixPlatform::AbsolutePath(std::string_view path) {
  // Sources come from Windows: a path that starts with "\" is absolute too.
  if (!path.empty() && (path[0] == '/' || path[0] == '\\')) return std::string(path);
  // The run never changes its directory: it is asked once.
  if (workingDirectory_.empty()) {
    std::string directory(4096, '\0');
    if (::getcwd(directory.data(), directory.size()) == nullptr) return std::string(path);
    directory.resize(std::char_traits<char>::length(directory.c_str()));
    if (directory.empty() || directory.back() != '/') directory.push_back('/');
    workingDirectory_ = std::move(directory);
  }
  return workingDirectory_ + std::string(path);
}

bool PosixPlatform::IsRootedPath(std::string_view path) const {
  return !path.empty() && (path[0] == '/');
}

}  // namespace tessalin
