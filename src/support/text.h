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

// Lower-cases ASCII letters and the common Latin, Greek and Cyrillic capitals; every other
// character is kept as it is.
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

// Case-insensitive equality of two texts under `LowerCase`.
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
