#pragma once

// The line lexer as documented, one token at a time: the reference that the token stream's bulk
// lexing is checked against (by the tests and the fuzz target), and the way tests make streams of
// in-memory texts.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "lexer/token.h"
#include "lexer/token_rules.h"
#include "lexer/token_stream.h"
#include "support/text.h"

namespace tessalin {

class LineLexer {
 public:
  // The text of a file: lines end at CR LF, LF or a lone CR; a line end at the very end of the
  // text is not followed by another (empty) line.
  void LoadText(std::string_view text) {
    text_ = text;
    fileRules_ = true;
    Reset(1);
  }
  // A text given in memory: lines are separated by LF, so a final LF is followed by one more,
  // empty, line.
  void SetText(std::string_view text) {
    text_ = text;
    fileRules_ = false;
    Reset(1);
  }
  // Starts again at the given 1-based line of the current text.
  void Reset(int line) {
    position_ = 0;
    finalLineFetched_ = false;
    nextLine_ = 1;
    while (nextLine_ < line && MoreLines()) FetchLine();
    nextLine_ = line;
    context_ = ScanContext{kLineFeed, TokenKind::Operator};
    lineRest_ = {};
    atStart_ = true;
  }

  bool HasMore() const { return !text_.empty() && (MoreLines() || !lineRest_.empty()); }

  // The next token's text, trimmed; "" when there is none.
  std::string_view NextToken() {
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
    lineRest_ = TrimBlanks(lineRest_.substr(result.length));
    return TrimBlanks(raw);
  }

  int LastTokenLine() const {
    if (!atStart_ && context_.previousText == kLineFeed &&
        context_.previousKind == TokenKind::LineEnd) {
      return nextLine_ - 2;
    }
    return nextLine_ - 1;
  }
  TokenKind LastTokenKind() const { return context_.previousKind; }

 private:
  bool MoreLines() const { return fileRules_ ? position_ < text_.size() : !finalLineFetched_; }

  std::string_view FetchLine() {
    ++nextLine_;
    // A reset to a line before the first one fetches blank lines until line 1 is reached.
    if (nextLine_ <= 1 || !MoreLines()) return {};
    const std::size_t start = position_;
    std::size_t end = start;
    if (fileRules_) {
      end = text_.find_first_of("\r\n", start);
      if (end == std::string_view::npos) end = text_.size();
      position_ = end;
      if (position_ < text_.size()) {
        position_ += text_.compare(end, 2, "\r\n") == 0 ? std::size_t{2} : std::size_t{1};
      }
    } else {
      end = text_.find('\n', start);
      if (end == std::string_view::npos) {
        end = text_.size();
        finalLineFetched_ = true;
        position_ = end;
      } else {
        position_ = end + 1;
      }
    }
    return text_.substr(start, end - start);
  }

  std::string_view text_;
  bool fileRules_ = true;
  std::size_t position_ = 0;
  bool finalLineFetched_ = false;
  int nextLine_ = 1;
  std::string_view lineRest_;
  bool atStart_ = true;
  ScanContext context_;
};

// A stream of an in-memory text, whose lines are separated by LF: a final LF is followed by one
// more, empty, line. That is the file rules applied to the text with one more LF, as long as the
// text holds no CR.
inline std::unique_ptr<TokenStream> StreamOfText(std::string fileName, std::string text) {
  if (!text.empty()) text.push_back('\n');
  return TokenStream::FromFileText(std::move(fileName), std::move(text));
}

}  // namespace tessalin
