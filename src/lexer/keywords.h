#pragma once

#include <cstdint>
#include <string_view>

namespace tessalin {

// Membership of a whole token text, lower-cased, in the fixed keyword sets. One lookup answers
// all four sets; the named tests below are the ones the rest of the code calls.
enum KeywordSet : std::uint8_t {
  kLanguageKeyword = 1U << 0U,
  kBlockOpener = 1U << 1U,
  kBlockCloser = 1U << 2U,
  kOopKeyword = 1U << 3U,
};

// The high bits of the answer name the few keywords that the writer tells apart.
enum class KeywordWord : std::uint8_t { None, Select, Case, EndSelect, Macro, EndMacro };
inline KeywordWord KeywordWordOf(std::uint8_t sets) {
  return static_cast<KeywordWord>(sets >> 4U);
}

std::uint8_t KeywordSets(std::string_view text);

inline bool IsLanguageKeyword(std::string_view text) {
  return (KeywordSets(text) & kLanguageKeyword) != 0;
}
inline bool IsBlockOpener(std::string_view text) {
  return (KeywordSets(text) & kBlockOpener) != 0;
}
inline bool IsBlockCloser(std::string_view text) {
  return (KeywordSets(text) & kBlockCloser) != 0;
}
inline bool IsOopKeyword(std::string_view text) {
  return (KeywordSets(text) & kOopKeyword) != 0;
}

}  // namespace tessalin
