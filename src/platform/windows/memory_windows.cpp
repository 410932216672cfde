#include "platform/memory.h"

namespace tessalin {

// Large pages on Windows need a privilege that ordinary users lack; the advice has no
// equivalent there.
void AdviseLargePages(void* data, std::size_t size) {
  (void)data;
  (void)size;
}

}  // namespace tessalin
