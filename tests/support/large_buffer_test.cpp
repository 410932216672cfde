#include "support/large_buffer.h"

#include <gtest/gtest.h>

#include <cstddef>

namespace tessalin {
namespace {

constexpr std::size_t kMiB = std::size_t{1} << 20;

TEST(LargeBufferCapacity, FillsWholeLargePagesWithTheHeapsBookkeeping) {
  struct Case {
    std::size_t bytes;
    std::size_t capacity;
  };
  const Case cases[] = {
      {0, 0},
      {4096, 4096},  // small buffers keep their size
      {kMiB - 1, kMiB - 1},
      {kMiB, 2 * kMiB - 32},  // from half a large page on, whole large pages
      {2 * kMiB - 32, 2 * kMiB - 32},
      {2 * kMiB - 31, 4 * kMiB - 32},  // the bookkeeping needs its room too
      {2 * kMiB, 4 * kMiB - 32},
      {31 * kMiB + 12345, 32 * kMiB - 32},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LargeBufferCapacity(c.bytes), c.capacity) << c.bytes;
  }
}

}  // namespace
}  // namespace tessalin
