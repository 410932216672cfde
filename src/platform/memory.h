#pragma once

#include <cstddef>

namespace tessalin {

// The few buffers that grow with the input (the source text, the token slots, the output text)
// reach tens of megabytes for a large file, and on some machines the first touch of every 4 KiB
// page costs more than the work done on it. This asks the system to back the whole 2 MiB pieces
// of such a buffer with large pages. Call it after allocating and before the first write; it only
// advises, never fails, and does nothing for small buffers or where the system has no such
// advice.
void AdviseLargePages(void* data, std::size_t size);

// Buffers below this size are not worth the advice.
inline constexpr std::size_t kLargePageSize = std::size_t{2} << 20;

}  // namespace tessalin
