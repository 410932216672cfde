#ifndef _WIN32

#include "platform/posix/posix_platform.h"

#include <gtest/gtest.h>
#include <unistd.h>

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
    const std::optional<std::string> read = platform.ReadFile(file.path());
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->size(), bytes.size());
    EXPECT_TRUE(*read == bytes);
  }
  EXPECT_FALSE(platform.ReadFile("/tmp").has_value());  // a directory is no source
  EXPECT_FALSE(platform.ReadFile("/tmp/tessalin_no_such_file.pb").has_value());
}

std::string Contents(const std::string& path) {
  PosixPlatform platform;
  return platform.ReadFile(path).value_or("(unreadable)");
}

TEST(PosixPlatform, OutputFileHoldsExactlyWhatTheRunWrote) {
  PosixPlatform platform;
  const std::string old(10000, 'o');
  {
    // Written and closed: the old, longer content is gone.
    const TemporaryFile file(old);
    auto output = platform.CreateOutputFile(file.path());
    ASSERT_NE(output, nullptr);
    EXPECT_TRUE(output->Write("new"));
    EXPECT_TRUE(output->Write(" text"));
    EXPECT_TRUE(output->Close());
    EXPECT_EQ(Contents(file.path()), "new text");
  }
  {
    // Abandoned after an error, before or after writing: what was written, nothing old.
    const TemporaryFile file(old);
    platform.CreateOutputFile(file.path()).reset();
    EXPECT_EQ(Contents(file.path()), "");
    auto output = platform.CreateOutputFile(file.path());
    ASSERT_NE(output, nullptr);
    EXPECT_TRUE(output->Write("part"));
    output.reset();
    EXPECT_EQ(Contents(file.path()), "part");
  }
  {
    // A longer output over a shorter file.
    const TemporaryFile file("short");
    auto output = platform.CreateOutputFile(file.path());
    ASSERT_NE(output, nullptr);
    EXPECT_TRUE(output->Write(old));
    EXPECT_TRUE(output->Close());
    EXPECT_EQ(Contents(file.path()), old);
  }
  {
    // Pieces, more than one gathering write takes, empty ones among them, in order.
    const TemporaryFile file(old + old);
    std::vector<std::string> texts;
    std::string expected;
    for (int i = 0; i < 200; ++i) {
      texts.push_back(i % 9 == 0 ? std::string()
                                 : std::string(static_cast<std::size_t>(i * 37 % 500),
                                               static_cast<char>('a' + i % 26)));
      expected += texts.back();
    }
    const std::vector<std::string_view> pieces(texts.begin(), texts.end());
    auto output = platform.CreateOutputFile(file.path());
    ASSERT_NE(output, nullptr);
    EXPECT_TRUE(output->WritePieces(pieces));
    EXPECT_TRUE(output->WritePieces({}));
    EXPECT_TRUE(output->Close());
    EXPECT_EQ(Contents(file.path()), expected);
  }
  // A device has nothing to cut: writing to it still succeeds.
  auto device = platform.CreateOutputFile("/dev/null");
  ASSERT_NE(device, nullptr);
  EXPECT_TRUE(device->Write("x"));
  EXPECT_TRUE(device->Close());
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
  char* const buffer = static_cast<char*>(std::aligned_alloc(kLargePage, 6 * kLargePage));
  ASSERT_NE(buffer, nullptr);
  if (MappingFlags(buffer).empty()) GTEST_SKIP() << "no /proc/self/smaps";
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
  std::free(buffer);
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
