/*
 * Checks the lexer's token rules by running short source lines through them and comparing the
 * resulting texts and kinds with tables. Most tests go through LineLexer, so they see trimmed
 * tokens and a previous-token context that the lexer itself carries along. The last two call the
 * scan functions directly with a context made by hand, which shows raw lengths before trimming.
 * The final test rebuilds ScanToken's answer from the single rules, so a change to the order or
 * the reach of a rule must be made in both places.
 */
#include "lexer/token_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "lexer/line_lexer.h"

namespace tessalin {
namespace {

using Lexed = std::vector<std::pair<std::string, TokenKind>>;

// One-letter names keep a table row on one line. They are upper case, so the lower-case loop
// variable c used below does not hide the comment kind.
constexpr TokenKind O = TokenKind::Operator;
constexpr TokenKind I = TokenKind::Identifier;
constexpr TokenKind N = TokenKind::Number;
constexpr TokenKind S = TokenKind::String;
constexpr TokenKind C = TokenKind::Comment;
constexpr TokenKind L = TokenKind::LineEnd;
constexpr TokenKind A = TokenKind::AsmLine;

// The tokens of one line as the line lexer delivers them (trimmed), with their kinds.
Lexed Lex(std::string_view line) {
  // A new lexer for each call means that no context leaks from one table row to the next: the
  // first token is judged as standing at the start of a line. That is why "* b" alone gives a
  // name, while "a * b" gives an operator.
  LineLexer lexer;
  // This entry point splits at line feeds only, so a row such as "a\n! nop" can test what a line
  // end does to the token after it.
  lexer.SetText(line);
  Lexed out;
  while (lexer.HasMore()) {
    // The token is copied into a string of its own, so the result does not depend on the lexer,
    // which is gone when this function returns. The kind has to be read before the next NextToken
    // call, because LastTokenKind speaks of the token delivered last.
    std::string text(lexer.NextToken());
    out.emplace_back(std::move(text), lexer.LastTokenKind());
  }
  return out;
}

// Turning both sides into text lets one comparison cover texts, kinds and token count, and a
// failure prints the two token lists in full. The marks around a text make blanks kept inside it
// visible, as in «* b».
std::string Show(const Lexed& tokens) {
  std::string out;
  for (const auto& [text, kind] : tokens) {
    out += "«" + text + "»" + std::to_string(static_cast<int>(kind)) + " ";
  }
  return out;
}

// One row of a table: a source text, which may hold a line feed, and the complete list of tokens
// expected from it.
struct LineCase {
  const char* line;
  Lexed tokens;
};

// The check does not stop at a failing row, so one run reports all the rows that a rule change has
// broken.
void ExpectLines(const std::vector<LineCase>& cases) {
  for (const LineCase& c : cases) {
    EXPECT_EQ(Show(Lex(c.line)), Show(c.tokens)) << "line: " << c.line;
  }
}

// Whether "#" or "*" begins a name depends on the token before it. In "*p = a * b" the first star
// stands at the line start and joins "p", while the second follows the name "a" and stays an
// operator.
TEST(TokenRules, ConstantAndPointerPrefixes) {
  ExpectLines({
      {"If #True", {{"If", I}, {"#True", I}}},
      {"x = a#b", {{"x", I}, {"=", O}, {"a", I}, {"#", O}, {"b", I}}},
      {"*p = a * b", {{"*p", I}, {"=", O}, {"a", I}, {"*", O}, {"b", I}}},
      {"Protected *p", {{"Protected", I}, {"*p", I}}},
      {"Global x, *p", {{"Global", I}, {"x", I}, {",", O}, {"*p", I}}},
      {"If a * b", {{"If", I}, {"a", I}, {"*", O}, {"b", I}}},
      // Blanks after an accepted prefix stay inside the token.
      {"* b", {{"* b", I}}},
      {"#  Name = 1", {{"#  Name", I}, {"=", O}, {"1", N}}},
      {"Protected *\tp", {{"Protected", I}, {"*\tp", I}}},
      // An accepted prefix that is not followed by a name start is a lone operator.
      {"If #1", {{"If", I}, {"#", O}, {"1", N}}},
      {"x = * 2", {{"x", I}, {"=", O}, {"*", O}, {"2", N}}},
      // After a number or a string "#" and "*" never start a name.
      {"1 #x", {{"1", N}, {"#", O}, {"x", I}}},
      {"\"a\" *p", {{"\"a\"", S}, {"*", O}, {"p", I}}},
      // A "#" or "*" operator lets the next "#" or "*" start a name.
      {"a # #X", {{"a", I}, {"#", O}, {"#X", I}}},
      {"a * *p", {{"a", I}, {"*", O}, {"*p", I}}},
      // The previous word is compared in lower case.
      {"IF #x", {{"IF", I}, {"#x", I}}},
      {"PROTECTED *x", {{"PROTECTED", I}, {"*x", I}}},
      // Names take letters, digits, "_" and "$".
      {"a$ = a$b + _x1", {{"a$", I}, {"=", O}, {"a$b", I}, {"+", O}, {"_x1", I}}},
      {"a.b\\c(", {{"a", I}, {".", O}, {"b", I}, {"\\", O}, {"c", I}, {"(", O}}},
  });
}

// Every context word or operator, with whether "#" and "*" start a name after it.
TEST(TokenRules, PrefixContextsByPreviousToken) {
  // The two answers are kept apart because they differ for some words: "compilerif" lets only "#"
  // start a name, "dim" only "*".
  struct Context {
    const char* before;  // the text before the prefixed name
    bool hash;
    bool star;
  };
  // Most operators are written after an "a" so that they are read as operators in the middle of a
  // line. Without it "!" would open an assembly line and take the prefixed name with it.
  const std::vector<Context> contexts = {
      {"to", true, true},
      {"ProcedureReturn", true, true},
      {"select", true, true},
      {"case", true, true},
      {"if", true, true},
      {"elseif", true, true},
      {"compilerselect", true, true},
      {"while", true, true},
      {"until", true, true},
      {"with", true, true},
      {"debug", true, true},
      {"end", true, true},
      {"and", true, true},
      {"or", true, true},
      {"xor", true, true},
      {"not", true, true},
      {"includefile", true, true},
      {"xincludefile", true, true},
      {"includepath", true, true},
      {"compilercase", true, false},
      {"compilerif", true, false},
      {"compilerelseif", true, false},
      {"break", true, false},
      {"includebinary", true, false},
      {"deleteobject", false, true},
      {"protected", false, true},
      {"define", false, true},
      {"global", false, true},
      {"shared", false, true},
      {"static", false, true},
      {"dim", false, true},
      {"x", false, false},
      {"endif", false, false},
      {"return", false, false},
      {"procedure", false, false},
      {"compilerdefault", false, false},
      {"a ,", true, true},
      {"a /", true, true},
      {"a +", true, true},
      {"a -", true, true},
      {"a %", true, true},
      {"a !", true, true},
      {"a ~", true, true},
      {"a |", true, true},
      {"a &", true, true},
      {"a <<", true, true},
      {"a >>", true, true},
      {"a <", true, true},
      {"a >", true, true},
      {"a <=", true, true},
      {"a >=", true, true},
      {"a =", true, true},
      {"a <>", true, true},
      {"(", true, true},
      {"a [", true, true},
      {"a {", true, true},
      {"a :", true, true},
      {"a @", false, true},
      {"a )", false, false},
      {"a ]", false, false},
      {"a .", false, false},
      {"a \\", false, false},
      {"a ->", false, false},
      {"a -=", false, false},
      {"a }", false, false},
      {"a ?", false, false},
  };
  for (const Context& c : contexts) {
    for (const char prefix : {'#', '*'}) {
      const bool expected = prefix == '#' ? c.hash : c.star;
      const std::string line = std::string(c.before) + " " + prefix + "Name";
      const Lexed tokens = Lex(line);
      // This must stop the test rather than just note a failure: with fewer than two tokens, the
      // index size() - 2 below would wrap around and read outside the vector.
      ASSERT_GE(tokens.size(), 2U) << line;
      // Contexts give different numbers of tokens, so the result is looked up from the end.
      // "compilerif #Name" ends in the single token "#Name"; "compilerif *Name" ends in "*"
      // followed by "Name".
      const auto& last = tokens.back();
      if (expected) {
        EXPECT_EQ(last.first, std::string(1, prefix) + "Name") << line;
        EXPECT_EQ(last.second, I) << line;
      } else {
        EXPECT_EQ(last.first, "Name") << line;
        EXPECT_EQ(tokens[tokens.size() - 2].first, std::string(1, prefix)) << line;
        EXPECT_EQ(tokens[tokens.size() - 2].second, O) << line;
      }
    }
  }
}

// After a name, a number, ")" or "]" the "%" is an operator. At the line start or after "=" it
// opens a number if digits follow, or if the line ends there; before a letter, as in "%a", it is
// an operator again.
TEST(TokenRules, PercentIsModuloOrBinaryNumber) {
  ExpectLines({
      {"x = y % 2", {{"x", I}, {"=", O}, {"y", I}, {"%", O}, {"2", N}}},
      {"x = %101", {{"x", I}, {"=", O}, {"%101", N}}},
      {"(a) %1", {{"(", O}, {"a", I}, {")", O}, {"%", O}, {"1", N}}},
      {"a[1] %1", {{"a", I}, {"[", O}, {"1", N}, {"]", O}, {"%", O}, {"1", N}}},
      {"1 %1", {{"1", N}, {"%", O}, {"1", N}}},
      // "%" reads its digits in decimal mode, blanks included.
      {"x = %12", {{"x", I}, {"=", O}, {"%12", N}}},
      {"x = % 101", {{"x", I}, {"=", O}, {"% 101", N}}},
      {"x = %", {{"x", I}, {"=", O}, {"%", N}}},
      {"x = %a", {{"x", I}, {"=", O}, {"%", O}, {"a", I}}},
      {"%1", {{"%1", N}}},
  });
}

// Decimal and "$" numbers treat blanks differently. "1 2" is one token because a decimal number
// runs on over blanks, but "$1f 2" is two: blanks are taken after the "$", not after its digits. A
// "$" with nothing behind it is a number, one followed by something other than a hexadecimal digit
// an operator.
TEST(TokenRules, NumberScannerQuirks) {
  ExpectLines({
      {"$FF", {{"$FF", N}}},
      {"$ FF", {{"$ FF", N}}},
      {"$FF G", {{"$FF", N}, {"G", I}}},
      {"$1f 2", {{"$1f", N}, {"2", N}}},
      {"$x", {{"$", O}, {"x", I}}},
      {"$ ;c", {{"$", O}, {";c", C}}},
      {"x = $", {{"x", I}, {"=", O}, {"$", N}}},
      {"1.5e-3", {{"1.5e-3", N}}},
      {"1E+5", {{"1E+5", N}}},
      {"1e+x", {{"1e+", N}, {"x", I}}},
      {"1+x", {{"1", N}, {"+", O}, {"x", I}}},
      {"1-2", {{"1", N}, {"-", O}, {"2", N}}},
      {"12abc", {{"12", N}, {"abc", I}}},
      {"1 2", {{"1 2", N}}},
      {"1 2 + 3", {{"1 2", N}, {"+", O}, {"3", N}}},
      {".5", {{".", O}, {"5", N}}},
      // "e" ends the number when the character just before it is a blank.
      {"1 e5", {{"1", N}, {"e5", I}}},
      {"1.e5", {{"1.e5", N}}},
      {"1 .5", {{"1 .5", N}}},
      {"-1", {{"-", O}, {"1", N}}},
      {"x(1)", {{"x", I}, {"(", O}, {"1", N}, {")", O}}},
      {"1,2", {{"1", N}, {",", O}, {"2", N}}},
  });
}

// A closed single-quoted text counts as a number, an unclosed one as a string. In "'a'b'" the
// first two quotes pair up, "b" is a name, and the last quote opens a text that runs to the end of
// the line. A backslash escapes a quote only if "~" stands directly before the opening quote.
TEST(TokenRules, QuotedTexts) {
  ExpectLines({
      {"'a'", {{"'a'", N}}},
      {"'abc", {{"'abc", S}}},
      {"'a'b'", {{"'a'", N}, {"b", I}, {"'", S}}},
      {"\"a\"b\"", {{"\"a\"", S}, {"b", I}, {"\"", S}}},
      {"x = \"a ; b\" ; c", {{"x", I}, {"=", O}, {"\"a ; b\"", S}, {"; c", C}}},
      {"x = \"open  ", {{"x", I}, {"=", O}, {"\"open", S}}},
      {"\"\"", {{"\"\"", S}}},
      {"\"a\\\"b\"", {{"\"a\\\"", S}, {"b", I}, {"\"", S}}},
      // An escaped string is one token up to the first quote that no backslash escapes.
      {"x = ~\"a\\\"b\" + c", {{"x", I}, {"=", O}, {"~\"a\\\"b\"", S}, {"+", O}, {"c", I}}},
      {"~\"a\\\\\" + c", {{"~\"a\\\\\"", S}, {"+", O}, {"c", I}}},
      {"~\"open \\\" end", {{"~\"open \\\" end", S}}},
      {"~\"\"", {{"~\"\"", S}}},
      {"~ \"a\"", {{"~", O}, {"\"a\"", S}}},
      {"~x", {{"~", O}, {"x", I}}},
  });
}

// "p-" joins what follows only after a ".": "x.p-1" ends in the name "p-1", while "x = p-1" is a
// subtraction of three tokens.
TEST(TokenRules, PseudotypesOperatorsCommentsAndAssembly) {
  ExpectLines({
      {"x.p-ascii", {{"x", I}, {".", O}, {"p-ascii", I}}},
      {"x.P-Unicode", {{"x", I}, {".", O}, {"P-Unicode", I}}},
      // The character after "p-" is not tested.
      {"x.p-1", {{"x", I}, {".", O}, {"p-1", I}}},
      {"x = p-1", {{"x", I}, {"=", O}, {"p", I}, {"-", O}, {"1", N}}},
      {"a->b", {{"a", I}, {"->", O}, {"b", I}}},
      {"a-=1", {{"a", I}, {"-=", O}, {"1", N}}},
      {"a><b", {{"a", I}, {"><", O}, {"b", I}}},
      {"a-<b", {{"a", I}, {"-<", O}, {"b", I}}},
      {"a<>b<=c>=d<<e>>f",
       {{"a", I},
        {"<>", O},
        {"b", I},
        {"<=", O},
        {"c", I},
        {">=", O},
        {"d", I},
        {"<<", O},
        {"e", I},
        {">>", O},
        {"f", I}}},
      {"a<-b", {{"a", I}, {"<", O}, {"-", O}, {"b", I}}},
      {"a==b", {{"a", I}, {"=", O}, {"=", O}, {"b", I}}},
      {"! mov eax, 1", {{"! mov eax, 1", A}}},
      {"   !mov eax, 1  ", {{"!mov eax, 1", A}}},
      {"a ! b", {{"a", I}, {"!", O}, {"b", I}}},
      {"; note  ", {{"; note", C}}},
      {"x ; If a", {{"x", I}, {"; If a", C}}},
      {"a\n! nop", {{"a", I}, {"\n", L}, {"! nop", A}}},
      {"a\n#x", {{"a", I}, {"\n", L}, {"#x", I}}},
  });
}

// Pairs are taken from the left, so ":::" reads as "::" and then ":", not the other way round.
TEST(TokenRules, ModuleOperatorIsOneToken) {
  ExpectLines({
      {"M::Proc()", {{"M", I}, {"::", O}, {"Proc", I}, {"(", O}, {")", O}}},
      {"*p.M::T", {{"*p", I}, {".", O}, {"M", I}, {"::", O}, {"T", I}}},
      // After the operator "#" and "*" begin a module's constant and pointer.
      {"x = M::#Mode", {{"x", I}, {"=", O}, {"M", I}, {"::", O}, {"#Mode", I}}},
      {"M::*p = 0", {{"M", I}, {"::", O}, {"*p", I}, {"=", O}, {"0", N}}},
      // Two colons with a blank between them are two separators; a third colon is one more.
      {"a : : b", {{"a", I}, {":", O}, {":", O}, {"b", I}}},
      {"a:::b", {{"a", I}, {"::", O}, {":", O}, {"b", I}}},
      {"a : b", {{"a", I}, {":", O}, {"b", I}}},
      // In a string or a comment the colons stay where they are.
      {"x = \"M::X\" ; M::Y", {{"x", I}, {"=", O}, {"\"M::X\"", S}, {"; M::Y", C}}},
  });
}

// A character of several UTF-8 bytes must come out whole; cutting it by bytes would leave broken
// text. It also ends a name or number before it, so "café" is the name "caf" and an operator.
TEST(TokenRules, CharactersOutsideAsciiAreOneCharacterTokens) {
  ExpectLines({
      {"café", {{"caf", I}, {"é", O}}},
      {"é", {{"é", O}}},
      {"x€y", {{"x", I}, {"€", O}, {"y", I}}},
      {"a = \"Grüße\"", {{"a", I}, {"=", O}, {"\"Grüße\"", S}}},
      {"😀a", {{"😀", O}, {"a", I}}},
      {"1é", {{"1", N}, {"é", O}}},
  });
}

// Calling ScanToken directly shows how many bytes a rule takes, which the trimmed tokens of the
// other tests hide.
TEST(TokenRules, ScanTokenReportsRawLengthAndKind) {
  // A default context stands for the start of a line, which is why "!x y" is expected to be
  // assembly over all its 4 bytes.
  const ScanContext lineStart;
  // The same starts after a name: "#x y" shrinks from the 2-byte name "#x" to the 1-byte operator
  // "#".
  const ScanContext afterName{"x", TokenKind::Identifier};
  struct Case {
    const char* rest;
    ScanContext context;
    std::size_t length;
    TokenKind kind;
  };
  // Lengths count bytes, not characters: "é!" gives 2 because "é" alone takes two bytes in UTF-8.
  // "$ 1 x" gives 3, since the blank after the digit is left, and "; a " gives 4, since a comment
  // takes its trailing blank.
  const std::vector<Case> cases = {
      {"1 2 + 3", lineStart, 4, N},  // the number takes the blank before "+"; the lexer trims it
      {"$ 1 x", lineStart, 3, N},   {"#x y", lineStart, 2, I}, {"#x y", afterName, 1, O},
      {"% 1", afterName, 1, O},     {"!x", afterName, 1, O},   {"!x y", lineStart, 4, A},
      {"é!", lineStart, 2, O},      {"->", lineStart, 2, O},   {"; a ", lineStart, 4, C},
  };
  for (const Case& c : cases) {
    const ScanResult result = ScanToken(c.rest, c.context);
    EXPECT_EQ(result.length, c.length) << c.rest;
    EXPECT_EQ(result.kind, c.kind) << c.rest;
  }
  // The single rules answer 0 for what is not theirs.
  EXPECT_EQ(ScanIdentifier("1a", lineStart).length, 0U);
  // The quote must be the first character; a quote further on does not count.
  EXPECT_EQ(ScanQuoted("a\"").length, 0U);
  // A number has to begin with a digit or its own prefix. A point, exponent letter or sign belongs
  // to it only after a digit, so ".5" is left to the operator rules.
  EXPECT_EQ(ScanNumber(".5", lineStart).length, 0U);
  EXPECT_EQ(ScanNumber("e5", lineStart).length, 0U);
  EXPECT_EQ(ScanNumber("+5", lineStart).length, 0U);
  // A single "<" is no pair, and neither is "=>", although ">=" is one. ScanToken then falls back
  // to a token of one character.
  EXPECT_EQ(ScanOperatorPair("<").length, 0U);
  EXPECT_EQ(ScanOperatorPair("=>").length, 0U);
}

// ScanToken hands the commonest starts straight to the rule that takes them; for every start it
// must answer what the rules answer when tried in their order.
TEST(TokenRules, ScanTokenAnswersWhatTheRulesInTheirOrderAnswer) {
  // The contexts cover the different prefix answers: "If" and "," allow both "#" and "*", "Dim"
  // only "*", and "x", ")" and "1" neither. The "." is there for the "p-" names, the line end for
  // assembly.
  const std::vector<ScanContext> contexts = {{"\n", L}, {"x", I}, {"If", I}, {")", O},  {"1", N},
                                             {".", O},  {",", O}, {"*", O},  {"Dim", I}};
  // Joined to the start characters these form the beginnings where rules compete, such as "<>",
  // "1e+", "p-x", "~" before a quote, or "%" before digits.
  const std::vector<std::string> continuations = {"",    "a",  "1",  "=",  ">",   "<",   " b",
                                                  "\"",  "'",  "-x", "e+", ".5",  "$ 1", "p-",
                                                  "\t2", "E3", "23", "9(", "1 2", "5."};
  // Runs over the printable ASCII characters without the blank. Bytes above that range are left
  // out because the one-byte fallback below would be wrong for them. With 94 starts, 20
  // continuations and 9 contexts this makes 16,920 comparisons.
  for (int c = 33; c < 127; ++c) {
    for (const std::string& continuation : continuations) {
      // The cast is needed: a string can be appended to a char, but not to an int.
      const std::string rest = static_cast<char>(c) + continuation;
      for (const ScanContext& context : contexts) {
        ScanResult expected;
        // Assembly and comments are settled before the rules are tried, since they take the whole
        // rest of the line whatever it holds. After anything but a line end, "!" goes on to the
        // rules below.
        if (rest[0] == '!' && context.previousKind == L) {
          expected = {rest.size(), A};
        } else if (rest[0] == ';') {
          expected = {rest.size(), C};
        } else {
          // A length of 0 means that the rule does not apply, and only then is the next one asked.
          // For "<>" the identifier, quoted and number rules answer 0 and the pair rule gives 2;
          // had the one-character fallback come earlier, the pair would be split.
          expected = ScanIdentifier(rest, context);
          if (expected.length == 0) expected = ScanQuoted(rest);
          if (expected.length == 0) expected = ScanNumber(rest, context);
          if (expected.length == 0) expected = ScanOperatorPair(rest);
          if (expected.length == 0) expected = {1, O};  // one ASCII character
        }
        const ScanResult actual = ScanToken(rest, context);
        EXPECT_EQ(actual.length, expected.length) << rest << " after " << context.previousText;
        // The kind is compared as well as the length, since two rules can take the same number of
        // bytes and still disagree on what the token is.
        EXPECT_EQ(actual.kind, expected.kind) << rest << " after " << context.previousText;
      }
    }
  }
}

}  // namespace
}  // namespace tessalin
