#pragma once

#include <cstddef>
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

// Words are turned away by their length and first and last letters before the table is asked:
// one bit for every length that a keyword with those letters has. Letters count without case.
struct KeywordFilter {
  std::uint32_t lengths[32][32] = {};
  static constexpr std::size_t kLongest = 31;
  static constexpr std::size_t Row(char c) { return static_cast<unsigned char>(c) & 31U; }
  constexpr void Add(std::string_view word) {
    lengths[Row(word.front())][Row(word.back())] |= std::uint32_t{1} << word.size();
  }
  constexpr bool MayHold(std::string_view text) const {
    return !text.empty() && text.size() <= kLongest &&
           ((lengths[Row(text.front())][Row(text.back())] >> text.size()) & 1U) != 0;
  }
};
extern const KeywordFilter kKeywordFilter;

std::uint8_t LookUpKeywordSets(std::string_view text);

// Inline: the writer asks this for nearly every word, and the filter turns most away.
inline std::uint8_t KeywordSets(std::string_view text) {
  return kKeywordFilter.MayHold(text) ? LookUpKeywordSets(text) : 0;
}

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
