#include "lexer/source_lexer.h"

#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "support/text.h"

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

void SourceLexer::ClearTokenState() {
  context_ = ScanContext{kLineFeed, TokenKind::Operator};
  lineRest_ = {};
  atStart_ = true;
}

void SourceLexer::LoadText(std::string_view text) {
  text_ = text;
  fileRules_ = true;
  Reset(1);
}

void SourceLexer::SetText(std::string_view text) {
  text_ = text;
  fileRules_ = false;
  Reset(1);
}

void SourceLexer::Reset(int line) {
  position_ = 0;
  lineStart_ = 0;
  finalLineFetched_ = false;
  nextLine_ = 1;
  while (nextLine_ < line && MoreLines()) FetchLine();
  nextLine_ = line;
  ClearTokenState();
}

std::string_view SourceLexer::FetchLine() {
  ++nextLine_;
  // A reset to a line before the first one fetches blank lines until line 1 is reached.
  if (nextLine_ <= 1) return {};
  if (!MoreLines()) return {};
  const std::size_t start = position_;
  lineStart_ = start;
  std::size_t end = start;
  if (fileRules_) {
    // The line ends at the first LF or CR.
    end = start + FindLineBreak(text_.data() + start, text_.size() - start);
    position_ = end;
    if (position_ < text_.size()) {
      position_ += (text_[end] == '\r' && end + 1 < text_.size() && text_[end + 1] == '\n')
                       ? std::size_t{2}
                       : std::size_t{1};
    }
  } else {
    const std::size_t lineFeed = text_.find('\n', start);
    if (lineFeed == std::string_view::npos) {
      end = text_.size();
      position_ = end;
      finalLineFetched_ = true;
    } else {
      end = lineFeed;
      position_ = lineFeed + 1;
    }
  }
  return text_.substr(start, end - start);
}

std::string_view SourceLexer::NextToken() {
  if (!HasMore()) return {};
  if (lineRest_.empty()) {
    context_ = ScanContext{kLineFeed, TokenKind::LineEnd};
    lineRest_ = TrimBlanks(FetchLine());
    if (!atStart_ || lineRest_.empty()) return kLineFeed;
    atStart_ = false;
  }
  const ScanResult result = ScanToken(lineRest_, context_);
  const std::string_view raw = lineRest_.substr(0, result.length);
  context_ = ScanContext{raw, result.kind};
  // The rest of the line never ends with a blank, and a token never starts with one: only the
  // blanks after the token, and those a number took at its end, need trimming.
  std::size_t next = result.length;
  while (next < lineRest_.size() && IsBlank(lineRest_[next])) ++next;
  lineRest_.remove_prefix(next);
  std::size_t length = raw.size();
  while (length > 0 && IsBlank(raw[length - 1])) --length;
  return raw.substr(0, length);
}

}  // namespace tessalin
