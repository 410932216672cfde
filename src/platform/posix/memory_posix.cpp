#include <sys/mman.h>

#include <cstdint>

#include "platform/memory.h"

namespace tessalin {

void AdviseLargePages(void* data, std::size_t size) {
#ifdef MADV_HUGEPAGE
  // Only the whole large pages inside the buffer can be advised.
  const auto begin = reinterpret_cast<std::uintptr_t>(data);
  const std::uintptr_t first = (begin + kLargePageSize - 1) & ~(std::uintptr_t{kLargePageSize} - 1);
  const std::uintptr_t last = (begin + size) & ~(std::uintptr_t{kLargePageSize} - 1);
  if (data == nullptr || last <= first) return;
  (void)::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#else
  (void)data;
  (void)size;
#endif
}

}  // namespace tessalin
