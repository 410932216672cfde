#pragma once

#include <cstddef>
#include <string_view>

#include "lexer/token.h"
#include "lexer/token_rules.h"
#include "support/text.h"

namespace tessalin {

// Walks a decoded source text line by line, trims blanks, hands the rest of the line to the
// token rules and puts a `LineEnd` token between lines. Tokens are views into the text, which
// must outlive the lexer; a line end is `kLineFeed`.
class SourceLexer {
 public:
  // The text of a file: lines end at CR LF, LF or a lone CR; a line end at the very end of the
  // text is not followed by another (empty) line.
  explicit SourceLexer(std::string_view text) : text_(text) {}

  // Delivers every token of the text to `sink(text, kind, line)`: a token's text trimmed of
  // blanks, its kind, and its 1-based line. The tokens of line 1, a `LineEnd` token
  // numbered 1, the tokens of line 2, and so on; a blank line contributes its `LineEnd` alone, and
  // a blank first line one too. The sink may ask LineStart and NextLineStart.
  template <typename Sink>
  void Lex(Sink&& sink) {
    LexUntil(sink, [] { return false; });
  }
  // The same, but paused before the next line is fetched once `enough()` is true: a later call
  // goes on from there. Answers whether the whole text has been delivered.
  template <typename Sink, typename Enough>
  bool LexUntil(Sink&& sink, Enough&& enough) {
    if (text_.empty()) return true;
    for (;;) {
      if (lineRest_.empty()) {
        if (position_ >= text_.size()) return true;
        if (enough()) return false;
        context_ = ScanContext{kLineFeed, TokenKind::LineEnd};
        lineRest_ = TrimBlanks(FetchLine());
        if (!atStart_ || lineRest_.empty()) {
          sink(kLineFeed, TokenKind::LineEnd, atStart_ ? nextLine_ - 1 : nextLine_ - 2);
          continue;
        }
        atStart_ = false;
      }
      const int line = nextLine_ - 1;
      std::string_view rest = lineRest_;
      // The token before, kept in scalars: a context put together for every token costs a
      // stall on some processors, and only the uncommon tokens read it.
      const char* previousData = context_.previousText.data();
      std::size_t previousSize = context_.previousText.size();
      TokenKind previousKind = context_.previousKind;
      while (!rest.empty()) {
        ScanResult result = ScanCommonToken(rest);
        std::size_t length = result.length;
        const bool common = length != 0;
        if (!common) {
          result = ScanUncommonToken(
              rest, ScanContext{std::string_view(previousData, previousSize), previousKind});
        }
        const std::string_view raw = rest.substr(0, result.length);
        // Only the blanks after a token, and those a number took, need trimming (a name or a
        // plain operator takes none).
        std::size_t next = result.length;
        while (next < rest.size() && IsBlank(rest[next])) ++next;
        if (!common) {
          length = raw.size();
          while (length > 0 && IsBlank(raw[length - 1])) --length;
        }
        previousData = raw.data();
        previousSize = raw.size();
        previousKind = result.kind;
        rest.remove_prefix(next);
        sink(raw.substr(0, length), result.kind, line);
      }
      context_ = ScanContext{std::string_view(previousData, previousSize), previousKind};
      lineRest_ = {};
    }
  }
  // Byte offsets in the text: where the line last fetched starts, and where the next one does.
  std::size_t LineStart() const { return lineStart_; }
  std::size_t NextLineStart() const { return position_; }

 private:
  // The next line's text, without its line end.
  std::string_view FetchLine();

  std::string_view text_;
  std::size_t position_ = 0;  // byte offset of the next line to fetch
  std::size_t lineStart_ = 0;
  int nextLine_ = 1;
  std::string_view lineRest_;
  bool atStart_ = true;
  ScanContext context_{kLineFeed, TokenKind::LineEnd};
};

}  // namespace tessalin
