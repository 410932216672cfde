#include "lexer/token_stream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "lexer/source_lexer.h"

namespace tessalin {
namespace {

std::unique_ptr<TokenStream> Stream(std::string text) {
  return TokenStream::FromText("test.pb", std::move(text));
}

// The stream keeps most tokens in a compact form and falls back to a wide one for texts that are
// long, far from their neighbours or written later; every token must read back as the lexer
// delivered it.
TEST(TokenStream, EveryTokenReadsBackAsTheLexerDeliveredIt) {
  const std::string longComment = "; " + std::string(70000, 'c');
  const std::string longString = "\"" + std::string(5000, 's') + "\"";
  std::string manyLines;
  for (int i = 0; i < 200; ++i) manyLines += "a(" + std::to_string(i) + ") = b\r\n";
  const std::vector<std::string> texts = {
      "a = b\r\nc",
      "\n\nx\n\n",
      "a\rb\rc d\r\re",                                 // lone CR line ends
      "x = 1 " + longComment + "\ny = 2\nz",            // a group spanning more than 64 KiB
      "s$ = " + longString + " + t$\r\n" + longString,  // texts longer than 4 KiB
      manyLines + longComment + "\r\n" + manyLines,
      "  \t \r\n! mov eax, 1\r\n",
  };
  for (const std::string& text : texts) {
    SourceLexer lexer;
    lexer.LoadText(text);
    auto tokens = TokenStream::FromFileText("t.pb", text);
    ASSERT_NE(tokens, nullptr);
    int index = 0;
    while (lexer.HasMore()) {
      const std::string_view expected = lexer.NextToken();
      ASSERT_LT(index, tokens->Count()) << text.substr(0, 40);
      EXPECT_EQ(tokens->TextOf(index), expected) << "token " << index;
      EXPECT_EQ(tokens->KindOf(index), lexer.LastTokenKind()) << "token " << index;
      EXPECT_EQ(tokens->LineOf(index), lexer.LastTokenLine()) << "token " << index;
      ++index;
    }
    EXPECT_EQ(index, tokens->Count());
  }
}

TEST(TokenStream, RewritesOfShortLongAndSourceTextsReadBack) {
  const std::string text = "a = b + c ; " + std::string(5000, 'x') + "\nd";
  auto tokens = TokenStream::FromFileText("t.pb", text);
  ASSERT_EQ(tokens->Count(), 8);  // a = b + c ; LF d
  const std::string longText(6000, 'L');
  const std::string_view comment = tokens->TextOf(5);
  tokens->SetTextOf(0, longText);        // narrow to wide
  tokens->SetTextOf(5, "short");         // wide to narrow
  tokens->SetTextOf(0, longText + "!");  // wide again, in place
  tokens->SetTextOf(2, comment);         // a far piece of the source
  tokens->SetTextOf(7, tokens->TextOf(4));
  tokens->SetKindOf(0, TokenKind::String);
  EXPECT_EQ(tokens->TextOf(0), longText + "!");
  EXPECT_EQ(tokens->KindOf(0), TokenKind::String);
  EXPECT_EQ(tokens->TextOf(5), "short");
  EXPECT_EQ(tokens->KindOf(5), TokenKind::Comment);
  EXPECT_EQ(tokens->TextOf(2), comment);
  EXPECT_EQ(tokens->TextOf(7), "c");
  EXPECT_EQ(tokens->KindOf(7), TokenKind::Identifier);
  EXPECT_EQ(tokens->TextOf(6), "\n");
  EXPECT_EQ(tokens->LineOf(7), 2);
}

TEST(TokenStream, TheReaderReadsWhatTheAbsoluteReadsRead) {
  std::string text;
  for (int i = 0; i < 300; ++i)
    text += "v" + std::to_string(i) + " = \"" + std::string(static_cast<std::size_t>(i) * 20, 's') +
            "\"\n";
  for (int i = 0; i < 300; ++i) text += "a" + std::to_string(i) + " = b\n";  // short lines last
  auto tokens = TokenStream::FromFileText("t.pb", text);
  // Rewrites of every sort: to the arena, long, empty, and to another piece of the source.
  for (int i = 0; i < tokens->Count(); i += 7) tokens->SetTextOf(i, "w" + std::to_string(i));
  for (int i = 3; i < tokens->Count(); i += 11) tokens->SetTextOf(i, std::string(5000, 'L'));
  for (int i = 5; i < tokens->Count(); i += 13) tokens->SetTextOf(i, "");
  tokens->SetTextOf(1, tokens->TextOf(tokens->Count() - 2));
  TokenStream::Reader reader(*tokens);
  for (int i = 0; i < tokens->Count() + 3; ++i) {
    std::string_view read;
    const TokenKind kind = reader.Next(read);
    EXPECT_EQ(read, tokens->TextOf(i)) << i;
    EXPECT_EQ(kind, tokens->KindOf(i)) << i;
  }
}

TEST(TokenStream, OnlyWholeLargePagesOfSlotsAreOfferedForAdvice) {
  std::vector<std::pair<void*, std::size_t>> offered;
  auto record = [&offered](void* data, std::size_t size) { offered.emplace_back(data, size); };
  auto small = TokenStream::FromFileText("small.pb", "a = 1\r\nb = 2\r\n", record);
  EXPECT_TRUE(offered.empty());

  std::string large;
  while (large.size() < 3 * 1024 * 1024) large += "x = y + 1\r\n";
  auto tokens = TokenStream::FromFileText("large.pb", large, record);
  ASSERT_EQ(tokens->Count(), 1715855);  // 285,976 lines of 5 tokens and a line end between them
  ASSERT_EQ(offered.size(), 4U);        // 2^19 slots of 4 bytes in each chunk
  for (const auto& [data, size] : offered) {
    EXPECT_EQ(size, std::size_t{2} << 20);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(data) % (std::uintptr_t{2} << 20), 0U);
  }
  EXPECT_EQ(tokens->TextOf(tokens->Count() - 1), "1");
}

TEST(TokenStream, PassOverShowsOnlyNamesAndTwoCharacterOperators) {
  // 0:a 1:= 2:1 3:+ 4:b 5:-> 6:c 7:LF 8:"s" 9:<> 10:d 11:; e
  auto tokens = Stream("a = 1 + b -> c\n\"s\" <> d ; e");
  // A long text is kept wide: shown whatever its length says.
  ASSERT_TRUE(tokens->SetTextOf(3, std::string(5000, '+')));
  std::vector<std::string> shown;
  auto record = [&shown](TokenKind, std::string_view text) {
    shown.emplace_back(text.size() > 8 ? "long" : std::string(text));
    return true;
  };
  tokens->PassOver(record);
  EXPECT_EQ(tokens->GetIndex(), tokens->Count());
  EXPECT_EQ(shown, (std::vector<std::string>{"a", "long", "b", "->", "c", "<>", "d"}));

  // The walk stops at the first token shown that is not quiet, and goes on from there.
  tokens->First();
  auto untilArrow = [](TokenKind, std::string_view text) { return text != "->"; };
  tokens->PassOver(untilArrow);
  EXPECT_EQ(tokens->GetIndex(), 5);
  tokens->PassOver(untilArrow);
  EXPECT_EQ(tokens->GetIndex(), 5);
  tokens->Next();
  tokens->PassOver(untilArrow);
  EXPECT_EQ(tokens->GetIndex(), tokens->Count());

  // A token rewritten into a name or an arrow is shown as it stands now.
  tokens->First();
  ASSERT_TRUE(tokens->SetTextOf(1, "->"));
  ASSERT_TRUE(tokens->SetKindOf(2, TokenKind::Identifier));
  shown.clear();
  tokens->PassOver(record);
  EXPECT_EQ(shown, (std::vector<std::string>{"a", "->", "1", "long", "b", "->", "c", "<>", "d"}));
}

TEST(TokenStream, ChunksHandedOnTakeTheirTokensOutOfTheStream) {
  std::string text;
  while (text.size() < 3 * 1024 * 1024) text += "x = y + 1\r\n";
  auto tokens = TokenStream::FromFileText("t.pb", text);
  constexpr int kChunk = 1 << 19;
  ASSERT_GT(tokens->Count(), 3 * kChunk);
  std::vector<TokenStream::Chunk> spare;
  tokens->ReleaseChunksBefore(kChunk - 1, spare);  // no whole chunk lies before it
  EXPECT_TRUE(spare.empty());
  EXPECT_EQ(tokens->TextOf(0), "x");

  tokens->ReleaseChunksBefore(2 * kChunk + 5, spare);
  ASSERT_EQ(spare.size(), 2U);
  EXPECT_NE(spare[0].get(), nullptr);
  for (const int index : {0, kChunk, 2 * kChunk - 1}) {
    EXPECT_EQ(tokens->TextOf(index), "") << index;
    EXPECT_EQ(tokens->KindOf(index), TokenKind::Operator) << index;
    EXPECT_EQ(tokens->LineOf(index), 0) << index;
  }
  EXPECT_EQ(tokens->GetIndex(), 2 * kChunk);  // the cursor was moved off them
  EXPECT_FALSE(tokens->SetIndex(5));
  EXPECT_NE(tokens->TextOf(2 * kChunk), "");
  // A reader begun now finds nothing to read; the walk does not step into them either.
  TokenStream::Reader reader(*tokens);
  std::string_view read = "unread";
  EXPECT_EQ(reader.Next(read), TokenKind::Operator);
  EXPECT_EQ(read, "");
  tokens->First();
  tokens->PassOver([](TokenKind, std::string_view) { return true; });
  EXPECT_EQ(tokens->GetIndex(), 0);
  // The spare chunks are whole and writable.
  auto* bytes = reinterpret_cast<char*>(spare[1].get());
  bytes[0] = 'a';
  bytes[TokenStream::kChunkBytes - 1] = 'z';
  EXPECT_EQ(bytes[TokenStream::kChunkBytes - 1], 'z');

  // A small stream has no whole chunk to give.
  auto small = TokenStream::FromFileText("s.pb", "a = 1\r\n");
  std::vector<TokenStream::Chunk> none;
  small->ReleaseChunksBefore(small->Count(), none);
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(small->TextOf(0), "a");
}

TEST(TokenStream, OffsetsOutsideTheStreamReadAsEmptyOperator) {
  auto tokens = Stream("a = b\nc");
  ASSERT_EQ(tokens->Count(), 5);  // a = b LF c
  EXPECT_EQ(tokens->KindAt(10), TokenKind::Operator);
  EXPECT_EQ(tokens->TextAt(-1), "");
  EXPECT_EQ(tokens->LineAt(-1), 0);
  EXPECT_FALSE(tokens->SetTextAt(-1, "x"));
  EXPECT_FALSE(tokens->SetKindAt(5, TokenKind::String));
  EXPECT_EQ(tokens->TextOf(5), "");
  EXPECT_EQ(tokens->KindOf(3), TokenKind::LineEnd);
  EXPECT_EQ(tokens->TextOf(3), "\n");
}

TEST(TokenStream, StatementTextLeavesOutTheComment) {
  auto tokens = Stream("a = b ; note\nc");
  ASSERT_TRUE(tokens->SetIndex(2));
  EXPECT_EQ(tokens->StatementText(), "a = b ");
  ASSERT_TRUE(tokens->SetIndex(tokens->Count() - 1));
  EXPECT_EQ(tokens->StatementText(), "c ");
}

TEST(TokenStream, StatementTextOnALineEndAndSkipLine) {
  auto tokens = Stream("a\nb\nc");  // a LF b LF c
  ASSERT_TRUE(tokens->SetIndex(1));
  EXPECT_EQ(tokens->StatementText(), "a ");
  EXPECT_TRUE(tokens->SkipLine());
  EXPECT_EQ(tokens->Text(), "c");
  EXPECT_FALSE(tokens->SkipLine());  // nothing after c: the cursor stays
  EXPECT_EQ(tokens->Text(), "c");
}

TEST(TokenStream, SetIndexAcceptsOnlyExistingTokens) {
  auto tokens = Stream("a b");
  EXPECT_FALSE(tokens->SetIndex(tokens->Count()));
  EXPECT_TRUE(tokens->SetIndex(tokens->Count() - 1));
  EXPECT_FALSE(tokens->SetIndex(-1));
}

TEST(TokenStream, RewrittenTextsStayValidAndKeepTheirKind) {
  auto tokens = Stream("x = 1");
  const std::string_view before = tokens->TextAt(0);
  tokens->SetText("Interface");
  tokens->SetTextAt(2, "");
  for (int i = 0; i < 100000; ++i) tokens->SetTextAt(1, "filler text that fills arena blocks");
  EXPECT_EQ(before, "x");
  EXPECT_EQ(tokens->Text(), "Interface");
  EXPECT_EQ(tokens->Kind(), TokenKind::Identifier);
  EXPECT_EQ(tokens->TextAt(2), "");
  EXPECT_EQ(tokens->KindAt(2), TokenKind::Number);
}

TEST(TokenStream, EmptyFileGivesAnEmptyStream) {
  auto tokens = TokenStream::FromFileText("empty.pb", "");
  EXPECT_EQ(tokens->Count(), 0);
  EXPECT_EQ(tokens->Kind(), TokenKind::Operator);
  EXPECT_EQ(tokens->Text(), "");
}

TEST(TokenStream, StatementTextTakesTheWholeLineBeforeItsComment) {
  auto tokens = Stream("If a : b ; note\nc");  // If a : b ; LF c
  ASSERT_TRUE(tokens->SetIndex(3));
  EXPECT_EQ(tokens->StatementText(), "If a : b ");  // ":" separates nothing here
  ASSERT_TRUE(tokens->SetIndex(4));                 // on the comment itself
  EXPECT_EQ(tokens->StatementText(), "If a : b ");
  EXPECT_EQ(tokens->StatementTextAt(0), "If a : b ");
  EXPECT_EQ(Stream("; only")->StatementTextAt(0), "");
}

TEST(TokenStream, CursorWalkedOutsideTheStreamReadsTheEmptyToken) {
  auto tokens = Stream("a\nb");
  tokens->Previous();
  EXPECT_EQ(tokens->GetIndex(), -1);
  EXPECT_EQ(tokens->Text(), "");
  EXPECT_EQ(tokens->Kind(), TokenKind::Operator);
  EXPECT_EQ(tokens->Line(), 0);
  EXPECT_EQ(tokens->TextAt(1), "a");
  tokens->SetText("x");  // changes nothing
  tokens->First();
  EXPECT_EQ(tokens->Text(), "a");
  for (int i = 0; i < 5; ++i) tokens->Next();
  EXPECT_EQ(tokens->GetIndex(), 5);
  EXPECT_EQ(tokens->Text(), "");
  EXPECT_EQ(tokens->LineAt(-3), 2);
  EXPECT_EQ(tokens->TextAt(-4), "\n");
  EXPECT_EQ(tokens->KindAt(-4), TokenKind::LineEnd);
}

}  // namespace
}  // namespace tessalin
