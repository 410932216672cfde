#include "translate/writer.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "lexer/line_lexer.h"

namespace tessalin {
namespace {

std::unique_ptr<TokenStream> Stream(std::string text) {
  return StreamOfText("t.pb", std::move(text));
}

std::string Write(std::string text, std::string_view constructorCode = "") {
  return WriteOutput(*Stream(std::move(text)), constructorCode);
}

struct Case {
  const char* source;  // lines separated by LF
  const char* output;
};

void ExpectOutputs(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    EXPECT_EQ(Write(c.source), c.output) << "source:\n" << c.source;
  }
}

TEST(Writer, SpacingRules) {
  ExpectOutputs({
      {"x=a+b\n", "x = a + b\r\n\r\n"},
      {"Foo(a,b)\n", "Foo(a, b)\r\n\r\n"},
      {"a , b\n", "a, b\r\n\r\n"},
      // A keyword keeps a space before "(", "\" and "#"; other words get none.
      {"If(x)\n", "If (x)\r\n  \r\n"},
      {"Debug(x)\n", "Debug (x)\r\n\r\n"},
      {"a(10)\n", "a(10)\r\n\r\n"},
      {"x\\y\n", "x\\y\r\n\r\n"},
      {"Debug #\n", "Debug #\r\n\r\n"},
      // A lone "#" gets a space only before a language keyword.
      {"a # If\n", "a# If\r\n  \r\n"},
      {"a # b\n", "a#b\r\n\r\n"},
      // No space after "@", ".", "\", "(", "[", "{", nor before ",", ".", ")", "[", "]", "{", "}".
      {"p = @x\n", "p = @x\r\n\r\n"},
      {"a.b\\c[1]{2}\n", "a.b\\c[1]{2}\r\n\r\n"},
      {"Dim a.l(10, 2)\n", "Dim a.l(10, 2)\r\n\r\n"},
      // An operator before "(" is no keyword: no space between them.
      {"x = ( a + b ) * c\n", "x =(a + b) * c\r\n\r\n"},
      {"x = \"a\" ; c\n", "x = \"a\" ; c\r\n\r\n"},
      {"x = a[i] + b{1}\n", "x = a[i] + b{1}\r\n\r\n"},
      {"*p\\x = 1\n", "*p\\x = 1\r\n\r\n"},
      {"x.p-ascii = 1\n", "x.p-ascii = 1\r\n\r\n"},
  });
}

TEST(Writer, ModuleOperatorTakesNoBlankOnEitherSide) {
  ExpectOutputs({
      {"Debug M::X()\n", "Debug M::X()\r\n\r\n"},
      {"Define *p.M :: T\n", "Define *p.M::T\r\n\r\n"},
      {"x = M::#Mode + M::*p\\y\n", "x = M::#Mode + M::*p\\y\r\n\r\n"},
      {"If M::Ready(a,b) : EndIf\n", "If M::Ready(a, b) : EndIf\r\n\r\n"},
      // Separators keep their blanks.
      {"a = 1 : : b = 2\n", "a = 1 : : b = 2\r\n\r\n"},
      // A separator before the operator keeps its blank: ":::" would read back as "::" and ":".
      {"e : ::A(1)\n", "e : ::A(1)\r\n\r\n"},
      // After the operator a separator needs none: "::" is read first.
      {"e :::A(1)\n", "e::: A(1)\r\n\r\n"},
  });
}

TEST(Writer, SpacingRulesForRewrittenTexts) {
  struct Rewrite {
    const char* source;
    std::vector<std::pair<int, const char*>> texts;  // index, new text
    const char* output;
  };
  const std::vector<Rewrite> cases = {
      // Two emptied tokens and then the object parameter: trimmed, nothing after.
      {"a b c d e\n",
       {{0, "  Procedure "}, {1, ""}, {2, ""}, {3, "Foo(*this.sFoo"}, {4, ")"}},
       "ProcedureFoo(*this.sFoo)\r\n\r\n"},
      // One emptied token is not enough for that rule.
      {"a b c d\n",
       {{0, " Procedure "}, {1, ""}, {2, "Foo(*this.sFoo"}, {3, ")"}},
       " Procedure  Foo(*this.sFoo)\r\n\r\n"},
      // The literal ") : *thisM." after a token: trimmed, nothing after.
      {"a b\n",
       {{0, " dy.l "}, {1, ") : *thisM.Point = *this"}},
       "dy.l) : *thisM.Point = *this\r\n\r\n"},
      // The header's parenthesis as the method step writes it does not match that text.
      {"a b\n",
       {{0, "dy.l"}, {1, ") : Protected *thisM.Point = *this"}},
       "dy.l ) : Protected *thisM.Point = *this\r\n\r\n"},
      {"a b c\n", {{0, "FreeMemory("}, {1, "x"}, {2, ")"}}, "FreeMemory(x)\r\n\r\n"},
      {"a b c\n", {{0, "*this\\"}, {1, "x"}, {2, "="}}, "*this\\x =\r\n\r\n"},
      {"a b c\n", {{0, "*thisM\\"}, {1, "Draw"}, {2, "()"}}, "*thisM\\Draw ()\r\n\r\n"},
      {"a b c\n", {{1, "))"}}, "a)) c\r\n\r\n"},
      {"a b c\n", {{1, "])"}}, "a]) c\r\n\r\n"},
      // An emptied token is skipped but still is its neighbour's next token.
      {"a b c\n", {{1, ""}}, "a c\r\n\r\n"},
      {"a b (\n", {{1, ""}}, "a (\r\n\r\n"},
      {"If b (\n", {{1, ""}}, "If (\r\n  \r\n"},
  };
  for (const Rewrite& c : cases) {
    auto tokens = Stream(c.source);
    for (const auto& [index, text] : c.texts) ASSERT_TRUE(tokens->SetTextOf(index, text));
    EXPECT_EQ(WriteOutput(*tokens, ""), c.output) << c.source;
  }
}

TEST(Writer, EndPositionGivesTheLastLineItsTrailingSpace) {
  ExpectOutputs({
      {"a = b", "a = b \r\n"},
      {"p = a\\", "p = a\\\r\n"},
      {"a #", "a#\r\n"},
      {"Foo(", "Foo(\r\n"},
      {"x = @", "x = @\r\n"},
      {"; c", "; c \r\n"},
      // A final empty line: one more line of the current indentation.
      {"a\n", "a\r\n\r\n"},
      {"If a\n", "If a\r\n  \r\n"},
      {"", "\r\n"},
      {"\n\n", "\r\n\r\n\r\n\r\n"},
  });
}

TEST(Writer, IndentationByBlocks) {
  ExpectOutputs({
      {"If a\nb = 1\nElse\nb = 2\nEndIf", "If a\r\n  b = 1\r\nElse\r\n  b = 2\r\nEndIf \r\n"},
      {"Select x\nCase 1\ny\nCase 2\nz\nDefault\nw\nEndSelect",
       "Select x\r\n  Case 1\r\n    y\r\n  Case 2\r\n    z\r\n  Default\r\n    w\r\nEndSelect "
       "\r\n"},
      // A Default first moves out like a later Case; the next Case then stays in.
      {"Select x\nDefault\ny\nCase 1\nz\nEndSelect",
       "Select x\r\nDefault\r\n  y\r\n  Case 1\r\n    z\r\nEndSelect \r\n"},
      // ... and without a Case the EndSelect leaves a negative level; openers count up from it.
      {"Select x\nDefault\nw\nEndSelect\nIf a\nIf b\nc",
       "Select x\r\nDefault\r\n  w\r\nEndSelect\r\nIf a\r\nIf b\r\n  c \r\n"},
      // The first Case clears a closer met earlier on its line.
      {"Select x\nEndIf : Case 1\ny", "Select x\r\n  EndIf : Case 1\r\n    y \r\n"},
      {"Select a : Case 1\nb\nEndSelect", "Select a : Case 1\r\n  b\r\nEndSelect \r\n"},
      {"CompilerSelect a\nCompilerCase 1\nx\nCompilerDefault\ny\nCompilerEndSelect\nz",
       "CompilerSelect a\r\n  CompilerCase 1\r\n    x\r\n    CompilerDefault\r\n      y\r\n"
       "    CompilerEndSelect\r\n    z \r\n"},
      {"CompilerIf a\nx\nCompilerElseIf b\ny\nCompilerElse\nz\nCompilerEndIf\nw",
       "CompilerIf a\r\n  x\r\nCompilerElseIf b\r\n  y\r\nCompilerElse\r\n  z\r\nCompilerEndIf\r\n"
       "w \r\n"},
      {"Repeat\nx\nForEver\ny", "Repeat\r\n  x\r\n  ForEver\r\n  y \r\n"},
      {"Repeat\nx\nUntil a\ny", "Repeat\r\n  x\r\nUntil a\r\ny \r\n"},
      // An If and its EndIf on one line: one level out, the level after it unchanged.
      {"If p\nIf x : y : EndIf\nb\nEndIf", "If p\r\nIf x : y : EndIf\r\n  b\r\nEndIf \r\n"},
      {"a\nIf x : y : EndIf\nb", "a\r\nIf x : y : EndIf\r\nb \r\n"},
      // Several openers raise by one, several closers lower by one.
      {"If a : While b\nx\nWend : EndIf\ny", "If a : While b\r\n  x\r\nWend : EndIf\r\ny \r\n"},
      // Keywords in any letter case; not inside strings or comments.
      {"IF a\nx\nENDIF", "IF a\r\n  x\r\nENDIF \r\n"},
      {"x = \"If\" ; If\ny", "x = \"If\" ; If\r\ny \r\n"},
      {"Procedure.l Foo(a)\nProcedureReturn a\nEndProcedure",
       "Procedure.l Foo(a)\r\n  ProcedureReturn a\r\nEndProcedure \r\n"},
      // A negative level writes no indentation.
      {"EndIf\nEndIf\nIf a\nIf b\nIf c\nz", "EndIf\r\nEndIf\r\nIf a\r\nIf b\r\nIf c\r\n  z \r\n"},
      // Blank lines inside a block: the indentation alone.
      {"If a\n\n  \nb\nEndIf", "If a\r\n  \r\n  \r\n  b\r\nEndIf \r\n"},
  });
}

TEST(Writer, MacroLevel) {
  ExpectOutputs({
      // The EndMacro line and what follows go back to the level of the Macro line.
      {"If a\nMacro m\nIf b\nEndMacro\nx\nEndIf",
       "If a\r\n  Macro m\r\n    If b\r\n  EndMacro\r\n  x\r\nEndIf \r\n"},
      {"Macro m\nIf a\nIf b\nEndMacro\nx", "Macro m\r\n  If a\r\n    If b\r\nEndMacro\r\nx \r\n"},
      // A macro on one line is written at the level before it and leaves that level as it was,
      // however many there are, inside a block or after a closer on the same line.
      {"Macro m : x : EndMacro\ny", "Macro m : x : EndMacro\r\ny \r\n"},
      {"If a\nMacro m : x : EndMacro\nMacro n : y : EndMacro\nz\nEndIf",
       "If a\r\n  Macro m : x : EndMacro\r\n  Macro n : y : EndMacro\r\n  z\r\nEndIf \r\n"},
      {"If a\nEndIf : Macro m : x : EndMacro\ny",
       "If a\r\n  EndIf : Macro m : x : EndMacro\r\n  y \r\n"},
      // An EndMacro before a Macro on a line is no macro on one line: the rules as before.
      {"Macro m\nx\nEndMacro : Macro n\ny\nEndMacro",
       "Macro m\r\n  x\r\n  EndMacro : Macro n\r\n    y\r\n  EndMacro \r\n"},
  });
}

TEST(Writer, RewrittenEndStructureCountsAsCloser) {
  auto tokens = Stream("Interface P\nm()\nE\nx");
  ASSERT_TRUE(
      tokens->SetTextOf(7, "EndInterface : Structure sP : *vt.l : EndStructure : Global y"));
  EXPECT_EQ(WriteOutput(*tokens, ""),
            "Interface P\r\n  m()\r\nEndInterface : Structure sP : *vt.l : EndStructure : Global y"
            "\r\nx \r\n");
  // Found anywhere in the text, letter case exact.
  auto other = Stream("If a\nE\nx");
  ASSERT_TRUE(other->SetTextOf(3, "aEndStructure : "));
  EXPECT_EQ(WriteOutput(*other, ""), "If a\r\naEndStructure : \r\nx \r\n");
  auto lower = Stream("If a\nE\nx");
  ASSERT_TRUE(lower->SetTextOf(3, "endstructure : "));
  EXPECT_EQ(WriteOutput(*lower, ""), "If a\r\n  endstructure : \r\n  x \r\n");
}

TEST(Writer, AssemblyLines) {
  ExpectOutputs({
      {"If a\n! mov eax, 1\nEndIf", "If a\r\n  ! mov eax, 1  \r\nEndIf \r\n"},
      {"If a\n! nop", "If a\r\n  ! nop  \r\n"},
      {"! If\nx", "! If\r\nx \r\n"},
  });
}

TEST(Writer, IdeOptionTrailerEndsTheOutput) {
  ExpectOutputs({
      {"If a\nb\n; IDE Options = PureBasic 5.73 (Windows - x64)\n; Folding = -\nc",
       "If a\r\n  b\r\n"},
      {"a\n; jaPBe Version=3.8\nb", "a\r\n"},
      {"a\n; IDE Optionsxyz\nb", "a\r\n"},
      // Tokens before the comment on its line are lost with it.
      {"a\nx = 1 ; IDE Options", "a\r\n"},
      {"x = 1 ; IDE Options\nb", ""},
      // The first token of a file is never tested.
      {"; IDE Options\nx", "; IDE Options\r\nx \r\n"},
      // Other spellings are ordinary comments.
      {"a\n; ide options\nb", "a\r\n; ide options\r\nb \r\n"},
      {"a\n;IDE Options\nb", "a\r\n;IDE Options\r\nb \r\n"},
      {"a\n; IDE Option\nb", "a\r\n; IDE Option\r\nb \r\n"},
      {"a\n; jaPBe version\nb", "a\r\n; jaPBe version\r\nb \r\n"},
      {"a\n;  IDE Options\nb", "a\r\n;  IDE Options\r\nb \r\n"},
      {"! nop\n; IDE Options\nb", "! nop\r\n"},
  });
}

TEST(Writer, ConstructorsSectionFollowsTheTokens) {
  const std::string header =
      "; ------------------------------- OOP Constructors, etc. "
      "-------------------------------\r\n\r\n";
  EXPECT_EQ(Write("If a\nb", "Procedure X()\r\nEndProcedure\r\n"),
            "If a\r\n  b \r\n" + header + "Procedure X()\r\nEndProcedure\r\n");
  // The trailer cut-off does not drop it; it comes unchanged, with no line end added.
  EXPECT_EQ(Write("a\n; IDE Options\nb", "x"), "a\r\n" + header + "x");
  EXPECT_EQ(Write("", "x"), "\r\n" + header + "x");
  EXPECT_EQ(Write("a", ""), "a \r\n");
}

TEST(Writer, TwoSpacesPerLevelAndNoneAtOrBelowZero) {
  ExpectOutputs({
      {"EndIf\nEndIf\ny\nIf a\nIf a\nz\nIf a\nw\nIf a\nIf a\nv",
       "EndIf\r\nEndIf\r\ny\r\nIf a\r\nIf a\r\nz\r\nIf a\r\n  w\r\n  If a\r\n    If a\r\n"
       "      v \r\n"},
  });
}

TEST(Writer, ByteOrderMarkOnlyForTextOutsideAscii) {
  EXPECT_FALSE(NeedsUtf8Mark("If a\r\n  b\r\n\x7F"));
  EXPECT_FALSE(NeedsUtf8Mark(""));
  EXPECT_TRUE(NeedsUtf8Mark("x = \"\xC3\xA9\"\r\n"));
  EXPECT_TRUE(NeedsUtf8Mark("\xE2\x82\xAC"));
  // A long output is scanned in blocks; the character is found in any of them and in the tail.
  const std::string ascii(70, 'x');
  EXPECT_FALSE(NeedsUtf8Mark(ascii));
  for (const std::size_t at : {std::size_t{0}, std::size_t{35}, std::size_t{64}, std::size_t{69}}) {
    std::string text = ascii;
    text[at] = '\xC3';
    EXPECT_TRUE(NeedsUtf8Mark(text)) << at;
  }
}

TEST(Writer, OutputFarLongerThanItsSource) {
  // A rewritten text of its own far longer than the whole source.
  auto tokens = Stream("a b\n");
  const std::string longText(5000, 'w');
  ASSERT_TRUE(tokens->SetTextOf(0, longText));
  EXPECT_EQ(WriteOutput(*tokens, ""), longText + " b\r\n\r\n");
  // Indentation growing with every line: the output outgrows the source many times over.
  std::string source;
  std::string expected;
  for (int level = 0; level < 300; ++level) {
    source += "If a\n";
    expected += std::string(static_cast<std::size_t>(level) * 2, ' ') + "If a\r\n";
  }
  expected += std::string(600, ' ') + "\r\n";
  EXPECT_EQ(Write(source), expected);
}

TEST(Writer, ALargeStreamIsWrittenIntoTheSlotsItHasGonePast) {
  // Over three chunks of tokens, in lines of every sort the writer moves about: opened and
  // closed blocks, assembly lines put in front of a line, long lines.
  std::string text;
  for (int i = 0; text.size() < 7 * 1024 * 1024; ++i) {
    text += "If a" + std::to_string(i) + " = 1 : x = y + 1 ; note\r\n";
    text += "  ! mov eax, " + std::to_string(i) + "\r\n";
    text += "  Select v : Case 1 : z = (a + b) * c : EndSelect\r\n";
    if (i % 7 == 0)
      text += "  s$ = \"" + std::string(static_cast<std::size_t>(i % 500), 'q') + "\"\r\n";
    text += "EndIf : w = 0\r\n";
  }
  auto once = TokenStream::FromFileText("t.pb", text);
  auto last = TokenStream::FromFileText("t.pb", text);
  ASSERT_GT(last->Count(), 3 << 19);
  const std::string code = "Procedure ConstructA()\r\nEndProcedure\r\n";
  const std::string expected = WriteOutput(*once, code);

  const OutputText written = WriteLastOutputText(*last, code, nullptr);
  EXPECT_GT(written.Pieces().size(), 2U);
  EXPECT_EQ(written.Joined(), expected);
  // The tokens of the chunks handed on read as outside the stream; the last ones still read.
  EXPECT_EQ(last->TextOf(0), "");
  EXPECT_EQ(last->KindOf(1), TokenKind::Operator);
  EXPECT_FALSE(last->SetIndex(0));
  EXPECT_EQ(last->TextOf(last->Count() - 1), once->TextOf(once->Count() - 1));
}

TEST(Writer, LineMovedRightWhenItsMacroLevelIsHigher) {
  // The EndMacro line goes back to the level of its Macro line, above the level it began at.
  ExpectOutputs({
      {"If a\nIf b\nMacro m\nEndIf\nEndIf\nEndIf\nEndMacro",
       "If a\r\n  If b\r\n    Macro m\r\n    EndIf\r\n  EndIf\r\nEndIf\r\n    EndMacro \r\n"},
  });
}

}  // namespace
}  // namespace tessalin
