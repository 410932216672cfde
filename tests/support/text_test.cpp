#include "support/text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tessalin {
namespace {

// The name tables find a name in any letter case: texts equal without case must hash alike.
TEST(Text, LowerHashIgnoresLetterCase) {
  const LowerHash hash;
  const struct {
    const char* a;
    const char* b;
  } same[] = {
      {"X", "x"},
      {"#PB_Compiler_Home", "#pb_compiler_home"},
      {"AbCdEfGh", "aBcDeFgH"},                      // one whole block of eight
      {"IncludeFileAndMore", "INCLUDEFILEANDMORE"},  // blocks and a tail
      {"\303\211cole", "\303\251COLE"},              // É and é, outside ASCII
      {"na\xC3\xAFve_\xC3\x89T\xC3\x89", "NA\xC3\x8FVE_\xC3\xA9t\xC3\xA9"},
  };
  for (const auto& pair : same) {
    ASSERT_TRUE(LowerEqual{}(pair.a, pair.b)) << pair.a;
    EXPECT_EQ(hash(pair.a), hash(pair.b)) << pair.a;
  }
  // Every ASCII byte, in a block and in the tail, hashes as its lower-case form.
  for (int c = 1; c < 0x80; ++c) {
    for (const std::size_t at : {std::size_t{3}, std::size_t{9}}) {
      std::string text = "abcdefghijk";
      std::string lower = text;
      text[at] = static_cast<char>(c);
      lower[at] = AsciiLower(static_cast<char>(c));
      EXPECT_EQ(hash(text), hash(lower)) << c << " at " << at;
    }
  }
  // Texts that differ in more than letter case are told apart.
  EXPECT_NE(hash("a"), hash("b"));
  EXPECT_NE(hash("abcdefgh"), hash("abcdefgh1"));
  EXPECT_NE(hash("@"), hash("`"));
  EXPECT_NE(hash("["), hash("{"));
}

// A code point in UTF-8.
std::string Utf8(char32_t c) {
  std::string out;
  AppendUtf8(out, c);
  return out;
}

TEST(Text, LowerCaseFollowsUnicodesSimpleMapping) {
  const struct {
    std::string text;
    std::string lower;
  } cases[] = {
      {"Point_XY", "point_xy"},
      {"ÀÉÞ×Ÿ", "àéþ×ÿ"},                // Latin-1 (× is no letter), Ÿ U+0178 -> ÿ U+00FF
      {"ĀĂĹŁŽ", "āăĺłž"},                // Latin Extended-A pairs
      {"ǄǅǇ", "ǆǆǉ"},                    // a capital digraph and its title-case form
      {"ΆΈΉΊΌΎΏ", "άέήίόύώ"},            // Greek with tonos
      {"ΑΒΓΣ", "αβγσ"},                  // Greek
      {"ЀЖЯ", "ѐжя"},                    // Cyrillic
      {"ԱԲՖ", "աբֆ"},                    // Armenian
      {"\u10A0\u10C5", "\u2D00\u2D25"},  // Georgian Asomtavruli -> Nuskhuri
      {"\u1C90\u1CBF", "\u10D0\u10FF"},  // Georgian Mtavruli -> Mkhedruli
      {"\u10D0", "\u10D0"},              // Mkhedruli has no capitals of its own to lose
      {"\u13A0\u13F0\u13F5", "\uAB70\u13F8\u13FD"},  // Cherokee, both blocks of small letters
      {"\u2C00\uA640\uFF21", "\u2C30\uA641\uFF41"},  // Glagolitic, Cyrillic Ext-B, full width
      {"İ", "i"},                                    // U+0130: two bytes become one
      {"ISTANBUL_İ_ı", "istanbul_i_ı"},              // dotless ı U+0131 is small already
      {"\u212A", "k"},                               // Kelvin sign
      {"\u2126", "ω"},                               // Ohm sign
      {"\u212B", "å"},                               // Angstrom sign
      {"ẞ_ß", "ß_ß"},                                // capital sharp s; ß has no simple capital
      {"\U00010400\U00010427", "\U00010428\U0001044F"},  // Deseret
      {"\U000104B0\U00010C80\U00016E40\U0001E900",
       "\U000104D8\U00010CC0\U00016E60\U0001E922"},  // Osage, Old Hungarian, Medefaidrin, Adlam
      {"\U0001F600 €", "\U0001F600 €"},              // no letters
      // Bytes that are not UTF-8 stay as they are; the characters around them are lower-cased.
      {"A\xC3"
       "B",
       "a\xC3"
       "b"},
      {"\xE2\x82"
       "Ä",
       "\xE2\x82"
       "ä"},
      {"\xF0\x90\x90", "\xF0\x90\x90"},                 // Deseret cut short at the end
      {"\xC0\xAF\xED\xA0\x80\xF4\x90\x80\x80\xFF\x80",  // overlong, surrogate, too large, ...
       "\xC0\xAF\xED\xA0\x80\xF4\x90\x80\x80\xFF\x80"},
      {"\xC3\xC3\x80", "\xC3\xC3\xA0"},  // a lone lead byte before À
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LowerCase(c.text), c.lower) << c.text;
    EXPECT_EQ(LowerCase(c.lower), c.lower) << c.lower;
  }
}

// Every code point lower-cases to one character that lower-cases to itself, and the two are
// equal without case and hash alike.
TEST(Text, EveryCodePointLowerCasesToOneSmallCharacter) {
  const LowerHash hash;
  int changed = 0;
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    if (c == 0xD800) c = 0xE000;  // no surrogates in UTF-8
    const std::string text = Utf8(c);
    const std::string lower = LowerCase(text);
    ASSERT_FALSE(lower.empty()) << std::hex << static_cast<std::uint32_t>(c);
    const Utf8Char decoded = DecodeUtf8(lower, 0);
    ASSERT_TRUE(decoded.valid && decoded.length == lower.size())
        << std::hex << static_cast<std::uint32_t>(c);
    if (decoded.codePoint == c) continue;
    ++changed;
    ASSERT_EQ(LowerCase(lower), lower) << std::hex << static_cast<std::uint32_t>(c);
    ASSERT_TRUE(EqualsIgnoreCase(text, lower)) << std::hex << static_cast<std::uint32_t>(c);
    ASSERT_EQ(hash(text), hash(lower)) << std::hex << static_cast<std::uint32_t>(c);
  }
  // The letters of the cases above and far more: every cased script has its capitals.
  EXPECT_GT(changed, 1000);
}

TEST(Text, DecodeUtf8ReadsOneCharacterOrOneMaximalSubpart) {
  const struct {
    std::string bytes;
    char32_t codePoint;
    std::size_t length;
    bool valid;
  } cases[] = {
      {"A", U'A', 1, true},
      {"\xC3\xA9", 0xE9, 2, true},
      {"\xE2\x82\xAC", 0x20AC, 3, true},
      {"\xF0\x9F\x98\x80", 0x1F600, 4, true},
      {"\xF4\x8F\xBF\xBF", 0x10FFFF, 4, true},
      {"\xEF\xBF\xBD", 0xFFFD, 3, true},
      {"\xE2\x82"
       "A",
       0, 2, false},
      {"\xF0\x9F\x98", 0, 3, false},  // cut short by the end of the text
      {"\xF0\x9F\x98\xC3", 0, 3, false},
      {"\xC0\xAF", 0, 1, false},          // C0 and C1 start only overlong forms
      {"\xE0\x9F\xBF", 0, 1, false},      // overlong
      {"\xF0\x8F\xBF\xBF", 0, 1, false},  // overlong
      {"\xED\xA0\x80", 0, 1, false},      // a surrogate
      {"\xF4\x90\x80\x80", 0, 1, false},  // past U+10FFFF
      {"\xF5\x80", 0, 1, false},
      {"\x80", 0, 1, false},
      {"\xFF", 0, 1, false},
  };
  for (const auto& c : cases) {
    const Utf8Char decoded = DecodeUtf8(c.bytes, 0);
    EXPECT_EQ(decoded.valid, c.valid) << testing::PrintToString(c.bytes);
    EXPECT_EQ(decoded.length, c.length) << testing::PrintToString(c.bytes);
    if (c.valid) {
      EXPECT_EQ(decoded.codePoint, c.codePoint) << testing::PrintToString(c.bytes);
      EXPECT_EQ(Utf8(c.codePoint), c.bytes);
    }
  }
}

// Lower-casing may change the byte length: texts of different lengths can be equal.
TEST(Text, EqualsIgnoreCaseAcrossByteLengths) {
  const LowerHash hash;
  const struct {
    std::string a;
    std::string b;
    bool equal;
  } cases[] = {
      {"İ", "i", true},
      {"İ", "I", true},  // both lower-case to i
      {"İstanbul.pbi", "ISTANBUL.PBI", true},
      {"\u212Aelvin", "KELVIN", true},
      {"\u2126mega", "ωMEGA", true},
      {"ΆΛΦΑ", "άλφα", true},
      {"\U00010400x", "\U00010428X", true},
      {"ẞ", "ß", true},
      {"ı", "i", false},  // the dotless i is a letter of its own
      {"ß", "ss", false},
      {"İ", "i\u0307", false},  // no full (multi-character) mappings
      {"a\xC3", "A\xC3", true},
      {"\xC3", "\xC4", false},
      {"\xC3\xA9", "\xC3", false},
      {"Ά", "Α", false},  // the tonos counts
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EqualsIgnoreCase(c.a, c.b), c.equal) << c.a << " / " << c.b;
    EXPECT_EQ(EqualsIgnoreCase(c.b, c.a), c.equal) << c.b << " / " << c.a;
    EXPECT_EQ(LowerEqual{}(c.a, c.b), c.equal) << c.a << " / " << c.b;
    if (c.equal) {
      EXPECT_EQ(hash(c.a), hash(c.b)) << c.a << " / " << c.b;
    }
  }
}

}  // namespace
}  // namespace tessalin
