#include "lexer/source_lexer.h"

#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tessalin {
namespace {

// Where the first LF or CR of the `size` bytes at `text` is; `size` when there is none. Lines
// are short: one pass for both characters, sixteen bytes at a time where the processor has the
// instructions for it.
std::size_t FindLineBreak(const char* text, std::size_t size) {
  std::size_t i = 0;
#if defined(__SSE2__)
  const __m128i lineFeed = _mm_set1_epi8('\n');
  const __m128i carriageReturn = _mm_set1_epi8('\r');
  for (; i + 16 <= size; i += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
    const int found = _mm_movemask_epi8(
        _mm_or_si128(_mm_cmpeq_epi8(bytes, lineFeed), _mm_cmpeq_epi8(bytes, carriageReturn)));
    if (found != 0)
      return i + static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(found)));
  }
#endif
  for (; i < size; ++i) {
    if (text[i] == '\n' || text[i] == '\r') return i;
  }
  return size;
}

}  // namespace

std::string_view SourceLexer::FetchLine() {
  ++nextLine_;
  const std::size_t start = position_;
  lineStart_ = start;
  // The line ends at the first LF or CR.
  const std::size_t end = start + FindLineBreak(text_.data() + start, text_.size() - start);
  position_ = end;
  if (position_ < text_.size()) {
    position_ += (text_[end] == '\r' && end + 1 < text_.size() && text_[end + 1] == '\n')
                     ? std::size_t{2}
                     : std::size_t{1};
  }
  return text_.substr(start, end - start);
}

}  // namespace tessalin
