#pragma once

// The conditions of CompilerIf, CompilerElseIf and CompilerCase, evaluated for the target system
// as far as they can be: only the operating system is known before compilation, so a condition
// is known only when it decides on #PB_Compiler_OS.
#include <cstdint>
#include <span>
#include <string_view>

#include "lexer/token.h"
#include "lexer/words.h"
#include "program/run.h"

namespace tessalin {

// Three-valued: a condition that cannot be decided here is Unknown.
enum class Truth : std::uint8_t { False, True, Unknown };

// One token of a condition, as the stream holds it (comments and continued line ends left out).
struct ConditionToken {
  TokenKind kind = TokenKind::Operator;
  Word word = Word::None;
  std::string_view text;
};
using ConditionTokens = std::span<const ConditionToken>;

// A value that a comparison can decide on: a system or an integer literal.
struct ConditionValue {
  enum class Kind : std::uint8_t { None, System, Integer } kind = Kind::None;
  TargetSystem system = TargetSystem::Windows;
  std::uint64_t number = 0;
};

// The condition of a CompilerIf or CompilerElseIf. A condition that does not mention
// #PB_Compiler_OS is Unknown. Otherwise it is read with the language's priorities ("=" and "<>"
// first, then Not, then And, Or and Xor on one level from left to right; parentheses group, to
// any depth) and Kleene's three-valued And, Or and Not; Xor is always Unknown. An operand is a
// comparison of two values, a lone value or a parenthesised condition; a value is #PB_OS_Windows,
// #PB_OS_Linux, #PB_OS_MacOS (#PB_Compiler_OS is the target's) or an integer literal, also in
// parentheses. Two systems compare by identity and two literals by value; a lone literal is true
// when it is not 0. Every other operand (a lone system, a system against a literal, functions,
// other constants, other operators, strings, a chained comparison) is Unknown. A malformed
// condition (an empty operand, a comparison with an empty side, unbalanced parentheses, an
// integer literal that 64 bits cannot hold) is Unknown as a whole.
Truth EvaluateCondition(ConditionTokens condition, TargetSystem target);

// The expression of a CompilerSelect, read once for all of its cases.
struct SelectSubject {
  bool mentionsTarget = false;  // it names #PB_Compiler_OS
  bool wellFormed = false;
  ConditionValue value;  // the one value it is; Kind::None for any other expression
};
SelectSubject ReadSelectSubject(ConditionTokens subject, TargetSystem target);

// The values of a CompilerCase of `CompilerSelect subject`: `CompilerCase V1, V2` is
// `subject = V1 Or subject = V2`, each value read as a side of a comparison of EvaluateCondition.
Truth EvaluateCase(const SelectSubject& subject, ConditionTokens values, TargetSystem target);

}  // namespace tessalin
