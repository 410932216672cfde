#pragma once

#include <cstddef>
#include <string_view>

#include "lexer/token.h"

namespace tessalin {

// What the token rules know of the token delivered just before.
struct ScanContext {
  std::string_view previousText = kLineFeed;
  TokenKind previousKind = TokenKind::LineEnd;
};

struct ScanResult {
  std::size_t length = 0;  // characters (bytes) of the raw token at the start of the text
  TokenKind kind = TokenKind::Operator;
};

// Cuts one token off the front of `rest`, which starts with a non-blank. The raw token may
// carry trailing blanks (a number takes the blanks it meets); the line lexer trims them.
ScanResult ScanToken(std::string_view rest, const ScanContext& context);

// The single rules, each answering a length of 0 when the token is not of its sort.
ScanResult ScanIdentifier(std::string_view rest, const ScanContext& context);
ScanResult ScanQuoted(std::string_view rest);
ScanResult ScanNumber(std::string_view rest, const ScanContext& context);
ScanResult ScanOperatorPair(std::string_view rest);

}  // namespace tessalin
