#include "support/text.h"

#include <cstdint>
#include <cstring>

namespace tessalin {
namespace {

// Decodes one UTF-8 sequence at `i`; malformed bytes come back one at a time as themselves.
char32_t DecodeAt(std::string_view text, std::size_t& i) {
  const auto b0 = static_cast<unsigned char>(text[i]);
  auto continuation = [&](std::size_t k) -> int {
    if (i + k >= text.size()) return -1;
    const auto b = static_cast<unsigned char>(text[i + k]);
    return (b & 0xC0U) == 0x80U ? static_cast<int>(b & 0x3FU) : -1;
  };
  if (b0 >= 0xC2 && b0 < 0xE0) {
    const int c1 = continuation(1);
    if (c1 >= 0) {
      i += 2;
      return (static_cast<char32_t>(b0 & 0x1FU) << 6) | static_cast<char32_t>(c1);
    }
  } else if (b0 >= 0xE0 && b0 < 0xF0) {
    const int c1 = continuation(1);
    const int c2 = continuation(2);
    if (c1 >= 0 && c2 >= 0) {
      i += 3;
      return (static_cast<char32_t>(b0 & 0x0FU) << 12) | (static_cast<char32_t>(c1) << 6) |
             static_cast<char32_t>(c2);
    }
  }
  ++i;
  return 0x110000;  // not a code point we map: copied byte-wise by the caller
}

char32_t LowerCodePoint(char32_t c) {
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;  // Latin-1 capitals
  if (c >= 0x100 && c <= 0x17F) {                            // Latin Extended-A pairs
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c % 2 == 1) ? c + 1 : c;
    if (c == 0x130 || c == 0x131 || c == 0x138 || c == 0x149) return c;
    if (c == 0x178) return 0xFF;
    return (c % 2 == 0) ? c + 1 : c;
  }
  if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 0x20;  // Greek capitals
  if (c >= 0x410 && c <= 0x42F) return c + 0x20;                // Cyrillic capitals
  if (c >= 0x400 && c <= 0x40F) return c + 0x50;
  return c;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0U | (c >> 6)));
    out.push_back(static_cast<char>(0x80U | (c & 0x3FU)));
  } else {
    out.push_back(static_cast<char>(0xE0U | (c >> 12)));
    out.push_back(static_cast<char>(0x80U | ((c >> 6) & 0x3FU)));
    out.push_back(static_cast<char>(0x80U | (c & 0x3FU)));
  }
}

}  // namespace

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
    const std::size_t start = i;
    const char32_t c = DecodeAt(text, i);
    if (c == 0x110000) {
      out.append(text.substr(start, i - start));
    } else {
      AppendUtf8(out, LowerCodePoint(c));
    }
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
