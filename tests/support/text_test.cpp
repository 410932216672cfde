#include "support/text.h"

#include <gtest/gtest.h>

#include <string>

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

}  // namespace
}  // namespace tessalin
