#include "platform/encoding.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "platform/platform.h"
#include "support/text.h"

namespace tessalin {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

constexpr std::array<char16_t, 32> kWindows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

bool StartsWithBytes(std::string_view bytes, std::initializer_list<unsigned char> mark) {
  if (bytes.size() < mark.size()) return false;
  std::size_t i = 0;
  for (const unsigned char b : mark) {
    if (static_cast<unsigned char>(bytes[i++]) != b) return false;
  }
  return true;
}

}  // namespace

bool IsValidUtf8(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    // Source text is nearly all ASCII: 32 bytes, then eight, at a time while no high bit is set.
    while (i + 32 <= bytes.size()) {
      std::uint64_t words[4];
      std::memcpy(words, bytes.data() + i, sizeof words);
      if (((words[0] | words[1] | words[2] | words[3]) & 0x8080808080808080ULL) != 0) break;
      i += 32;
    }
    if (i + 8 <= bytes.size()) {
      std::uint64_t word = 0;
      std::memcpy(&word, bytes.data() + i, 8);
      if ((word & 0x8080808080808080ULL) == 0) {
        i += 8;
        continue;
      }
    }
    if (static_cast<unsigned char>(bytes[i]) < 0x80) {
      ++i;
      continue;
    }
    const Utf8Char c = DecodeUtf8(bytes, i);
    if (!c.valid) return false;
    i += c.length;
  }
  return true;
}

std::string RepairUtf8(std::string bytes) {
  if (IsValidUtf8(bytes)) return bytes;
  std::string out;
  out.reserve(bytes.size() + 16);
  std::size_t i = 0;
  while (i < bytes.size()) {
    // One U+FFFD for each maximal subpart of a broken sequence, as Unicode recommends: E2 82
    // before "A" is one, C0 AF two (C0 never starts a sequence), ED A0 80 (a surrogate) three.
    const Utf8Char c = DecodeUtf8(bytes, i);
    if (c.valid) {
      out.append(bytes, i, c.length);
    } else {
      AppendUtf8(out, kReplacement);
    }
    i += c.length;
  }
  return out;
}

std::string Utf8FromUtf16Le(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  std::size_t i = 0;
  auto unit = [&](std::size_t at) -> char32_t {
    return static_cast<char32_t>(static_cast<unsigned char>(bytes[at])) |
           (static_cast<char32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8U);
  };
  while (i + 1 < bytes.size()) {
    const char32_t u = unit(i);
    i += 2;
    if (u >= 0xD800 && u <= 0xDBFF) {
      if (i + 1 < bytes.size()) {
        const char32_t low = unit(i);
        if (low >= 0xDC00 && low <= 0xDFFF) {
          i += 2;
          AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10U) + (low - 0xDC00));
          continue;
        }
      }
      AppendUtf8(out, kReplacement);
    } else if (u >= 0xDC00 && u <= 0xDFFF) {
      AppendUtf8(out, kReplacement);
    } else {
      AppendUtf8(out, u);
    }
  }
  if (i < bytes.size()) AppendUtf8(out, kReplacement);  // an odd byte at the end
  return out;
}

std::string Utf8FromWindows1252(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 8);
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x80) {
      out.push_back(c);
    } else if (b < 0xA0) {
      AppendUtf8(out, kWindows1252High[b - 0x80U]);
    } else {
      AppendUtf8(out, b);
    }
  }
  return out;
}

std::optional<std::string> DecodeSourceBytes(std::string bytes, Platform& platform) {
  // The four-byte marks first: FF FE 00 00 is UTF-32, not UTF-16 with a NUL.
  if (StartsWithBytes(bytes, {0xFF, 0xFE, 0x00, 0x00}) ||
      StartsWithBytes(bytes, {0x00, 0x00, 0xFE, 0xFF})) {
    return std::nullopt;
  }
  std::string text;
  if (StartsWithBytes(bytes, {0xEF, 0xBB, 0xBF})) {
    bytes.erase(0, 3);
    text = RepairUtf8(std::move(bytes));
  } else if (StartsWithBytes(bytes, {0xFE, 0xFF})) {
    return std::nullopt;
  } else if (StartsWithBytes(bytes, {0xFF, 0xFE})) {
    text = Utf8FromUtf16Le(std::string_view(bytes).substr(2));
  } else {
    text = platform.DecodeCodePage(std::move(bytes));
  }
  // A NUL character never stands in PureBasic source: such a file is not text.
  if (text.find('\0') != std::string::npos) return std::nullopt;
  return text;
}

}  // namespace tessalin
