/*
 * Allocates raw byte buffers in three ways and frees them through one deleter, whose flag records
 * which kind of allocation it owns.
 */
#include "support/large_buffer.h"

#include <new>

namespace tessalin {

void detail::ReleaseBytes::operator()(char* data) const {
  // Memory from the aligned operator new must go back through the aligned delete with the same
  // alignment; mixing the two forms is undefined.
  if (aligned) {
    ::operator delete (data, std::align_val_t{kLargePageSize});
  } else {
    ::operator delete(data);
  }
}

ByteBuffer ByteBuffer::AtLeast(std::size_t bytes, LargePageAdvice advice) {
  // A request of 1 MiB becomes 2097120 bytes, one large page less 32; smaller requests keep their
  // size and go unadvised.
  const std::size_t capacity = LargeBufferCapacity(bytes);
  auto* data = static_cast<char*>(::operator new(capacity));
  if (advice != nullptr && capacity >= kLargeBufferMinimum) advice(data, capacity);
  return {std::unique_ptr<char[], detail::ReleaseBytes>(data, detail::ReleaseBytes{false}),
          capacity};
}

ByteBuffer ByteBuffer::Exactly(std::size_t bytes) {
  return {std::unique_ptr<char[], detail::ReleaseBytes>(static_cast<char*>(::operator new(bytes)),
                                                        detail::ReleaseBytes{false}),
          bytes};
}

ByteBuffer ByteBuffer::LargePage(LargePageAdvice advice) {
  auto* data =
      static_cast<char*>(::operator new (kLargePageSize, std::align_val_t{kLargePageSize}));
  if (advice != nullptr) advice(data, kLargePageSize);
  return {std::unique_ptr<char[], detail::ReleaseBytes>(data, detail::ReleaseBytes{true}),
          kLargePageSize};
}

}  // namespace tessalin
