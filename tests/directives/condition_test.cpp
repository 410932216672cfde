#include "directives/condition.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "lexer/token_stream.h"

namespace tessalin {
namespace {

// The tokens of `text` as the conditional step hands them over.
struct Lexed {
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

std::string Shown(Truth truth) {
  return truth == T ? "true" : truth == F ? "false" : "unknown";
}

TEST(Condition, EvaluatesTheTargetSystemWithThreeValues) {
  struct Case {
    const char* condition;
    Truth windows;
    Truth linux;
    Truth macos;
  };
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
      // Operands of any other form are unknown.
      {"#PB_Compiler_OS", U, U, U},
      {"#PB_Compiler_OS = 1", U, U, U},
      {"#PB_Compiler_OS = #PB_OS_Web", U, U, U},
      {"#PB_Compiler_OS > #PB_OS_Windows", U, U, U},
      {"#PB_Compiler_OS = #PB_OS_Windows = 1", U, U, U},
      {"#PB_Compiler_OS + 0 = #PB_OS_Windows", U, U, U},
      {"(#PB_Compiler_OS) = #PB_OS_Windows", U, U, U},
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
  };
  for (const Case& c : cases) {
    const Lexed lexed(c.condition);
    const Truth expected[] = {c.windows, c.linux, c.macos};
    const TargetSystem targets[] = {TargetSystem::Windows, TargetSystem::Linux,
                                    TargetSystem::MacOS};
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(Shown(EvaluateCondition(lexed.tokens, targets[i])), Shown(expected[i]))
          << "«" << c.condition << "» for target " << i;
    }
  }
}

TEST(Condition, NestingBeyondAnyRealConditionIsUnknown) {
  const std::string deep(2000, '(');
  const std::string close(2000, ')');
  const Lexed lexed(deep + "#PB_Compiler_OS = #PB_OS_Linux" + close);
  EXPECT_EQ(EvaluateCondition(lexed.tokens, TargetSystem::Linux), U);
  std::string nots;
  for (int i = 0; i < 2000; ++i) nots += "Not ";
  const Lexed negated(nots + "#PB_Compiler_OS = #PB_OS_Linux");
  EXPECT_EQ(EvaluateCondition(negated.tokens, TargetSystem::Linux), U);
  const Lexed shallow("((((#PB_Compiler_OS = #PB_OS_Linux))))");
  EXPECT_EQ(EvaluateCondition(shallow.tokens, TargetSystem::Linux), T);
}

TEST(Condition, ACaseComparesTheSubjectWithEachValue) {
  struct Case {
    const char* subject;
    const char* values;
    Truth windows;
    Truth linux;
  };
  const std::vector<Case> cases = {
      {"#PB_Compiler_OS", "#PB_OS_Windows", T, F},
      {"#PB_Compiler_OS", "#PB_OS_MacOS, #PB_OS_Linux", F, T},
      {"#PB_OS_Linux", "#PB_Compiler_OS", F, T},
      {"#PB_Compiler_OS", "#PB_OS_Windows, #PB_OS_Web", T, U},
      {"#PB_Compiler_OS", "1", U, U},
      {"#PB_Compiler_OS", "(#PB_OS_Windows)", U, U},
      {"#PB_Compiler_OS + 0", "#PB_OS_Windows", U, U},
      // Nothing to compare, or an empty value: malformed.
      {"#PB_Compiler_OS", "", U, U},
      {"#PB_Compiler_OS", "#PB_OS_Windows,", U, U},
      {"#PB_Compiler_OS", ", #PB_OS_Linux", U, U},
      // Without the target system, a case is unknown.
      {"#PB_Compiler_Processor", "#PB_Processor_x64", U, U},
      {"1", "1", U, U},
  };
  for (const Case& c : cases) {
    const Lexed subject(c.subject);
    const Lexed values(c.values);
    EXPECT_EQ(Shown(EvaluateCase(subject.tokens, values.tokens, TargetSystem::Windows)),
              Shown(c.windows))
        << c.subject << " / " << c.values;
    EXPECT_EQ(Shown(EvaluateCase(subject.tokens, values.tokens, TargetSystem::Linux)),
              Shown(c.linux))
        << c.subject << " / " << c.values;
  }
}

}  // namespace
}  // namespace tessalin
