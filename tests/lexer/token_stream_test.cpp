#include "lexer/token_stream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "lexer/line_lexer.h"

namespace tessalin {
namespace {

std::unique_ptr<TokenStream> Stream(std::string text) {
  return StreamOfText("test.pb", std::move(text));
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
    LineLexer lexer;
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
      EXPECT_EQ(tokens->WordOf(index), WordOf(expected)) << "token " << index;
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

TEST(TokenStream, TokensGivenTheSameTextKeepTheirOwnWhenOneIsRewrittenAgain) {
  auto tokens = Stream("a b c d e f");
  const std::string longText(5000, 'L');
  tokens->SetTextOf(0, "*this\\");
  tokens->SetTextOf(1, "*this\\");
  tokens->SetTextOf(2, longText);
  tokens->SetTextOf(3, longText);
  tokens->SetTextOf(4, "Point", kClosesBlock);
  tokens->SetTextOf(5, "Point");
  tokens->SetTextOf(0, "x");
  tokens->SetTextOf(2, longText + "!");  // wide again
  EXPECT_EQ(tokens->TextOf(0), "x");
  EXPECT_EQ(tokens->TextOf(1), "*this\\");
  EXPECT_EQ(tokens->WordOf(1), Word::StarThisPath);
  EXPECT_EQ(tokens->TextOf(2), longText + "!");
  EXPECT_EQ(tokens->TextOf(3), longText);
  // The same text with and without a step's mark: each token keeps what it was given.
  EXPECT_EQ(tokens->TextOf(4), "Point");
  EXPECT_EQ(tokens->WordOf(4), Word::Marked);
  EXPECT_EQ(tokens->MarksOf(4), kClosesBlock);
  EXPECT_EQ(tokens->TextOf(5), "Point");
  EXPECT_EQ(tokens->WordOf(5), Word::Name);
  EXPECT_EQ(tokens->MarksOf(5), 0);
  // An empty text with a mark keeps the mark; an empty view of nothing is an emptied token.
  tokens->SetTextOf(5, "", kHeaderEnd);
  EXPECT_EQ(tokens->TextOf(5), "");
  EXPECT_EQ(tokens->MarksOf(5), kHeaderEnd);
  auto fresh = Stream("a b");
  fresh->SetTextOf(0, std::string_view());
  EXPECT_EQ(fresh->TextOf(0), "");
  EXPECT_EQ(fresh->WordOf(0), Word::Name);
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
    Word word = Word::Marked;
    const TokenKind kind = reader.Next(read, word);
    EXPECT_EQ(read, tokens->TextOf(i)) << i;
    EXPECT_EQ(kind, tokens->KindOf(i)) << i;
    EXPECT_EQ(word, tokens->WordOf(i)) << i;
  }
}

TEST(TokenStream, EveryTokenCarriesTheWordOfItsTextAndARewriteDecidesItAgain) {
  // 0:Class 1:Point 2:; note 3:LF 4:#C 5:= 6:"EndStructure : " 7:LF 8:*This 9:-> 10:x 11:'(*this.s'
  auto tokens =
      StreamOfText("t.pb", "Class Point ; note\n#C = \"EndStructure : \"\n*This -> x '(*this.s'");
  const std::vector<Word> words = {Word::Class,        Word::Name,  Word::None,   Word::None,
                                   Word::ConstantName, Word::None,  Word::Marked, Word::None,
                                   Word::StarThis,     Word::Arrow, Word::Name,   Word::Marked};
  ASSERT_EQ(tokens->Count(), static_cast<int>(words.size()));
  for (std::size_t i = 0; i < words.size(); ++i) {
    EXPECT_EQ(tokens->WordOf(static_cast<std::int64_t>(i)), words[i]) << i;
  }
  EXPECT_EQ(tokens->MarksOf(6), kClosesBlock);
  EXPECT_EQ(tokens->MarksOf(11), kMethodParen);
  EXPECT_EQ(tokens->MarksOf(0), 0);

  ASSERT_TRUE(tokens->SetTextOf(0, "Interface"));
  EXPECT_EQ(tokens->WordOf(0), Word::Interface);
  ASSERT_TRUE(tokens->SetTextOf(6, "\"x\""));  // a marked text rewritten loses its marks
  EXPECT_EQ(tokens->WordOf(6), Word::None);
  ASSERT_TRUE(tokens->SetTextOf(2, ""));  // an emptied token counts as a name
  EXPECT_EQ(tokens->WordOf(2), Word::Name);
  EXPECT_EQ(tokens->MarksOf(6), 0);
  ASSERT_TRUE(tokens->SetTextOf(1, "Point", kClosesBlock));  // a step's own mark
  EXPECT_EQ(tokens->WordOf(1), Word::Marked);
  EXPECT_EQ(tokens->MarksOf(1), kClosesBlock);
  ASSERT_TRUE(tokens->SetTextOf(10, "*this\\"));
  EXPECT_EQ(tokens->WordOf(10), Word::StarThisPath);
  EXPECT_EQ(tokens->WordOf(-1), Word::None);
  EXPECT_EQ(tokens->WordOf(tokens->Count()), Word::None);
}

std::vector<std::pair<void*, std::size_t>> offered;
void RecordAdvice(void* data, std::size_t size) {
  offered.emplace_back(data, size);
}

TEST(TokenStream, LargeBuffersAreOfferedForAdviceAndSlotsInWholeLargePages) {
  offered.clear();
  auto small = TokenStream::FromFileText("small.pb", "a = 1\r\nb = 2\r\n", &RecordAdvice);
  EXPECT_TRUE(offered.empty());

  std::string large;
  while (large.size() < 3 * 1024 * 1024) large += "x = y + 1\r\n";
  auto tokens = TokenStream::FromFileText("large.pb", large, &RecordAdvice);
  ASSERT_EQ(tokens->Count(), 1715855);  // 285,976 lines of 5 tokens and a line end between them
  // Four chunks of 2^19 slots of 4 bytes, and the line groups of the tokens, three chunks' in a
  // page: each one large page on a large-page boundary.
  ASSERT_EQ(offered.size(), 6U);
  for (std::size_t i = 0; i < offered.size(); ++i) {
    const auto [data, size] = offered[i];
    EXPECT_EQ(size, kLargePageSize);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(data) % kLargePageSize, 0U);
  }
  EXPECT_EQ(tokens->TextOf(tokens->Count() - 1), "1");
}

TEST(TokenStream, PassOverShowsEveryTokenFromTheCursorUntilOneIsNotQuiet) {
  // 0:a 1:= 2:1 3:+ 4:b 5:-> 6:c 7:LF 8:"s" 9:<> 10:d 11:; e
  auto tokens = Stream("a = 1 + b -> c\n\"s\" <> d ; e");
  std::vector<std::string> shown;
  auto record = [&](Word word, const auto& text) {
    const auto index = static_cast<std::int64_t>(shown.size());
    EXPECT_EQ(word, tokens->WordOf(index));
    EXPECT_EQ(text(), tokens->TextOf(index));
    shown.emplace_back(text());
    return true;
  };
  tokens->PassOver(record);
  EXPECT_EQ(tokens->GetIndex(), tokens->Count());
  EXPECT_EQ(shown, (std::vector<std::string>{"a", "=", "1", "+", "b", "->", "c", "\n", "\"s\"",
                                             "<>", "d", "; e"}));

  // The walk stops at the first token that is not quiet, and goes on from there.
  tokens->First();
  auto untilArrow = [](Word word, const auto&) { return word != Word::Arrow; };
  tokens->PassOver(untilArrow);
  EXPECT_EQ(tokens->GetIndex(), 5);
  tokens->PassOver(untilArrow);
  EXPECT_EQ(tokens->GetIndex(), 5);
  tokens->Next();
  tokens->PassOver(untilArrow);
  EXPECT_EQ(tokens->GetIndex(), tokens->Count());

  // A token rewritten into an arrow is shown as it stands now.
  tokens->First();
  ASSERT_TRUE(tokens->SetTextOf(1, "->"));
  tokens->PassOver(untilArrow);
  EXPECT_EQ(tokens->GetIndex(), 1);
}

TEST(TokenStream, ChunksHandedOnTakeTheirTokensOutOfTheStream) {
  std::string text;
  while (text.size() < 3 * 1024 * 1024) text += "x = y + 1\r\n";
  auto tokens = TokenStream::FromFileText("t.pb", text);
  constexpr int kChunk = 1 << 19;
  ASSERT_GT(tokens->Count(), 3 * kChunk);
  static_assert(kChunk == TokenStream::kTokensPerBuffer);
  // No whole buffer lies before it; the tokens before it are gone all the same.
  std::vector<ByteBuffer> spare = tokens->TakeBuffersBefore(kChunk - 1);
  EXPECT_TRUE(spare.empty());
  EXPECT_EQ(tokens->TextOf(kChunk - 2), "");
  EXPECT_EQ(tokens->TextOf(kChunk - 1), "=");  // x = y + 1 LF, from token 0

  spare = tokens->TakeBuffersBefore(2 * kChunk + 5);
  // The slots of the two chunks; their line groups share a large page with the next chunk's.
  ASSERT_EQ(spare.size(), 2U);
  EXPECT_NE(spare[0].data(), nullptr);
  for (const int index : {0, kChunk, 2 * kChunk - 1, 2 * kChunk + 4}) {
    EXPECT_EQ(tokens->TextOf(index), "") << index;
    EXPECT_EQ(tokens->KindOf(index), TokenKind::Operator) << index;
    EXPECT_EQ(tokens->WordOf(index), Word::None) << index;
    EXPECT_EQ(tokens->LineOf(index), 0) << index;
  }
  EXPECT_EQ(tokens->GetIndex(), 2 * kChunk + 5);  // the cursor was moved off them
  EXPECT_FALSE(tokens->SetIndex(2 * kChunk + 4));
  EXPECT_EQ(tokens->TextOf(2 * kChunk + 5), "+");
  // A reader begun now finds nothing to read; the walk does not step into them either.
  TokenStream::Reader reader(*tokens);
  std::string_view read = "unread";
  Word word = Word::Marked;
  EXPECT_EQ(reader.Next(read, word), TokenKind::Operator);
  EXPECT_EQ(read, "");
  EXPECT_EQ(word, Word::None);
  tokens->First();
  tokens->PassOver([](Word, const auto&) { return true; });
  EXPECT_EQ(tokens->GetIndex(), 0);
  // The buffers handed on are whole large pages and writable.
  ASSERT_EQ(spare[1].capacity(), kLargePageSize);
  char* const bytes = spare[1].data();
  bytes[0] = 'a';
  bytes[kLargePageSize - 1] = 'z';
  EXPECT_EQ(bytes[kLargePageSize - 1], 'z');

  // The third chunk spent, the page of the three chunks' line groups goes on after its slots.
  const std::vector<ByteBuffer> third = tokens->TakeBuffersBefore(3 * kChunk);
  ASSERT_EQ(third.size(), 2U);
  EXPECT_EQ(third[1].capacity(), kLargePageSize);
  EXPECT_EQ(tokens->WordOf(3 * kChunk - 1), Word::None);
  EXPECT_EQ(tokens->TextOf(3 * kChunk), tokens->TextOf(3 * kChunk + 6));  // "x"
  EXPECT_EQ(tokens->LineOf(3 * kChunk + 6), tokens->LineOf(3 * kChunk) + 1);

  // A small stream has no whole buffer to give, but its tokens go as well.
  auto small = TokenStream::FromFileText("s.pb", "a = 1\r\n");
  EXPECT_TRUE(small->TakeBuffersBefore(1).empty());
  EXPECT_EQ(small->TextOf(0), "");
  EXPECT_EQ(small->TextOf(1), "=");
}

// Lexed in batches, however small, a stream reads as one lexed whole: the same texts, kinds,
// words and lines, whether a far token is asked about first, the stream is walked to its end or
// counted.
TEST(TokenStream, BatchesCutTheSameTokens) {
  const std::string text =
      "Class A\r\n  x.l ; c\r\n\r\nEndClass\r\n\r\n\rIf a->b : *p\\x = \"s\" : EndIf\n"
      "  Macro M : 1 : EndMacro\r\n\tlast";
  auto whole = TokenStream::FromFileText("w.pb", text);
  const int count = whole->Count();
  for (const std::size_t batch : {std::size_t{1}, std::size_t{2}, std::size_t{7}}) {
    auto read = TokenStream::FromFileText("b.pb", text, nullptr, SourcePieces{0, batch, 8});
    EXPECT_LT(read->Lexed(), count) << batch;
    // Asked about, the last token is lexed with all before it: read it first, then the rest.
    ASSERT_TRUE(read->Has(count - 1));
    EXPECT_EQ(read->TextOf(count - 1), "last");
    auto walked = TokenStream::FromFileText("c.pb", text, nullptr, SourcePieces{0, batch, 8});
    for (int i = 0; walked->Has(i); ++i) {
      ASSERT_TRUE(walked->SetIndex(i));
    }
    auto counted = TokenStream::FromFileText("d.pb", text, nullptr, SourcePieces{0, batch, 8});
    EXPECT_FALSE(counted->Has(count));
    EXPECT_TRUE(counted->Has(count - 1));
    ASSERT_EQ(counted->Count(), count);
    for (const TokenStream* stream : {read.get(), walked.get(), counted.get()}) {
      for (int i = 0; i <= count; ++i) {
        EXPECT_EQ(stream->TextOf(i), whole->TextOf(i)) << batch << " " << i;
        EXPECT_EQ(stream->KindOf(i), whole->KindOf(i)) << batch << " " << i;
        EXPECT_EQ(stream->WordOf(i), whole->WordOf(i)) << batch << " " << i;
        EXPECT_EQ(stream->LineOf(i), whole->LineOf(i)) << batch << " " << i;
      }
    }
  }
}

// Handing tokens on spends the source before the first text that a token left views, and no
// more, wherever the tokens end: at a token inside a group of tokens the source spent ends where
// the group's texts begin. A text that a step set to a piece of that source is kept apart.
TEST(TokenStream, SpentSourceIsWhatNoTokenLeftReads) {
  std::string text;
  while (text.size() < 3 * 1024 * 1024) text += "x = y + 1\r\n";
  auto tokens = TokenStream::FromFileText("t.pb", text);
  constexpr int kChunk = TokenStream::kTokensPerBuffer;
  const int last = tokens->Count() - 1;
  // A far token set to view the source's first "x" (index 0), which is spent below.
  ASSERT_TRUE(tokens->SetTextOf(last, tokens->TextOf(0)));
  const auto offsetOf = [&](int index) {
    return static_cast<std::size_t>(tokens->TextOf(index).data() - tokens->SourceText().data());
  };
  EXPECT_TRUE(tokens->TakeSpentSource().empty());  // nothing handed on yet

  // Within the first chunk: no buffer, the source up to the group of the first token left (a
  // group is 64 tokens), whose texts it may still read.
  const std::size_t groupAt = offsetOf(960);
  ASSERT_TRUE(tokens->TakeBuffersBefore(1000).empty());
  const std::span<char> first = tokens->TakeSpentSource();
  EXPECT_EQ(first.data(), tokens->SourceText().data());
  EXPECT_EQ(first.size(), groupAt);
  EXPECT_EQ(tokens->TextOf(999), "");
  EXPECT_EQ(tokens->TextOf(1000), "1");  // x = y + 1 LF from token 0

  // Two chunks on, past the start of a group.
  const std::size_t keptAt = offsetOf(2 * kChunk);
  const std::string kept(tokens->TextOf(2 * kChunk + 5));
  ASSERT_EQ(tokens->TakeBuffersBefore(2 * kChunk + 5).size(), 2U);
  // The source of the two chunks' tokens, up to the first text of the group; overwritten, as
  // the output does.
  const std::span<char> spent = tokens->TakeSpentSource();
  EXPECT_EQ(spent.data(), first.data() + first.size());
  EXPECT_EQ(first.size() + spent.size(), keptAt);
  EXPECT_GT(spent.size(), 1024 * 1024U);
  std::memset(first.data(), '#', first.size());
  std::memset(spent.data(), '#', spent.size());
  EXPECT_TRUE(tokens->TakeSpentSource().empty());  // each byte is spent once
  EXPECT_EQ(tokens->TextOf(2 * kChunk + 5), kept);
  EXPECT_EQ(tokens->TextOf(last), "x");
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
