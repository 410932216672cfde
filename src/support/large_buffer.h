#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>

// The few buffers that grow with the input (the source text, the token slots, the output text,
// the generated code) reach tens of megabytes for a large file, and on some machines the first
// touch of every 4 KiB page costs more than the work done on it. Such a buffer is sized to whole
// large pages and offered to the platform's advice, which may back it with large pages; all the
// arithmetic for it lives here.
namespace tessalin {

// Asks the system to back the buffer at `data` with large pages, from its first page to its last.
// Only advice: it never fails and never changes the buffer's content. Null where there is none.
using LargePageAdvice = void (*)(void* data, std::size_t size);

// How a large source is taken in: from `fromSize` bytes on, its tokens are cut a batch of about
// `batchTokens` at a time while they are translated and written, so that the memory of what is
// done is reused for what follows, and always `reach` tokens beyond those the steps read
// (lexer/token_stream.h). The writer hands on the memory behind it about every `handOnTokens`
// tokens it writes, at the next line end (translate/writer.h).
struct SourcePieces {
  std::size_t fromSize = std::size_t{1} << 20;
  std::size_t batchTokens = std::size_t{1} << 14;
  std::size_t reach = 64;
  std::size_t handOnTokens = std::size_t{1} << 14;
};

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

namespace detail {
struct ReleaseBytes {
  bool aligned = false;  // allocated on a large-page boundary
  void operator()(char* data) const;
};
}  // namespace detail

// Raw bytes of the heap, left uninitialised: only the bytes written are ever read.
class ByteBuffer {
 public:
  ByteBuffer() = default;
  // At least `bytes`, in whole large pages once that is large, advised.
  static ByteBuffer AtLeast(std::size_t bytes, LargePageAdvice advice);
  // Exactly `bytes`, for a buffer that is not worth advising.
  static ByteBuffer Exactly(std::size_t bytes);
  // Exactly one large page that starts on a large-page boundary, advised.
  static ByteBuffer LargePage(LargePageAdvice advice);

  char* data() const { return data_.get(); }
  std::size_t capacity() const { return capacity_; }
  bool empty() const { return capacity_ == 0; }

 private:
  ByteBuffer(std::unique_ptr<char[], detail::ReleaseBytes> data, std::size_t capacity)
      : data_(std::move(data)), capacity_(capacity) {}

  std::unique_ptr<char[], detail::ReleaseBytes> data_;
  std::size_t capacity_ = 0;
};

// Makes room in a vector or string for at least `count` elements, in whole large pages once the
// room is large, and advises it. A string's terminator counts.
template <typename Container>
void ReserveLarge(Container& container, std::size_t count, LargePageAdvice advice) {
  using Element = typename Container::value_type;
  constexpr std::size_t kTerminator = std::is_same_v<Container, std::basic_string<Element>> ? 1 : 0;
  if (container.capacity() >= count) return;
  const std::size_t bytes = LargeBufferCapacity((count + kTerminator) * sizeof(Element));
  container.reserve(bytes / sizeof(Element) - kTerminator);
  const std::size_t reserved = (container.capacity() + kTerminator) * sizeof(Element);
  if (advice != nullptr && reserved >= kLargeBufferMinimum) advice(container.data(), reserved);
}

// Makes room for `more` elements after the container's end, at least doubling its room, as the
// container itself would.
template <typename Container>
void GrowLarge(Container& container, std::size_t more, LargePageAdvice advice) {
  if (container.capacity() - container.size() >= more) return;
  ReserveLarge(container, std::max(container.capacity() * 2, container.size() + more), advice);
}

}  // namespace tessalin
