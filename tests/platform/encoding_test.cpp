#include "platform/encoding.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "lexer/token_stream.h"
#include "platform/posix/posix_platform.h"
#include "platform/recording/recording_platform.h"

namespace tessalin {
namespace {

using namespace std::string_literals;

// UTF-16 little-endian bytes of a text given as code points.
std::string Utf16Le(const std::u32string& text) {
  std::string out;
  auto unit = [&](char32_t u) {
    out.push_back(static_cast<char>(u & 0xFFU));
    out.push_back(static_cast<char>((u >> 8U) & 0xFFU));
  };
  for (const char32_t c : text) {
    if (c >= 0x10000) {
      unit(0xD800 + ((c - 0x10000) >> 10U));
      unit(0xDC00 + ((c - 0x10000) & 0x3FFU));
    } else {
      unit(c);
    }
  }
  return out;
}

std::string Tokens(const std::string& text) {
  auto stream = TokenStream::FromFileText("t.pb", text);
  std::string out;
  for (int i = 0; i < stream->Count(); ++i) {
    out += std::string(stream->TextOf(i)) + "|" +
           std::to_string(static_cast<int>(stream->KindOf(i))) + "|" +
           std::to_string(stream->LineOf(i)) + " ";
  }
  return out;
}

const std::string kMark8 = "\xEF\xBB\xBF";
const std::string kMark16 = "\xFF\xFE";

TEST(Encoding, Utf8AndUtf16WithMarksGiveTheSameTokens) {
  RecordingPlatform platform;
  const std::u32string source =
      U"Procedure Grüße(a.s)\r\n  Debug \"€ \U0001F600\" ; é\r\nEndProcedure";
  const std::string utf8 =
      "Procedure Grüße(a.s)\r\n  Debug \"€ \xF0\x9F\x98\x80\" ; é\r\nEndProcedure";
  const auto fromUtf8 = DecodeSourceBytes(kMark8 + utf8, platform);
  const auto fromUtf16 = DecodeSourceBytes(kMark16 + Utf16Le(source), platform);
  ASSERT_TRUE(fromUtf8.has_value());
  ASSERT_TRUE(fromUtf16.has_value());
  EXPECT_EQ(*fromUtf8, utf8);  // the mark is not part of the text
  EXPECT_EQ(*fromUtf16, utf8);
  EXPECT_EQ(Tokens(*fromUtf8), Tokens(*fromUtf16));
  EXPECT_EQ(Tokens(*fromUtf8),
            "Procedure|1|1 Gr|1|1 ü|0|1 ß|0|1 e|1|1 (|0|1 a|1|1 .|0|1 s|1|1 )|0|1 \n|5|1 "
            "Debug|1|2 \"€ \xF0\x9F\x98\x80\"|3|2 ; é|4|2 \n|5|2 EndProcedure|1|3 ");
}

TEST(Encoding, RefusedMarks) {
  RecordingPlatform platform;
  const std::vector<std::string> refused = {
      "\xFE\xFF\x00\x61"s,                  // UTF-16 big-endian
      "\xFF\xFE\x00\x00\x61\x00\x00\x00"s,  // UTF-32 little-endian, not UTF-16 with a NUL
      "\xFF\xFE\x00\x00"s,                  // the UTF-32 mark alone
      "\x00\x00\xFE\xFF\x00\x00\x00\x61"s,  // UTF-32 big-endian
  };
  for (const std::string& bytes : refused) {
    EXPECT_FALSE(DecodeSourceBytes(bytes, platform).has_value()) << testing::PrintToString(bytes);
  }
}

TEST(Encoding, FileHoldingANulIsNotText) {
  RecordingPlatform platform;
  EXPECT_FALSE(DecodeSourceBytes("a\0b"s, platform).has_value());
  EXPECT_FALSE(DecodeSourceBytes(kMark8 + "a\0b"s, platform).has_value());
  EXPECT_FALSE(DecodeSourceBytes(kMark16 + "a\0\0\0"s, platform).has_value());
  // An ELF header, as a binary picked by mistake would start.
  EXPECT_FALSE(DecodeSourceBytes("\x7F"
                                 "ELF\x02\x01\x01\x00\x00\x00"s,
                                 platform)
                   .has_value());
}

TEST(Encoding, InvalidBytesAfterAMarkBecomeReplacementCharacters) {
  RecordingPlatform platform;
  struct Case {
    std::string bytes;
    std::string text;
  };
  const std::vector<Case> cases = {
      {kMark8 + "a\xFF"
                "b",
       "a\xEF\xBF\xBD"
       "b"},
      {kMark8 + "\xE2\x82"
                "A",
       "\xEF\xBF\xBD"
       "A"},
      {kMark8 + "\xC3\xA9", "\xC3\xA9"},
      {kMark16 + "a\x00\x00\xD8"
                 "b\x00"s,
       "a\xEF\xBF\xBD"
       "b"},                                      // a lone high surrogate
      {kMark16 + "\x00\xDC"s, "\xEF\xBF\xBD"},    // a lone low surrogate
      {kMark16 + "a\x00\x62"s, "a\xEF\xBF\xBD"},  // an odd byte at the end
      {kMark16 + "\x3D\xD8\x00\xDE"s, "\xF0\x9F\x98\x80"},
  };
  for (const Case& c : cases) {
    const auto text = DecodeSourceBytes(c.bytes, platform);
    ASSERT_TRUE(text.has_value()) << testing::PrintToString(c.bytes);
    EXPECT_EQ(*text, c.text) << testing::PrintToString(c.bytes);
  }
}

// One U+FFFD for each maximal subpart of a broken sequence: the longest start of a valid
// sequence, or else one byte.
TEST(Encoding, RepairGivesOneReplacementForEachMaximalSubpart) {
  const std::string r = "\xEF\xBF\xBD";  // U+FFFD
  struct Case {
    std::string bytes;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"\xE2\x82"
       "A",
       r + "A"},                                 // cut short by an ASCII byte
      {"x\xF0\x9F\x98", "x" + r},                // cut short by the end
      {"\xF0\x9F\x98\xC3\xA9", r + "\xC3\xA9"},  // cut short by the next character
      {"\xC0\xAF", r + r},                       // C0 never starts a sequence
      {"\xE0\x80\xAF", r + r + r},               // overlong: E0 needs A0..BF next
      {"\xF0\x80\x80\x80", r + r + r + r},       // overlong: F0 needs 90..BF next
      {"\xED\xA0\x80", r + r + r},               // a surrogate
      {"\xF4\x90\x80\x80", r + r + r + r},       // past U+10FFFF
      {"\xF5\x80\xFF", r + r + r},               // bytes that start nothing
      {"a\x80"
       "b",
       "a" + r + "b"},  // a lone continuation byte
      {"\x80\xBF", r + r},
      {"\xF1\x80\x80\xF1\x80\x80\x80", r + "\xF1\x80\x80\x80"},
      // Unicode's own example: 61 F1 80 80 E1 80 C2 62 80 63 80 BF 64.
      {"a\xF1\x80\x80\xE1\x80\xC2"
       "b\x80"
       "c\x80\xBF"
       "d",
       "a" + r + r + r + "b" + r + "c" + r + r + "d"},
      // Valid text comes back as it is, four-byte sequences and U+FFFD itself included.
      {"\xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF " + r, "\xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF " + r},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RepairUtf8(c.bytes), c.text) << testing::PrintToString(c.bytes);
    EXPECT_EQ(IsValidUtf8(c.bytes), c.bytes == c.text) << testing::PrintToString(c.bytes);
  }
}

TEST(Encoding, EmptyFilesAndMarksAlone) {
  RecordingPlatform platform;
  for (const std::string& bytes : {""s, kMark8, kMark16}) {
    const auto text = DecodeSourceBytes(bytes, platform);
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, "");
  }
}

TEST(Encoding, WithoutMarkTheCodePageDecides) {
  // The recording double stands for Windows with the Western code page.
  RecordingPlatform windows;
  EXPECT_EQ(DecodeSourceBytes("caf\xE9 \x80 \x9F", windows), "caf\xC3\xA9 \xE2\x82\xAC \xC5\xB8");
  EXPECT_EQ(DecodeSourceBytes("caf\xC3\xA9", windows), "caf\xC3\x83\xC2\xA9");

  // POSIX: UTF-8 when the bytes are valid UTF-8, otherwise Windows-1252.
  PosixPlatform posix;
  EXPECT_EQ(DecodeSourceBytes("caf\xC3\xA9", posix), "caf\xC3\xA9");
  EXPECT_EQ(DecodeSourceBytes("caf\xE9 \x80", posix), "caf\xC3\xA9 \xE2\x82\xAC");
  // One invalid byte makes the whole file Windows-1252, valid sequences included.
  EXPECT_EQ(DecodeSourceBytes("\xC3\xA9\xE9", posix), "\xC3\x83\xC2\xA9\xC3\xA9");
  // Long ASCII runs are scanned in blocks: a byte outside ASCII is found in any of them and
  // in the tail after the last whole block.
  const std::string ascii(70, 'a');
  for (const std::size_t at : {std::size_t{0}, std::size_t{31}, std::size_t{40}, std::size_t{69}}) {
    std::string valid = ascii;
    valid.replace(at, 1, "\xC3\xA9");
    EXPECT_EQ(DecodeSourceBytes(valid, posix), valid) << at;
    std::string invalid = ascii;
    invalid[at] = '\xE9';
    std::string expected = ascii;
    expected.replace(at, 1, "\xC3\xA9");
    EXPECT_EQ(DecodeSourceBytes(invalid, posix), expected) << at;
  }
  // The undefined places of Windows-1252 keep their code points.
  EXPECT_EQ(Utf8FromWindows1252("\x81\x8D\x8F\x90\x9D"),
            "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D");
}

}  // namespace
}  // namespace tessalin
