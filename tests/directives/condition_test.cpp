/*
 * Checks the three-valued evaluation of compiler conditions against a target system. Each text is
 * lexed into condition tokens, which go either to EvaluateCondition as a whole condition or, split
 * into a subject and its values, through ReadSelectSubject to EvaluateCase. The tables keep two
 * kinds of Unknown apart: an operand that cannot be decided leaves the rest of the condition to
 * count, while a malformed part makes the whole result unknown. A condition that never names the
 * target system stays unknown even when its value is plain.
 */
#include "directives/condition.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "lexer/token_stream.h"

namespace tessalin {
namespace {

// The tokens of `text` as the conditional step hands them over.
struct Lexed {
  // Copies every token of the stream in order, taking kind, word and text by absolute index, so
  // the evaluator sees the same sequence the lexer produced.
  explicit Lexed(const std::string& text) : stream(TokenStream::FromFileText("c.pb", text)) {
    for (int i = 0; i < stream->Count(); ++i) {
      tokens.push_back({stream->KindOf(i), stream->WordOf(i), stream->TextOf(i)});
    }
  }
  std::unique_ptr<TokenStream> stream;
  std::vector<ConditionToken> tokens;
};

constexpr Truth F = Truth::False;
constexpr Truth T = Truth::True;
constexpr Truth U = Truth::Unknown;

// Turns a truth into a word, so that a failed expectation prints "true" or "unknown" instead of a
// raw enum value.
std::string Shown(Truth truth) {
  return truth == T ? "true" : truth == F ? "false" : "unknown";
}

// An unknown operand decides nothing by itself, but a known one can settle the result. With
// "system is Windows Or processor is x64", Windows gives True Or Unknown, which is True, while
// Linux gives False Or Unknown, which stays Unknown. With And it is the other way round: False
// settles it and True leaves it open.
TEST(Condition, EvaluatesTheTargetSystemWithThreeValues) {
  struct Case {
    const char* condition;
    Truth windows;
    Truth linux;
    Truth macos;
  };
  // And and Or share one level, so "Windows Or Linux And 0" groups as (Windows Or Linux) And 0 and
  // is false everywhere; with parentheses around the And part, Windows gives True. Xor yields
  // Unknown even between known sides, yet a following "And 0" still turns that into False. Not
  // takes in the whole comparison after it: "Not (#PB_OS_MacOS) = #PB_Compiler_OS" is false only
  // on MacOS. The literal limit is 64 bits unsigned: 18446744073709551615 equals
  // $FFFFFFFFFFFFFFFF, and one more is malformed.
  const std::vector<Case> cases = {
      // Comparisons of systems, in any letter case.
      {"#PB_Compiler_OS = #PB_OS_Windows", T, F, F},
      {"#pb_compiler_os = #PB_OS_LINUX", F, T, F},
      {"#PB_Compiler_OS <> #PB_OS_MacOS", T, T, F},
      {"#PB_OS_Linux = #PB_Compiler_OS", F, T, F},
      {"#PB_Compiler_OS = #PB_Compiler_OS", T, T, T},
      // A condition that does not name the target is unknown, whatever it holds.
      {"0", U, U, U},
      {"1", U, U, U},
      {"#PB_OS_Windows = #PB_OS_Linux", U, U, U},
      {"#PB_Compiler_Processor = #PB_Processor_x64", U, U, U},
      // Not, And, Or with Kleene's tables.
      {"Not #PB_Compiler_OS = #PB_OS_Windows", F, T, T},
      {"Not Not #PB_Compiler_OS = #PB_OS_Windows", T, F, F},
      {"#PB_Compiler_OS = #PB_OS_Windows And #PB_Compiler_Processor = #PB_Processor_x64", U, F, F},
      {"#PB_Compiler_OS = #PB_OS_Windows Or #PB_Compiler_Processor = #PB_Processor_x64", T, U, U},
      {"#PB_Compiler_OS = #PB_OS_Linux Or #PB_Compiler_OS = #PB_OS_MacOS", F, T, T},
      {"#PB_Compiler_OS <> #PB_OS_Windows Or Subsystem(\"OpenGL\")", U, T, T},
      {"#PB_Compiler_64Bit And #PB_Compiler_OS <> #PB_OS_Windows", F, U, U},
      {"Defined(X, #PB_Constant) = 0 And #PB_Compiler_OS = #PB_OS_Linux", F, U, F},
      {"Not Defined(X, #PB_Constant) Or #PB_Compiler_OS = #PB_OS_Linux", U, T, U},
      // Integer literals: alone, true unless 0; compared by value.
      {"#PB_Compiler_OS = #PB_OS_Linux And 1", F, T, F},
      {"#PB_Compiler_OS = #PB_OS_Linux Or 0", F, T, F},
      {"#PB_Compiler_OS = #PB_OS_Linux Or $10 = 16", T, T, T},
      {"#PB_Compiler_OS = #PB_OS_Linux And (%11 <> 3)", F, F, F},
      {"#PB_Compiler_OS = #PB_OS_Linux And 1.5", F, U, F},
      // One level for And, Or and Xor, from left to right; parentheses group.
      {"#PB_Compiler_OS = #PB_OS_Windows Or #PB_Compiler_OS = #PB_OS_Linux And 0", F, F, F},
      {"#PB_Compiler_OS = #PB_OS_Windows Or (#PB_Compiler_OS = #PB_OS_Linux And 0)", T, F, F},
      {"(#PB_Compiler_OS = #PB_OS_Windows)", T, F, F},
      {"Not (#PB_Compiler_OS = #PB_OS_Windows Or #PB_Compiler_OS = #PB_OS_Linux)", F, F, T},
      {"((#PB_Compiler_OS = #PB_OS_MacOS))", F, F, T},
      {"#PB_Compiler_OS = #PB_OS_Windows Xor 1", U, U, U},
      {"#PB_Compiler_OS = #PB_OS_Windows Xor 1 And 0", F, F, F},
      // A value in parentheses, at any depth, is that value; a condition in parentheses is none.
      {"(#PB_Compiler_OS) = #PB_OS_Windows", T, F, F},
      {"#PB_Compiler_OS = (#PB_OS_Linux)", F, T, F},
      {"((#PB_Compiler_OS)) <> (((#PB_OS_Windows)))", F, T, T},
      {"Not (#PB_OS_MacOS) = #PB_Compiler_OS", T, T, F},
      {"((1)) = $1 And #PB_Compiler_OS = #PB_OS_Linux", F, T, F},
      {"(0) Or #PB_Compiler_OS = #PB_OS_Linux", F, T, F},
      {"(#PB_Compiler_OS)", U, U, U},
      {"(#PB_Compiler_OS = #PB_OS_Linux) = 1", U, U, U},
      {"(Not #PB_Compiler_OS) = #PB_OS_Linux", U, U, U},
      {"(#PB_Compiler_OS) + 0 = #PB_OS_Linux", U, U, U},
      {"#PB_Compiler_OS = Not #PB_OS_Linux Or #PB_Compiler_OS = #PB_OS_MacOS", U, U, T},
      // Operands of any other form are unknown.
      {"#PB_Compiler_OS", U, U, U},
      {"#PB_Compiler_OS = 1", U, U, U},
      {"#PB_Compiler_OS = #PB_OS_Web", U, U, U},
      {"#PB_Compiler_OS > #PB_OS_Windows", U, U, U},
      {"#PB_Compiler_OS = #PB_OS_Windows = 1", U, U, U},
      {"#PB_Compiler_OS + 0 = #PB_OS_Windows", U, U, U},
      {"Bool(#PB_Compiler_OS = #PB_OS_Windows)", U, U, U},
      {"#PB_Compiler_OS = \"Windows\"", U, U, U},
      {"#PB_Compiler_OS = #PB_OS_Windows And #PB_Compiler_OS = -1", U, F, F},
      // A malformed condition is unknown as a whole.
      {"#PB_Compiler_OS = #PB_OS_Linux And", U, U, U},
      {"And #PB_Compiler_OS = #PB_OS_Linux", U, U, U},
      {"#PB_Compiler_OS = #PB_OS_Linux Or Or 1", U, U, U},
      {"(#PB_Compiler_OS = #PB_OS_Linux", U, U, U},
      {"#PB_Compiler_OS = #PB_OS_Linux) Or (1", U, U, U},
      {"#PB_Compiler_OS = #PB_OS_Linux Or ()", U, U, U},
      {"Not", U, U, U},
      {"#PB_Compiler_OS = #PB_OS_Windows And Not", U, U, U},
      {"", U, U, U},
      // A comparison with an empty side is malformed, beside whatever else is known.
      {"#PB_Compiler_OS = Or #PB_Compiler_OS = #PB_OS_Linux", U, U, U},
      {"#PB_Compiler_OS = #PB_OS_Linux Or = 1", U, U, U},
      {"#PB_Compiler_OS = #PB_OS_Linux Or 1 =", U, U, U},
      {"#PB_Compiler_OS == #PB_OS_Linux", U, U, U},
      {"#PB_Compiler_OS = #PB_OS_Linux Or #PB_Compiler_OS = = #PB_OS_Windows", U, U, U},
      {"#PB_Compiler_OS = #PB_OS_Windows And = 1", U, U, U},
      {"#PB_Compiler_OS <> #PB_OS_Linux Or (#PB_Compiler_OS =)", U, U, U},
      {"#PB_Compiler_OS = #PB_OS_Linux Or Not = 1", U, U, U},
      // An integer literal that no 64-bit integer holds is malformed, wherever it stands.
      {"#PB_Compiler_OS = #PB_OS_Linux Or 18446744073709551616", U, U, U},
      {"#PB_Compiler_OS = #PB_OS_Linux And $10000000000000000", U, U, U},
      {"#PB_Compiler_OS = #PB_OS_Linux And "
       "%11111111111111111111111111111111111111111111111111111111111111111",
       U, U, U},
      {"#PB_Compiler_OS = #PB_OS_Linux Or Bool(18446744073709551616)", U, U, U},
      {"#PB_Compiler_OS = #PB_OS_Linux And 18446744073709551615 = $FFFFFFFFFFFFFFFF", F, T, F},
      {"#PB_Compiler_OS = #PB_OS_Linux And 00000000000000000000000000000001", F, T, F},
  };
  for (const Case& c : cases) {
    const Lexed lexed(c.condition);
    // The expected truths and the targets are paired by index, so both arrays must keep the order
    // Windows, Linux, MacOS; the number in a failure message is that index.
    const Truth expected[] = {c.windows, c.linux, c.macos};
    const TargetSystem targets[] = {TargetSystem::Windows, TargetSystem::Linux,
                                    TargetSystem::MacOS};
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(Shown(EvaluateCondition(lexed.tokens, targets[i])), Shown(expected[i]))
          << "«" << c.condition << "» for target " << i;
    }
  }
}

TEST(Condition, ParenthesesAndNotNestToAnyDepth) {
  // Deep enough that an evaluator using one nested call per parenthesis would be likely to run out
  // of stack.
  constexpr std::size_t kDeep = 100000;
  const std::string open(kDeep, '(');
  const std::string close(kDeep, ')');
  const Lexed condition(open + "#PB_Compiler_OS = #PB_OS_Linux" + close);
  EXPECT_EQ(EvaluateCondition(condition.tokens, TargetSystem::Linux), T);
  EXPECT_EQ(EvaluateCondition(condition.tokens, TargetSystem::Windows), F);
  // Here the parentheses surround each side of the comparison, not the comparison itself, so both
  // sides must be unwrapped to plain values before they are compared.
  const Lexed values(open + "#PB_Compiler_OS" + close + " = " + open + "#PB_OS_MacOS" + close);
  EXPECT_EQ(EvaluateCondition(values.tokens, TargetSystem::MacOS), T);
  // One closing parenthesis is dropped, leaving 100000 opened and 99999 closed. The comparison
  // inside holds on Linux, but the condition is malformed and therefore unknown.
  const Lexed unbalanced(open + "#PB_Compiler_OS = #PB_OS_Linux" + close.substr(1));
  EXPECT_EQ(EvaluateCondition(unbalanced.tokens, TargetSystem::Linux), U);
  // The empty parentheses belong to the arguments of a call, so they make it an unknown operand
  // and not a malformed one, unlike a bare "()". Unknown Or True is then True on Linux.
  const Lexed call("Bool" + open + close + " Or #PB_Compiler_OS = #PB_OS_Linux");
  EXPECT_EQ(EvaluateCondition(call.tokens, TargetSystem::Linux), T);
  std::string nots;
  // Each round adds one Not and one open parenthesis, which `close` matches. The number of
  // negations is even, so they cancel and the result is that of the bare comparison; an odd depth
  // would swap both expectations below.
  for (std::size_t i = 0; i < kDeep; ++i) nots += "Not (";
  const Lexed negated(nots + "#PB_Compiler_OS = #PB_OS_Linux" + close);
  EXPECT_EQ(EvaluateCondition(negated.tokens, TargetSystem::Linux), T);
  EXPECT_EQ(EvaluateCondition(negated.tokens, TargetSystem::MacOS), F);
}

// A case holds when the subject equals at least one of its values, so the comparisons combine as
// with Or. For "#PB_OS_Windows, #PB_OS_Web" the second comparison is unknown: Windows gives True
// Or Unknown, which is True, and Linux gives False Or Unknown, which is Unknown. The target system
// may stand in the subject or among the values.
TEST(Condition, ACaseComparesTheSubjectWithEachValue) {
  struct Case {
    const char* subject;
    const char* values;
    Truth windows;
    Truth linux;
  };
  // A malformed value spoils the case even beside a match: "#PB_OS_Windows," ends in an empty
  // value and is unknown on Windows too. A value that is merely undecidable does not, so
  // "(#PB_OS_Windows) + 0, #PB_OS_Linux" is still true on Linux.
  const std::vector<Case> cases = {
      {"#PB_Compiler_OS", "#PB_OS_Windows", T, F},
      {"#PB_Compiler_OS", "#PB_OS_MacOS, #PB_OS_Linux", F, T},
      {"#PB_OS_Linux", "#PB_Compiler_OS", F, T},
      {"#PB_Compiler_OS", "#PB_OS_Windows, #PB_OS_Web", T, U},
      {"#PB_Compiler_OS", "1", U, U},
      {"#PB_Compiler_OS + 0", "#PB_OS_Windows", U, U},
      {"#PB_Compiler_OS = #PB_OS_Linux", "1", U, U},
      // Values and subjects in parentheses, at any depth.
      {"#PB_Compiler_OS", "(#PB_OS_Windows)", T, F},
      {"(#PB_Compiler_OS)", "#PB_OS_MacOS, ((#PB_OS_Linux))", F, T},
      {"((#PB_Compiler_OS))", "(#PB_OS_MacOS)", F, F},
      {"#PB_Compiler_OS", "(#PB_OS_Windows) + 0, #PB_OS_Linux", U, T},
      {"#PB_Compiler_OS", "(#PB_OS_Windows = #PB_OS_Windows)", U, U},
      // A value is one side of a comparison: more words in it compare nothing.
      {"#PB_Compiler_OS", "#PB_OS_Linux Or #PB_OS_Windows", U, U},
      {"#PB_Compiler_OS", "Not #PB_OS_Linux", U, U},
      {"#PB_Compiler_OS", "#PB_OS_Linux = #PB_OS_Linux", U, U},
      // Nothing to compare, an empty value, an empty side or a malformed subject: malformed.
      {"#PB_Compiler_OS", "", U, U},
      {"#PB_Compiler_OS", "#PB_OS_Windows,", U, U},
      {"#PB_Compiler_OS", ", #PB_OS_Linux", U, U},
      {"#PB_Compiler_OS", "#PB_OS_Windows, = #PB_OS_Linux", U, U},
      {"#PB_Compiler_OS", "#PB_OS_Windows, ()", U, U},
      {"#PB_Compiler_OS", "(#PB_OS_Windows", U, U},
      {"#PB_Compiler_OS", "#PB_OS_Windows, 18446744073709551616", U, U},
      {"", "#PB_Compiler_OS", U, U},
      {"(#PB_Compiler_OS", "#PB_OS_Windows", U, U},
      {"#PB_Compiler_OS =", "#PB_OS_Windows", U, U},
      // Without the target system, a case is unknown.
      {"#PB_Compiler_Processor", "#PB_Processor_x64", U, U},
      {"1", "1", U, U},
  };
  for (const Case& c : cases) {
    const Lexed subject(c.subject);
    const Lexed values(c.values);
    for (const auto& [target, expected] :
         {std::pair{TargetSystem::Windows, c.windows}, std::pair{TargetSystem::Linux, c.linux}}) {
      // The subject is read first and its result handed to the case, as a select block precedes
      // its cases. Both calls get the same target, so that the two sides of each comparison speak
      // of one system.
      EXPECT_EQ(
          Shown(EvaluateCase(ReadSelectSubject(subject.tokens, target), values.tokens, target)),
          Shown(expected))
          << c.subject << " / " << c.values;
    }
  }
}

}  // namespace
}  // namespace tessalin
