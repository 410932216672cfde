#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Small text helpers shared by every room. Texts are UTF-8 throughout.
namespace tessalin {

inline constexpr char AsciiLower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
inline constexpr char AsciiUpper(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// One character of UTF-8 text. Where no valid sequence starts, `valid` is false and `length`
// spans the maximal subpart of the broken one: the bytes that begin a valid sequence but break
// off (E2 82 before "A"), or the one byte that begins none (a continuation byte, C0, F5, or
// the ED of a surrogate); the next character starts after it.
struct Utf8Char {
  char32_t codePoint;  // 0 when not valid
  std::size_t length;  // 1 to 4
  bool valid;
};

// The character at `at` (which must lie inside `text`). Overlong forms, surrogates and code
// points past U+10FFFF are not valid.
Utf8Char DecodeUtf8(std::string_view text, std::size_t at);

// Appends the UTF-8 form of the code point `c` (at most U+10FFFF).
void AppendUtf8(std::string& out, char32_t c);

// Lower-cases every character by Unicode's simple lowercase mapping, one character to one
// character (so the byte length may change: "İ" becomes "i"). Bytes that are not valid UTF-8
// are kept as they are. Lower-casing the result again changes nothing.
std::string LowerCase(std::string_view text);

// True when `text`, lower-cased, equals `lower` (which must already be lower case and ASCII).
// Inline: the steps compare many short texts with keywords.
inline bool EqualsLower(std::string_view text, std::string_view lower) {
  if (text.size() != lower.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (AsciiLower(text[i]) != lower[i]) return false;
  }
  return true;
}

// Case-insensitive equality of two texts: `LowerCase(a) == LowerCase(b)`, quicker for ASCII.
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

inline constexpr bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// Removes spaces and tabs at both ends and nothing else. Inline: the lexer trims every token.
inline std::string_view TrimBlanks(std::string_view text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  return {text.data() + begin, end - begin};
}

// Removes every space (tabs stay).
std::string RemoveSpaces(std::string_view text);

// Removes every space and tab.
std::string RemoveBlanks(std::string_view text);

// True when no byte of `text` lies outside ASCII.
bool IsAscii(std::string_view text);

bool StartsWith(std::string_view text, std::string_view prefix);
bool EndsWith(std::string_view text, std::string_view suffix);
bool Contains(std::string_view text, std::string_view part);

// Everything up to and including the last "\" or "/"; "" when there is none.
std::string_view DirectoryPart(std::string_view path);
// The text after the last "\" or "/".
std::string_view FileNamePart(std::string_view path);

// Hash of the lower-cased text, for hash tables keyed by names compared without case.
struct LowerHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const;
};
struct LowerEqual {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const { return EqualsIgnoreCase(a, b); }
};

}  // namespace tessalin
