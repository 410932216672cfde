#include "support/text.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>

namespace tessalin {
namespace {

#include "support/lowercase_table.inc"

char32_t LowerCodePoint(char32_t c) {
  if (c < 0x80) return static_cast<char32_t>(AsciiLower(static_cast<char>(c)));
  if (c < 0xC0) return c;  // no capitals between ASCII and "À"
  const auto* const begin = std::begin(kLowerCaseRuns);
  // The run with the last first code point at or before `c`.
  const auto* run =
      std::upper_bound(begin, std::end(kLowerCaseRuns), c,
                       [](char32_t code, const LowerCaseRun& r) { return code < r.first; });
  if (run == begin) return c;
  --run;
  if (c > run->last || (c - run->first) % run->step != 0) return c;
  return static_cast<char32_t>(static_cast<std::int32_t>(c) + run->delta);
}

}  // namespace

Utf8Char DecodeUtf8(std::string_view text, std::size_t at) {
  const auto b0 = static_cast<unsigned char>(text[at]);
  if (b0 < 0x80) return {b0, 1, true};
  // The lead byte decides the length and the range of the second byte (which excludes
  // overlong forms, surrogates and code points past U+10FFFF); later bytes are 80..BF.
  std::size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  char32_t code = 0;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    length = 2;
    code = b0 & 0x1FU;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    length = 3;
    code = b0 & 0x0FU;
    if (b0 == 0xE0) low = 0xA0;
    if (b0 == 0xED) high = 0x9F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    length = 4;
    code = b0 & 0x07U;
    if (b0 == 0xF0) low = 0x90;
    if (b0 == 0xF4) high = 0x8F;
  } else {
    return {0, 1, false};
  }
  for (std::size_t k = 1; k < length; ++k) {
    if (at + k >= text.size()) return {0, k, false};
    const auto b = static_cast<unsigned char>(text[at + k]);
    if (b < low || b > high) return {0, k, false};
    code = (code << 6U) | (b & 0x3FU);
    low = 0x80;
    high = 0xBF;
  }
  return {code, length, true};
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0U | (c >> 6U)));
    out.push_back(static_cast<char>(0x80U | (c & 0x3FU)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0U | (c >> 12U)));
    out.push_back(static_cast<char>(0x80U | ((c >> 6U) & 0x3FU)));
    out.push_back(static_cast<char>(0x80U | (c & 0x3FU)));
  } else {
    out.push_back(static_cast<char>(0xF0U | (c >> 18U)));
    out.push_back(static_cast<char>(0x80U | ((c >> 12U) & 0x3FU)));
    out.push_back(static_cast<char>(0x80U | ((c >> 6U) & 0x3FU)));
    out.push_back(static_cast<char>(0x80U | (c & 0x3FU)));
  }
}

std::string LowerCase(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b < 0x80) {
      out.push_back(AsciiLower(text[i]));
      ++i;
      continue;
    }
    const Utf8Char c = DecodeUtf8(text, i);
    if (c.valid) {
      AppendUtf8(out, LowerCodePoint(c.codePoint));
    } else {
      out.append(text.substr(i, c.length));
    }
    i += c.length;
  }
  return out;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  bool ascii = true;
  if (a.size() == b.size()) {
    for (std::size_t i = 0; i < a.size(); ++i) {
      if ((static_cast<unsigned char>(a[i]) | static_cast<unsigned char>(b[i])) >= 0x80) {
        ascii = false;
        break;
      }
      if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    }
    if (ascii) return true;
  } else {
    // Lower-casing can change the byte length only outside ASCII.
    for (const char c : a) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    for (const char c : b) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (ascii) return false;
  }
  return LowerCase(a) == LowerCase(b);
}

std::string RemoveSpaces(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    if (c != ' ') out.push_back(c);
  }
  return out;
}

std::string RemoveBlanks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    if (!IsBlank(c)) out.push_back(c);
  }
  return out;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}
bool EndsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}
bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

std::string_view DirectoryPart(std::string_view path) {
  const std::size_t pos = path.find_last_of("\\/");
  return pos == std::string_view::npos ? std::string_view{} : path.substr(0, pos + 1);
}
std::string_view FileNamePart(std::string_view path) {
  const std::size_t pos = path.find_last_of("\\/");
  return pos == std::string_view::npos ? path : path.substr(pos + 1);
}

namespace {

constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;

// Eight bytes with their ASCII capitals lower-cased; bytes outside ASCII stay as they are.
std::uint64_t LowerAsciiLetters(std::uint64_t word) {
  const std::uint64_t low = word & ~kHighBits;
  const std::uint64_t fromA = low + 0x3F3F3F3F3F3F3F3FULL;  // high bit set from 'A' (0x41) on
  const std::uint64_t pastZ = low + 0x2525252525252525ULL;  // high bit set past 'Z' (0x5A)
  const std::uint64_t capitals = fromA & ~pastZ & ~word & kHighBits;
  return word | (capitals >> 2U);  // 0x80 >> 2 is the case bit 0x20
}

// Mixes the text, ASCII capitals lower-cased, eight bytes at a time.
std::size_t MixLowered(std::string_view text) {
  std::uint64_t hash = 1469598103934665603ULL ^ text.size();
  std::size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, text.data() + i, 8);
    hash = (hash ^ LowerAsciiLetters(word)) * 1099511628211ULL;
    hash ^= hash >> 29U;
  }
  if (i < text.size()) {
    std::uint64_t word = 0;
    for (std::size_t k = 0; i + k < text.size(); ++k) {
      word |= static_cast<std::uint64_t>(static_cast<unsigned char>(text[i + k])) << (8U * k);
    }
    hash = (hash ^ LowerAsciiLetters(word)) * 1099511628211ULL;
    hash ^= hash >> 29U;
  }
  return static_cast<std::size_t>(hash);
}

}  // namespace

bool IsAscii(std::string_view text) {
  // 32 bytes at a time, ending at the first block with a high bit set.
  std::size_t i = 0;
  for (; i + 32 <= text.size(); i += 32) {
    std::uint64_t words[4];
    std::memcpy(words, text.data() + i, sizeof words);
    if (((words[0] | words[1] | words[2] | words[3]) & kHighBits) != 0) return false;
  }
  std::uint64_t high = 0;
  for (; i + 8 <= text.size(); i += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, text.data() + i, 8);
    high |= word;
  }
  for (; i < text.size(); ++i) high |= static_cast<unsigned char>(text[i]);
  return (high & kHighBits) == 0;
}

std::size_t LowerHash::operator()(std::string_view text) const {
  // A text outside ASCII (file names, now and then a name) is lower-cased whole first; lower-
  // casing that copy again changes nothing, so both ways hash a text and its capitals alike.
  if (!IsAscii(text)) return MixLowered(LowerCase(text));
  return MixLowered(text);
}

}  // namespace tessalin
