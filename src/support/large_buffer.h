#pragma once

#include <cstddef>

namespace tessalin {

// The size of a large page of the processors Tessalin runs on (2 MiB on x86-64).
inline constexpr std::size_t kLargePageSize = std::size_t{2} << 20;
// The smallest buffer worth backing with large pages.
inline constexpr std::size_t kLargeBufferMinimum = kLargePageSize / 2;

// A capacity of at least `bytes` for a buffer of the heap that is worth backing with large pages:
// one that makes the heap ask the system for a whole number of large pages, its own bookkeeping
// included, so that the system can place the buffer on large-page boundaries and no page of it
// is left to be faulted in a small page at a time. Smaller buffers keep their size.
constexpr std::size_t LargeBufferCapacity(std::size_t bytes) {
  constexpr std::size_t kBookkeeping = 32;
  if (bytes < kLargeBufferMinimum) return bytes;
  const std::size_t pages = (bytes + kBookkeeping + kLargePageSize - 1) / kLargePageSize;
  return pages * kLargePageSize - kBookkeeping;
}

}  // namespace tessalin
