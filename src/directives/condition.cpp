#include "directives/condition.h"

#include <cstddef>
#include <cstdint>

#include "support/text.h"

namespace tessalin {
namespace {

// What a part of a condition gives; Malformed makes the whole condition Unknown.
enum class Result : std::uint8_t { False, True, Unknown, Malformed };

// Deeper nesting than any real condition has: past it a condition counts as malformed, so that
// a line of thousands of parentheses cannot exhaust the stack.
constexpr int kDeepest = 64;

Result FromBool(bool value) {
  return value ? Result::True : Result::False;
}

Result Not(Result a) {
  switch (a) {
    case Result::False:
      return Result::True;
    case Result::True:
      return Result::False;
    default:
      return a;
  }
}

Result And(Result a, Result b) {
  if (a == Result::Malformed || b == Result::Malformed) return Result::Malformed;
  if (a == Result::False || b == Result::False) return Result::False;
  if (a == Result::True && b == Result::True) return Result::True;
  return Result::Unknown;
}

Result Or(Result a, Result b) {
  if (a == Result::Malformed || b == Result::Malformed) return Result::Malformed;
  if (a == Result::True || b == Result::True) return Result::True;
  if (a == Result::False && b == Result::False) return Result::False;
  return Result::Unknown;
}

Truth ToTruth(Result result) {
  switch (result) {
    case Result::False:
      return Truth::False;
    case Result::True:
      return Truth::True;
    default:
      return Truth::Unknown;
  }
}

bool IsOperator(const ConditionToken& token, std::string_view text) {
  return token.kind == TokenKind::Operator && token.text == text;
}

bool IsConstant(const ConditionToken& token, std::string_view lower) {
  return token.word == Word::ConstantName && EqualsLower(token.text, lower);
}

bool MentionsTargetSystem(ConditionTokens tokens) {
  for (const ConditionToken& token : tokens) {
    if (IsConstant(token, "#pb_compiler_os")) return true;
  }
  return false;
}

// A value that can be compared: a system or an integer literal.
struct Value {
  enum class Kind : std::uint8_t { None, System, Integer } kind = Kind::None;
  TargetSystem system = TargetSystem::Windows;
  std::uint64_t number = 0;
};

int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 99;
}

// A decimal, "$" hexadecimal or "%" binary literal of digits only (wrapping like the language's
// 64-bit arithmetic); nothing for any other number.
Value IntegerValue(std::string_view text) {
  std::uint64_t base = 10;
  if (!text.empty() && text.front() == '$') {
    base = 16;
    text.remove_prefix(1);
  } else if (!text.empty() && text.front() == '%') {
    base = 2;
    text.remove_prefix(1);
  }
  if (text.empty()) return {};
  std::uint64_t number = 0;
  for (const char c : text) {
    const int digit = DigitValue(c);
    if (static_cast<std::uint64_t>(digit) >= base) return {};
    number = number * base + static_cast<std::uint64_t>(digit);
  }
  return {Value::Kind::Integer, TargetSystem::Windows, number};
}

Value ValueOf(const ConditionToken& token, TargetSystem target) {
  if (token.kind == TokenKind::Number) return IntegerValue(token.text);
  if (token.word != Word::ConstantName) return {};
  if (IsConstant(token, "#pb_compiler_os")) return {Value::Kind::System, target, 0};
  if (IsConstant(token, "#pb_os_windows")) return {Value::Kind::System, TargetSystem::Windows, 0};
  if (IsConstant(token, "#pb_os_linux")) return {Value::Kind::System, TargetSystem::Linux, 0};
  if (IsConstant(token, "#pb_os_macos")) return {Value::Kind::System, TargetSystem::MacOS, 0};
  return {};
}

// `a = b` (or `a <> b` when `equal` is false); Unknown unless both are systems or both literals.
Result Compare(const Value& a, const Value& b, bool equal) {
  if (a.kind == Value::Kind::None || a.kind != b.kind) return Result::Unknown;
  const bool same = a.kind == Value::Kind::System ? a.system == b.system : a.number == b.number;
  return FromBool(same == equal);
}

class Evaluator {
 public:
  Evaluator(ConditionTokens tokens, TargetSystem target) : tokens_(tokens), target_(target) {}

  // The operands of [begin, end) joined by And, Or and Xor, from left to right.
  Result Condition(std::size_t begin, std::size_t end, int depth) const {
    if (depth > kDeepest) return Result::Malformed;
    Result result = Result::Unknown;
    Word joiner = Word::None;  // the word before the operand being read; None for the first
    std::size_t start = begin;
    int open = 0;  // parentheses open since `begin`
    for (std::size_t i = begin; i <= end; ++i) {
      if (i < end) {
        const ConditionToken& token = tokens_[i];
        if (IsOperator(token, "(")) {
          ++open;
          continue;
        }
        if (IsOperator(token, ")")) {
          if (--open < 0) return Result::Malformed;
          continue;
        }
        const bool joins =
            open == 0 && token.kind == TokenKind::Identifier &&
            (token.word == Word::And || token.word == Word::Or || token.word == Word::Xor);
        if (!joins) continue;
      } else if (open != 0) {
        return Result::Malformed;
      }
      const Result operand = Operand(start, i, depth);
      switch (joiner) {
        case Word::None:
          result = operand;
          break;
        case Word::And:
          result = And(result, operand);
          break;
        case Word::Or:
          result = Or(result, operand);
          break;
        default:  // Xor, never decided here
          result = result == Result::Malformed || operand == Result::Malformed ? Result::Malformed
                                                                               : Result::Unknown;
          break;
      }
      if (i < end) joiner = tokens_[i].word;
      start = i + 1;
    }
    return result;
  }

  // One operand, [begin, end), its parentheses balanced: Not, a parenthesised condition, a lone
  // value or a comparison of two values.
  Result Operand(std::size_t begin, std::size_t end, int depth) const {
    if (begin >= end || depth > kDeepest) return Result::Malformed;
    const ConditionToken& first = tokens_[begin];
    if (first.kind == TokenKind::Identifier && first.word == Word::Not) {
      return Not(Operand(begin + 1, end, depth + 1));
    }
    if (IsOperator(first, "(") && ClosingOf(begin) == end - 1) {
      return Condition(begin + 1, end - 1, depth + 1);
    }
    if (end - begin == 1) {
      const Value value = ValueOf(first, target_);
      if (value.kind == Value::Kind::Integer) return FromBool(value.number != 0);
      return Result::Unknown;
    }
    if (end - begin == 3) {
      const ConditionToken& op = tokens_[begin + 1];
      if (IsOperator(op, "=") || IsOperator(op, "<>")) {
        return Compare(ValueOf(first, target_), ValueOf(tokens_[begin + 2], target_),
                       op.text == "=");
      }
    }
    return Result::Unknown;
  }

 private:
  // The index of the ")" that closes the "(" at `open` (whose parentheses are balanced).
  std::size_t ClosingOf(std::size_t open) const {
    int depth = 0;
    for (std::size_t i = open; i < tokens_.size(); ++i) {
      if (IsOperator(tokens_[i], "(")) ++depth;
      if (IsOperator(tokens_[i], ")") && --depth == 0) return i;
    }
    return tokens_.size();
  }

  ConditionTokens tokens_;
  TargetSystem target_;
};

}  // namespace

Truth EvaluateCondition(ConditionTokens condition, TargetSystem target) {
  if (!MentionsTargetSystem(condition)) return Truth::Unknown;
  return ToTruth(Evaluator(condition, target).Condition(0, condition.size(), 0));
}

Truth EvaluateCase(ConditionTokens subject, ConditionTokens values, TargetSystem target) {
  if (!MentionsTargetSystem(subject) && !MentionsTargetSystem(values)) return Truth::Unknown;
  // The subject compares only when it is one value; any other is a comparison of more.
  const Value selected = subject.size() == 1 ? ValueOf(subject.front(), target) : Value{};
  Result result = Result::False;
  std::size_t start = 0;
  int open = 0;
  for (std::size_t i = 0; i <= values.size(); ++i) {
    if (i < values.size()) {
      if (IsOperator(values[i], "(")) ++open;
      if (IsOperator(values[i], ")") && --open < 0) return Truth::Unknown;
      if (open != 0 || !IsOperator(values[i], ",")) continue;
    } else if (open != 0) {
      return Truth::Unknown;
    }
    if (i == start) return Truth::Unknown;  // an empty value
    const Result term =
        i - start == 1 ? Compare(selected, ValueOf(values[start], target), true) : Result::Unknown;
    result = Or(result, term);
    start = i + 1;
  }
  return ToTruth(result);
}

}  // namespace tessalin
