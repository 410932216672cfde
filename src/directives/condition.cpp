#include "directives/condition.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "support/text.h"

namespace tessalin {
namespace {

// What a part of a condition gives. A malformed part is not a value of its own: it makes the
// whole condition Unknown, whatever the parts around it give.
enum class Result : std::uint8_t { False, True, Unknown };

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
  if (a == Result::False || b == Result::False) return Result::False;
  if (a == Result::True && b == Result::True) return Result::True;
  return Result::Unknown;
}

Result Or(Result a, Result b) {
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

bool IsJoiner(const ConditionToken& token) {
  return token.kind == TokenKind::Identifier &&
         (token.word == Word::And || token.word == Word::Or || token.word == Word::Xor);
}

bool MentionsTargetSystem(ConditionTokens tokens) {
  for (const ConditionToken& token : tokens) {
    if (IsConstant(token, "#pb_compiler_os")) return true;
  }
  return false;
}

using Value = ConditionValue;

int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 99;
}

enum class Literal : std::uint8_t { NotInteger, Integer, TooLarge };

// A decimal, "$" hexadecimal or "%" binary literal of digits only. One that no 64-bit integer
// holds is a mistake the compiler refuses; any other number is no integer literal.
Literal ReadInteger(std::string_view text, std::uint64_t& number) {
  std::uint64_t base = 10;
  if (!text.empty() && text.front() == '$') {
    base = 16;
    text.remove_prefix(1);
  } else if (!text.empty() && text.front() == '%') {
    base = 2;
    text.remove_prefix(1);
  }
  if (text.empty()) return Literal::NotInteger;
  constexpr std::uint64_t kLargest = std::numeric_limits<std::uint64_t>::max();
  number = 0;
  bool tooLarge = false;
  for (const char c : text) {
    const auto digit = static_cast<std::uint64_t>(DigitValue(c));
    if (digit >= base) return Literal::NotInteger;
    if (number > (kLargest - digit) / base) tooLarge = true;
    number = number * base + digit;
  }
  return tooLarge ? Literal::TooLarge : Literal::Integer;
}

Value SystemValue(const ConditionToken& token, TargetSystem target) {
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

// One side of a comparison, or an operand that compares nothing, as far as it has been read.
struct Side {
  enum class Kind : std::uint8_t { Empty, OneValue, Group, Other } kind = Kind::Empty;
  Value value;  // a value, or a group that is one value in parentheses; none for other sides
  Result group = Result::Unknown;  // what a group gives as a condition

  static Side Other() { return {Kind::Other, Value{}, Result::Unknown}; }
  static Side Of(const Value& value) { return {Kind::OneValue, value, Result::Unknown}; }
  static Side Group(const Value& value, Result result) { return {Kind::Group, value, result}; }
};

// An operand as a condition: a literal is true when not 0, a group gives its condition.
Result Alone(const Side& side) {
  if (side.kind == Side::Kind::Group) return side.group;
  if (side.kind == Side::Kind::OneValue && side.value.kind == Value::Kind::Integer) {
    return FromBool(side.value.number != 0);
  }
  return Result::Unknown;
}

// The operand being read: Not words before it, then its sides between "=" and "<>".
struct Operand {
  bool negated = false;
  int comparisons = 0;  // "=" and "<>" read so far (2 for more)
  bool equal = true;    // the first one is "="
  Side left;            // the side before the first one
  Side side;            // the side being read
};

// A condition being read: the whole one, or one in parentheses.
struct Level {
  Result result = Result::Unknown;
  Word joiner = Word::None;  // the word before the operand being read; None for the first
  Value value;               // the level's one operand when that is one value
  Operand operand;
};

// The levels of open parentheses, the outermost first: the first few in the reader itself,
// deeper ones on the heap. A condition is read for every compiler block, and most open none.
class LevelStack {
 public:
  Level& front() { return inline_[0]; }
  const Level& front() const { return inline_[0]; }
  Level& back() { return count_ <= kInline ? inline_[count_ - 1] : deeper_.back(); }
  std::size_t size() const { return count_; }
  void emplace_back() {
    if (count_ < kInline) {
      inline_[count_] = Level{};
    } else {
      deeper_.emplace_back();
    }
    ++count_;
  }
  void pop_back() {
    if (count_ > kInline) deeper_.pop_back();
    --count_;
  }

 private:
  static constexpr std::size_t kInline = 2;
  std::array<Level, kInline> inline_;
  std::vector<Level> deeper_;
  std::size_t count_ = 0;
};

// Reads a condition token by token, from left to right. Every open parenthesis is a level of
// its own on a stack of the reader, not a call: a condition nested a hundred thousand deep is
// read as quickly as a flat one, and no deeper in the machine's stack.
class Reader {
 public:
  explicit Reader(TargetSystem target) : target_(target) { levels_.emplace_back(); }

  // Reads a CompilerCase's values: at the outermost level "," separates them, each is the right
  // side of a comparison with `subject`, and the comparisons are joined by Or.
  void CompareEachWith(const Value& subject) {
    caseSubject_ = subject;
    readsCase_ = true;
    StartOperand(levels_.front());
  }

  void Read(ConditionTokens tokens) {
    for (const ConditionToken& token : tokens) {
      if (malformed_) return;
      Take(token);
    }
  }

  // The whole condition once every token has been read; false when it is malformed.
  bool End(Result& result, Value& value) {
    if (skipped_ != 0 || levels_.size() != 1) malformed_ = true;
    if (!malformed_) EndOperand(levels_.back());
    if (malformed_) return false;
    result = levels_.back().result;
    value = levels_.back().value;
    return true;
  }

 private:
  void Take(const ConditionToken& token) {
    // A literal that no 64-bit integer holds makes the condition malformed, wherever it stands.
    std::uint64_t number = 0;
    const Literal literal =
        token.kind == TokenKind::Number ? ReadInteger(token.text, number) : Literal::Integer;
    if (literal == Literal::TooLarge) {
      malformed_ = true;
      return;
    }
    // The parentheses of a call or an index are balanced, but their insides are no condition.
    if (skipped_ != 0) {
      if (IsOperator(token, "(")) ++skipped_;
      if (IsOperator(token, ")")) --skipped_;
      return;
    }
    Level& level = levels_.back();
    Operand& operand = level.operand;
    const bool caseLevel = readsCase_ && levels_.size() == 1;
    if (IsOperator(token, "(")) {
      if (operand.side.kind == Side::Kind::Empty) {
        levels_.emplace_back();  // `level` and `operand` are not used after this
      } else {
        operand.side = Side::Other();
        skipped_ = 1;
      }
    } else if (IsOperator(token, ")")) {
      CloseGroup();
    } else if (caseLevel && IsOperator(token, ",")) {
      EndOperand(level);
      level.joiner = Word::Or;
    } else if (!caseLevel && IsJoiner(token)) {
      EndOperand(level);
      level.joiner = token.word;
    } else if (token.kind == TokenKind::Identifier && token.word == Word::Not &&
               operand.side.kind == Side::Kind::Empty && operand.comparisons == 0) {
      operand.negated = !operand.negated;
    } else if (IsOperator(token, "=") || IsOperator(token, "<>")) {
      if (operand.side.kind == Side::Kind::Empty) {
        malformed_ = true;
        return;
      }
      if (++operand.comparisons == 1) {
        operand.left = operand.side;
        operand.equal = token.text == "=";
      }
      operand.comparisons = std::min(operand.comparisons, 2);
      operand.side = Side{};
    } else if (operand.side.kind == Side::Kind::Empty) {
      operand.side = SideOf(token, literal, number);
    } else {
      operand.side = Side::Other();
    }
  }

  // A side that starts with `token`; a number token comes read (`literal`, `number`).
  Side SideOf(const ConditionToken& token, Literal literal, std::uint64_t number) const {
    Value value;
    if (token.kind == TokenKind::Number) {
      if (literal == Literal::Integer) {
        value.kind = Value::Kind::Integer;
        value.number = number;
      }
    } else {
      value = SystemValue(token, target_);
    }
    if (value.kind == Value::Kind::None) return Side::Other();
    return Side::Of(value);
  }

  // The ")" of the innermost level: it becomes a side of the level around it.
  void CloseGroup() {
    if (levels_.size() == 1) {
      malformed_ = true;
      return;
    }
    Level& inner = levels_.back();
    EndOperand(inner);
    const Side group = Side::Group(inner.value, inner.result);
    levels_.pop_back();
    levels_.back().operand.side = group;
  }

  void StartOperand(Level& level) const {
    level.operand = Operand{};
    if (readsCase_ && &level == &levels_.front()) {
      level.operand.comparisons = 1;
      level.operand.left =
          caseSubject_.kind == Value::Kind::None ? Side::Other() : Side::Of(caseSubject_);
    }
  }

  // Joins the operand just read to what the level gave before it.
  void EndOperand(Level& level) {
    const Operand& operand = level.operand;
    if (operand.side.kind == Side::Kind::Empty) {
      malformed_ = true;  // an empty operand, or an empty side of a comparison
      return;
    }
    Result result = Result::Unknown;
    if (operand.comparisons == 0) {
      result = Alone(operand.side);
    } else if (operand.comparisons == 1) {
      result = Compare(operand.left.value, operand.side.value, operand.equal);
    }
    if (operand.negated) result = Not(result);
    const bool oneValue = !operand.negated && operand.comparisons == 0;
    switch (level.joiner) {
      case Word::None:
        level.result = result;
        level.value = oneValue ? operand.side.value : Value{};
        break;
      case Word::And:
        level.result = And(level.result, result);
        level.value = Value{};
        break;
      case Word::Or:
        level.result = Or(level.result, result);
        level.value = Value{};
        break;
      default:  // Xor, never decided here
        level.result = Result::Unknown;
        level.value = Value{};
        break;
    }
    StartOperand(level);
  }

  TargetSystem target_;
  LevelStack levels_;
  std::size_t skipped_ = 0;  // parentheses open inside a call or an index being passed over
  bool malformed_ = false;
  bool readsCase_ = false;
  Value caseSubject_;
};

}  // namespace

Truth EvaluateCondition(ConditionTokens condition, TargetSystem target) {
  if (!MentionsTargetSystem(condition)) return Truth::Unknown;
  Reader reader(target);
  reader.Read(condition);
  Result result = Result::Unknown;
  Value value;
  return reader.End(result, value) ? ToTruth(result) : Truth::Unknown;
}

SelectSubject ReadSelectSubject(ConditionTokens subject, TargetSystem target) {
  SelectSubject read;
  read.mentionsTarget = MentionsTargetSystem(subject);
  Reader reader(target);
  reader.Read(subject);
  Result ignored = Result::Unknown;
  read.wellFormed = reader.End(ignored, read.value);
  return read;
}

Truth EvaluateCase(const SelectSubject& subject, ConditionTokens values, TargetSystem target) {
  if (!subject.mentionsTarget && !MentionsTargetSystem(values)) return Truth::Unknown;
  if (!subject.wellFormed) return Truth::Unknown;
  Reader reader(target);
  reader.CompareEachWith(subject.value);
  reader.Read(values);
  Result result = Result::Unknown;
  Value value;
  return reader.End(result, value) ? ToTruth(result) : Truth::Unknown;
}

}  // namespace tessalin
