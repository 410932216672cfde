#include "lexer/source_lexer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "lexer/line_lexer.h"
#include "lexer/token_stream.h"
#include "translate/writer.h"

namespace tessalin {
namespace {

// A token as «text»(line), a line end shown as LF(line).
std::string Show(std::string_view text, TokenKind kind, int line) {
  std::string out;
  if (kind == TokenKind::LineEnd) {
    EXPECT_EQ(text, "\n");
    out += "LF";
  } else {
    EXPECT_FALSE(text.empty()) << "a token is never empty";
    out += "«" + std::string(text) + "»";
  }
  return out + "(" + std::to_string(line) + ") ";
}

// Every token of the reference lexer, one at a time.
std::string Drain(LineLexer& lexer) {
  std::string out;
  while (lexer.HasMore()) {
    const std::string_view text = lexer.NextToken();
    out += Show(text, lexer.LastTokenKind(), lexer.LastTokenLine());
  }
  EXPECT_EQ(lexer.NextToken(), "");  // nothing more, and no change
  return out;
}

// Every token of a file's text as the stream builder gets them, checked against the reference.
std::string FromFile(std::string_view text) {
  std::string out;
  SourceLexer(text).Lex(
      [&out](std::string_view token, TokenKind kind, int line) { out += Show(token, kind, line); });
  LineLexer reference;
  reference.LoadText(text);
  EXPECT_EQ(Drain(reference), out);
  return out;
}

std::string FromMemory(std::string_view text) {
  LineLexer lexer;
  lexer.SetText(text);
  return Drain(lexer);
}

TEST(SourceLexer, LinesOfAFile) {
  struct Case {
    const char* text;
    const char* tokens;
  };
  const std::vector<Case> cases = {
      {"a = 1\r\n\r\nb", "«a»(1) «=»(1) «1»(1) LF(1) LF(2) «b»(3) "},
      {"\r\nx", "LF(1) «x»(2) "},
      {"\n\n\nx\ny", "LF(1) LF(2) LF(3) «x»(4) LF(4) «y»(5) "},
      // A line end at the end of the file adds no empty line.
      {"a\r\n", "«a»(1) "},
      {"a\n", "«a»(1) "},
      {"a\r", "«a»(1) "},
      {"a\r\n\r\n", "«a»(1) LF(1) "},
      {"a\r\n\r\n\r\n", "«a»(1) LF(1) LF(2) "},
      // CR LF, LF and a lone CR each end one line.
      {"a\r\nb\nc\rd", "«a»(1) LF(1) «b»(2) LF(2) «c»(3) LF(3) «d»(4) "},
      {"a\r\rb", "«a»(1) LF(1) LF(2) «b»(3) "},
      {"a\n\rb", "«a»(1) LF(1) LF(2) «b»(3) "},
      {"   x   ", "«x»(1) "},
      {"\t x \t\r\n \t \r\ny", "«x»(1) LF(1) LF(2) «y»(3) "},
      {"", ""},
      // Only blank lines: each gives its line end, numbered with its own line.
      {"\r\n\r\n", "LF(1) LF(2) "},
      {" \t ", "LF(1) "},
      // A line of content after tokens of an earlier line.
      {"If a : b = 1 ; c\r\nEndIf",
       "«If»(1) «a»(1) «:»(1) «b»(1) «=»(1) «1»(1) «; c»(1) LF(1) «EndIf»(2) "},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FromFile(c.text), c.tokens) << "text: " << c.text;
  }
}

TEST(SourceLexer, LineEndsFoundAtAnyDistance) {
  // Line ends before, at and after every place where a search in blocks could miss them.
  for (std::size_t length = 0; length <= 40; ++length) {
    for (const std::string lineEnd : {"\r\n", "\n", "\r"}) {
      const std::string name(length, 'x');
      const std::string expected =
          (length == 0 ? std::string() : "«" + name + "»(1) ") + "LF(1) «y»(2) ";
      EXPECT_EQ(FromFile(name + lineEnd + "y"), expected) << length;
    }
  }
}

TEST(LineLexer, LinesOfAnInMemoryText) {
  struct Case {
    const char* text;
    const char* tokens;
  };
  const std::vector<Case> cases = {
      {"a\nb", "«a»(1) LF(1) «b»(2) "},
      // A final line feed is followed by one more (empty) line.
      {"a\n", "«a»(1) LF(1) "},
      {"a\n\n", "«a»(1) LF(1) LF(2) "},
      {"\nx", "LF(1) «x»(2) "},
      // Only a line feed separates lines here: a CR is an ordinary character.
      {"a\rb", "«a»(1) «\r»(1) «b»(1) "},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FromMemory(c.text), c.tokens) << "text: " << c.text;
    // The tests' streams of in-memory texts follow the same rules (for texts without a CR).
    if (std::string_view(c.text).find('\r') != std::string_view::npos) continue;
    auto tokens = StreamOfText("t.pb", c.text);
    std::string streamed;
    for (int i = 0; i < tokens->Count(); ++i) {
      streamed += Show(tokens->TextOf(i), tokens->KindOf(i), tokens->LineOf(i));
    }
    EXPECT_EQ(streamed, c.tokens) << "text: " << c.text;
  }
}

TEST(LineLexer, ResetStartsAgainAtALine) {
  LineLexer lexer;
  lexer.SetText("a\n#x\nc");
  EXPECT_EQ(Drain(lexer), "«a»(1) LF(1) «#x»(2) LF(2) «c»(3) ");
  lexer.Reset(2);
  // The first token after a reset stands at the start of its line: "#" starts a name there.
  EXPECT_EQ(Drain(lexer), "«#x»(2) LF(2) «c»(3) ");
  lexer.Reset(1);
  EXPECT_EQ(Drain(lexer), "«a»(1) LF(1) «#x»(2) LF(2) «c»(3) ");
  lexer.Reset(4);
  EXPECT_FALSE(lexer.HasMore());
  // Lines before the first one are blank: each gives its line end.
  lexer.Reset(0);
  EXPECT_EQ(Drain(lexer), "LF(0) «a»(1) LF(1) «#x»(2) LF(2) «c»(3) ");
  lexer.Reset(-1);
  EXPECT_EQ(Drain(lexer), "LF(-1) LF(0) «a»(1) LF(1) «#x»(2) LF(2) «c»(3) ");
}

TEST(LineLexer, ResetInTheMiddleOfALineDropsItsRest) {
  LineLexer lexer;
  lexer.LoadText("a b c\r\nd");
  EXPECT_EQ(lexer.NextToken(), "a");
  lexer.Reset(2);
  EXPECT_EQ(Drain(lexer), "«d»(2) ");
}

TEST(SourceLexer, ContextCarriesAcrossTokensNotAcrossLines) {
  // "!" is assembly only at the start of a line, also after blank lines; "*" after a line end
  // is always a prefix, whatever ended the line before.
  EXPECT_EQ(FromFile("x = 1\r\n\r\n  ! nop\r\na *\r\n*p = 2"),
            "«x»(1) «=»(1) «1»(1) LF(1) LF(2) «! nop»(3) LF(3) «a»(4) «*»(4) LF(4) «*p»(5) «=»(5) "
            "«2»(5) ");
}

TEST(SourceLexer, TenMegabyteLineIsLexedAndWrittenInLinearTime) {
  std::string line;
  const std::string piece = "foo + ";
  line.reserve(10 * 1024 * 1024 + piece.size());
  while (line.size() < 10 * 1024 * 1024) line += piece;
  line += "1";
  const std::size_t pieces = (line.size() - 1) / piece.size();

  const auto start = std::chrono::steady_clock::now();
  auto tokens = TokenStream::FromFileText("big.pb", line);
  ASSERT_NE(tokens, nullptr);
  ASSERT_EQ(tokens->Count(), static_cast<int>(pieces * 2 + 1));
  EXPECT_EQ(tokens->TextOf(tokens->Count() - 1), "1");
  EXPECT_EQ(tokens->LineOf(tokens->Count() - 1), 1);
  const std::string output = WriteOutput(*tokens, "");
  const auto seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // The line comes out as it went in, with the end position's trailing space and CR LF.
  EXPECT_EQ(output.size(), line.size() + 3);
  EXPECT_EQ(output.substr(output.size() - 10), "foo + 1 \r\n");
  EXPECT_LT(seconds, 120.0) << "lexing and writing one long line must stay linear";
  // Written as the last use of its stream, the line outgrows the writer's first buffers and is
  // carried on into larger ones.
  auto again = TokenStream::FromFileText("big.pb", line);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(WriteLastOutputText(*again, "").Joined(), output);
}

}  // namespace
}  // namespace tessalin
