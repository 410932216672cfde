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

namespace detail {
// Character classes by table: the name loop runs over every character of a name.
struct CharClasses {
  bool name[256] = {};       // letters, digits, "_" and "$"
  bool nameStart[256] = {};  // letters and "_"
  // Punctuation that every rule but the last declines: a one-character `Operator`.
  bool plainOperator[256] = {};
  constexpr CharClasses() {
    for (int c = 0; c < 256; ++c) {
      const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
      name[c] = letter || (c >= '0' && c <= '9') || c == '_' || c == '$';
      nameStart[c] = letter || c == '_';
    }
    for (const char ch : std::string_view("(),=\\:[]{}+/.&|@?")) {
      plainOperator[static_cast<unsigned char>(ch)] = true;
    }
  }
};
inline constexpr CharClasses kCharClasses;
}  // namespace detail

// The commonest starts, which need no context: a name (but not a possible pseudotype «p-»),
// punctuation that no rule takes further, and a whole decimal integer. Gives what ScanToken would
// give, or a length of 0 for every other start. Inline: the lexer asks it for nearly every token.
inline ScanResult ScanCommonToken(std::string_view rest) {
  const auto first = static_cast<unsigned char>(rest[0]);
  if (detail::kCharClasses.nameStart[first]) {
    if ((first == 'p' || first == 'P') && rest.size() >= 2 && rest[1] == '-') return {};
    std::size_t i = 1;
    while (i < rest.size() && detail::kCharClasses.name[static_cast<unsigned char>(rest[i])]) ++i;
    return {i, TokenKind::Identifier};
  }
  if (detail::kCharClasses.plainOperator[first]) {
    // "::" names a module's item (`M::Proc()`): one operator, never two statement separators.
    if (first == ':' && rest.size() >= 2 && rest[1] == ':') return {2, TokenKind::Operator};
    return {1, TokenKind::Operator};
  }
  if (first >= '0' && first <= '9') {
    // A decimal integer that no ".", exponent or blank follows: nothing more can join it.
    std::size_t i = 1;
    while (i < rest.size() && rest[i] >= '0' && rest[i] <= '9') ++i;
    if (i == rest.size()) return {i, TokenKind::Number};
    const char next = rest[i];
    if (next != '.' && next != 'e' && next != 'E' && next != ' ' && next != '\t') {
      return {i, TokenKind::Number};
    }
  }
  return {};
}

// Cuts one token off the front of `rest`, which starts with a non-blank. The raw token may
// carry trailing blanks (a number takes the blanks it meets); the line lexer trims them.
ScanResult ScanToken(std::string_view rest, const ScanContext& context);
// The same for a start that ScanCommonToken declines (a length of 0), with `rest` not empty.
ScanResult ScanUncommonToken(std::string_view rest, const ScanContext& context);

// The single rules, each answering a length of 0 when the token is not of its sort.
ScanResult ScanIdentifier(std::string_view rest, const ScanContext& context);
ScanResult ScanQuoted(std::string_view rest);
ScanResult ScanNumber(std::string_view rest, const ScanContext& context);
ScanResult ScanOperatorPair(std::string_view rest);

}  // namespace tessalin
