#ifndef _WIN32

#include "platform/posix/posix_platform.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace tessalin {
namespace {

// A file in the temporary directory, removed again at the end of the test.
class TemporaryFile {
 public:
  explicit TemporaryFile(const std::string& bytes) {
    char name[] = "/tmp/tessalin_read_XXXXXX";
    const int fd = ::mkstemp(name);
    path_ = name;
    if (fd >= 0) {
      EXPECT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
      ::close(fd);
    }
  }
  ~TemporaryFile() { std::remove(path_.c_str()); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

TEST(PosixPlatform, ReadFileGivesEveryByteOfFilesOfAnySize) {
  PosixPlatform platform;
  std::string large;
  for (int i = 0; large.size() < 3 * 1024 * 1024 + 5; ++i)
    large += "line " + std::to_string(i) + "\r\n";
  for (const std::string& bytes :
       {std::string(), std::string("a"), std::string(4096, 'x'), std::string(4097, 'y'), large}) {
    const TemporaryFile file(bytes);
    const std::optional<std::string> read = platform.ReadFile(file.path()).bytes;
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->size(), bytes.size());
    EXPECT_TRUE(*read == bytes);
  }
}

TEST(PosixPlatform, ReadFileRefusesWhatIsNoRegularFileWithoutWaiting) {
  PosixPlatform platform;
  struct Case {
    std::string path;
    std::string reason;
  };
  char fifo[] = "/tmp/tessalin_fifo_XXXXXX";
  ASSERT_NE(::mkdtemp(fifo), nullptr);
  const std::string pipe = std::string(fifo) + "/pipe.pb";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);  // no writer: a plain open would wait for ever
  const Case cases[] = {
      {"/tmp", "Is a directory"},
      {"/tmp/tessalin_no_such_file.pb", "No such file or directory"},
      {"/dev/null", "not a text file"},
      {pipe, "not a text file"},
  };
  for (const Case& c : cases) {
    const FileRead read = platform.ReadFile(c.path);
    EXPECT_FALSE(read.bytes.has_value()) << c.path;
    EXPECT_EQ(read.reason, c.reason) << c.path;
  }
  std::remove(pipe.c_str());
  ::rmdir(fifo);
}

std::string Contents(const std::string& path) {
  PosixPlatform platform;
  return platform.ReadFile(path).bytes.value_or("(unreadable)");
}

// The names in the directory of `path`, which holds nothing but what a test put there.
std::vector<std::string> Neighbours(const std::string& path) {
  std::vector<std::string> names;
  const std::string directory = path.substr(0, path.rfind('/'));
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// A fresh directory, removed with what it holds at the end of the test.
class TemporaryDirectory {
 public:
  TemporaryDirectory() {
    char name[] = "/tmp/tessalin_out_XXXXXX";
    EXPECT_NE(::mkdtemp(name), nullptr);
    path_ = name;
  }
  ~TemporaryDirectory() { std::filesystem::remove_all(path_); }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

void Put(const std::string& path, const std::string& text) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  std::fwrite(text.data(), 1, text.size(), file);
  std::fclose(file);
}

bool IsLink(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

TEST(PosixPlatform, AnOutputReplacesItsPathWholeOnlyWhenToldTo) {
  PosixPlatform platform;
  const TemporaryDirectory directory;
  const std::string path = directory / "main.pb";
  const std::string old(10000, 'o');
  {
    // Written and closed, the output still waits: the path shows the new text only once it is
    // replaced.
    Put(path, old);
    OutputStart output = platform.CreateOutputFile(path);
    ASSERT_NE(output.file, nullptr);
    EXPECT_FALSE(output.file->IsDirect());
    EXPECT_EQ(platform.TemporaryFileCount(), 1U);
    EXPECT_TRUE(output.file->Write("new"));
    EXPECT_TRUE(output.file->Write(" text"));
    EXPECT_TRUE(output.file->Close());
    EXPECT_EQ(Contents(path), old);
    EXPECT_EQ(output.file->CheckPath(), OutputProblem::None);
    EXPECT_EQ(Contents(path), old);
    EXPECT_TRUE(output.file->Replace());
    EXPECT_EQ(Contents(path), "new text");
    EXPECT_EQ(Neighbours(path), (std::vector<std::string>{"main.pb"}));
    EXPECT_EQ(platform.TemporaryFileCount(), 0U);
  }
  {
    // Abandoned after an error, before writing, after writing or after closing: the path keeps
    // what it held, and the output's own file is gone.
    for (int stage = 0; stage < 3; ++stage) {
      Put(path, old);
      OutputStart output = platform.CreateOutputFile(path);
      ASSERT_NE(output.file, nullptr);
      if (stage >= 1) {
        EXPECT_TRUE(output.file->Write("part"));
      }
      if (stage >= 2) {
        EXPECT_TRUE(output.file->Close());
      }
      output.file.reset();
      EXPECT_EQ(Contents(path), old);
      EXPECT_EQ(Neighbours(path), (std::vector<std::string>{"main.pb"}));
      EXPECT_EQ(platform.TemporaryFileCount(), 0U);
    }
  }
  {
    // Pieces, more than one gathering write takes, empty ones among them, in order, into a path
    // that did not exist.
    std::remove(path.c_str());
    std::vector<std::string> texts;
    std::string expected;
    for (int i = 0; i < 200; ++i) {
      texts.push_back(i % 9 == 0 ? std::string()
                                 : std::string(static_cast<std::size_t>(i * 37 % 500),
                                               static_cast<char>('a' + i % 26)));
      expected += texts.back();
    }
    const std::vector<std::string_view> pieces(texts.begin(), texts.end());
    OutputStart output = platform.CreateOutputFile(path);
    ASSERT_NE(output.file, nullptr);
    EXPECT_TRUE(output.file->WritePieces(pieces));
    EXPECT_TRUE(output.file->WritePieces({}));
    EXPECT_TRUE(output.file->Commit());
    EXPECT_EQ(Contents(path), expected);
  }
}

TEST(PosixPlatform, OutputPathsThatCannotBeReplacedAreFoundBeforeAnyIsReplaced) {
  PosixPlatform platform;
  const TemporaryDirectory directory;
  const std::string target = directory / "elsewhere.pb";
  Put(target, "not yours");
  {
    // A link, to a file or to nothing, is refused before anything is written: the write never
    // goes through it, and the link stays.
    for (const std::string& leadsTo : {target, directory / "missing/file.pb"}) {
      const std::string link = directory / "link.pb";
      ASSERT_EQ(::symlink(leadsTo.c_str(), link.c_str()), 0);
      const OutputStart output = platform.CreateOutputFile(link);
      EXPECT_EQ(output.file, nullptr);
      EXPECT_EQ(output.problem, OutputProblem::SymbolicLink);
      EXPECT_TRUE(IsLink(link));
      std::remove(link.c_str());
    }
    EXPECT_EQ(Contents(target), "not yours");
  }
  {
    // A link planted at the path while the output was written is found by the check, and the
    // output does not replace it.
    const std::string path = directory / "late.pb";
    OutputStart output = platform.CreateOutputFile(path);
    ASSERT_NE(output.file, nullptr);
    EXPECT_TRUE(output.file->Write("x"));
    EXPECT_TRUE(output.file->Close());
    ASSERT_EQ(::symlink(target.c_str(), path.c_str()), 0);
    EXPECT_EQ(output.file->CheckPath(), OutputProblem::SymbolicLink);
    output.file.reset();
    EXPECT_TRUE(IsLink(path));
    EXPECT_EQ(Contents(target), "not yours");
    std::remove(path.c_str());
  }
  {
    // A directory at the path: found by the check, with the system's reason.
    const std::string path = directory / "sub.pb";
    ASSERT_EQ(::mkdir(path.c_str(), 0700), 0);
    OutputStart output = platform.CreateOutputFile(path);
    ASSERT_NE(output.file, nullptr);
    EXPECT_TRUE(output.file->Write("x"));
    EXPECT_TRUE(output.file->Close());
    EXPECT_EQ(output.file->CheckPath(), OutputProblem::Failed);
    EXPECT_EQ(output.file->Reason(), "Is a directory");
    EXPECT_FALSE(output.file->Replace());
    output.file.reset();
    EXPECT_EQ(Neighbours(target), (std::vector<std::string>{"elsewhere.pb", "sub.pb"}));
  }
  {
    // A folder that does not exist: no output, and the reason.
    const OutputStart output = platform.CreateOutputFile(directory / "no/out.pb");
    EXPECT_EQ(output.file, nullptr);
    EXPECT_EQ(output.problem, OutputProblem::Failed);
    EXPECT_EQ(output.reason, "No such file or directory");
  }
  // A device is written into as it is, at once.
  OutputStart device = platform.CreateOutputFile("/dev/null");
  ASSERT_NE(device.file, nullptr);
  EXPECT_TRUE(device.file->IsDirect());
  EXPECT_TRUE(device.file->Write("x"));
  EXPECT_TRUE(device.file->Commit());
  struct stat null {};
  ASSERT_EQ(::stat("/dev/null", &null), 0);
  EXPECT_TRUE(S_ISCHR(null.st_mode));
}

TEST(PosixPlatform, TheLongestNameTheSystemTakesStillGetsAnOutput) {
  PosixPlatform platform;
  const TemporaryDirectory directory;
  const std::string path = directory / (std::string(250, 'n') + ".pbi");
  OutputStart output = platform.CreateOutputFile(path);
  ASSERT_NE(output.file, nullptr);
  EXPECT_TRUE(output.file->Write("x"));
  EXPECT_TRUE(output.file->Commit());
  EXPECT_EQ(Contents(path), "x");
}

TEST(PosixPlatform, ASourceTooLargeIsRefusedFromItsSizeBeforeItIsRead) {
  PosixPlatform platform;
  const TemporaryDirectory directory;
  // Sparse files: 2 GiB, and one byte more than the largest source, cost no disk and would
  // take their size in memory if they were read.
  for (const std::uint64_t size : {std::uint64_t{2} << 30, kLargestSource + 1}) {
    const std::string path = directory / "huge.pb";
    Put(path, "");
    ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(size)), 0);
    const FileRead read = platform.ReadFile(path);
    EXPECT_FALSE(read.bytes.has_value());
    EXPECT_EQ(read.reason, "larger than 256 MiB");
  }
}

#ifdef __linux__
// The flags of the mapping that holds `address`, from /proc/self/smaps ("hg": large pages
// advised).
std::string MappingFlags(const void* address) {
  std::FILE* smaps = std::fopen("/proc/self/smaps", "r");
  if (smaps == nullptr) return {};
  const auto wanted = reinterpret_cast<std::uintptr_t>(address);
  bool inside = false;
  std::string flags;
  char line[512];
  while (std::fgets(line, sizeof line, smaps) != nullptr) {
    unsigned long begin = 0;
    unsigned long end = 0;
    if (std::sscanf(line, "%lx-%lx ", &begin, &end) == 2 && std::strchr(line, ' ') != nullptr &&
        std::strncmp(line, "VmFlags", 7) != 0) {
      inside = wanted >= begin && wanted < end;
    } else if (inside && std::strncmp(line, "VmFlags:", 8) == 0) {
      flags = line + 8;
      break;
    }
  }
  std::fclose(smaps);
  return flags;
}

TEST(PosixPlatform, LargePagesAreAdvisedForEveryPageOfALargeBufferAndNoOther) {
  PosixPlatform platform;
  constexpr std::size_t kLargePage = std::size_t{2} << 20;
  constexpr std::size_t kPage = 4096;
  // A mapping of its own: memory from the heap may lie in pages another test advised before.
  constexpr std::size_t kMapped = 7 * kLargePage;
  void* const mapping =
      mmap(nullptr, kMapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(mapping, MAP_FAILED);
  const std::uintptr_t mapped = reinterpret_cast<std::uintptr_t>(mapping);
  char* const buffer =
      static_cast<char*>(mapping) + ((kLargePage - mapped % kLargePage) % kLargePage);
  if (MappingFlags(buffer).empty()) {
    munmap(mapping, kMapped);
    GTEST_SKIP() << "no /proc/self/smaps";
  }
  // A buffer that starts a few bytes into a page and ends a few bytes into another: the pages
  // it touches are advised, down to the partial ones at both ends.
  char* const start = buffer + 2 * kPage + 16;
  const std::size_t size = kLargePage + 5 * kPage;
  platform.PageAdvice()(start, size);
  EXPECT_NE(MappingFlags(start).find(" hg"), std::string::npos);
  EXPECT_NE(MappingFlags(start + size - 1).find(" hg"), std::string::npos);
  EXPECT_EQ(MappingFlags(buffer + kPage).find(" hg"), std::string::npos);
  EXPECT_EQ(MappingFlags(start + size + kPage).find(" hg"), std::string::npos);
  // A buffer smaller than half a large page is left alone.
  char* const small = buffer + 4 * kLargePage;
  platform.PageAdvice()(small, kLargePage / 2 - kPage);
  EXPECT_EQ(MappingFlags(small).find(" hg"), std::string::npos);
  munmap(mapping, kMapped);
}

TEST(PosixPlatform, AdviceKeepsWhatTheBufferAlreadyHolds) {
  // The heap writes into the first page of a buffer before handing it out; a buffer that starts
  // a large page is made one large page at once, which must carry those bytes over.
  PosixPlatform platform;
  constexpr std::size_t kLargePage = std::size_t{2} << 20;
  char* const buffer = static_cast<char*>(std::aligned_alloc(kLargePage, 2 * kLargePage));
  ASSERT_NE(buffer, nullptr);
  std::memcpy(buffer, "header", 6);
  buffer[kLargePage - 1] = 'z';
  platform.PageAdvice()(buffer, 2 * kLargePage);
  EXPECT_EQ(std::string(buffer, 6), "header");
  EXPECT_EQ(buffer[kLargePage - 1], 'z');
  std::free(buffer);
}
#endif

}  // namespace
}  // namespace tessalin

#endif
