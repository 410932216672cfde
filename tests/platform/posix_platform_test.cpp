#ifndef _WIN32

#include "platform/posix/posix_platform.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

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

}  // namespace
}  // namespace tessalin

#endif
