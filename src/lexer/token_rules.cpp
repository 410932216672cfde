#include "lexer/token_rules.h"

#include <array>
#include <cstdint>
#include <span>

#include "support/text.h"

namespace tessalin {
namespace {

constexpr bool IsLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
constexpr bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
constexpr bool IsHexDigit(char c) {
  return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
constexpr bool IsNameChar(char c) {
  return detail::kCharClasses.name[static_cast<unsigned char>(c)];
}

// Words and operators after which "#" or "*" begins a name; the two lists differ a little. After
// the module operator a name follows: `M::#Mode`, `M::*pointer`.
constexpr std::string_view kBothPrefixContexts[] = {"to",          "procedurereturn",
                                                    "select",      "if",
                                                    "elseif",      "compilerselect",
                                                    "while",       "until",
                                                    "with",        "debug",
                                                    "end",         "and",
                                                    "or",          "xor",
                                                    "not",         "#",
                                                    "includefile", "xincludefile",
                                                    "includepath", ",",
                                                    "/",           "+",
                                                    "-",           "%",
                                                    "!",           "~",
                                                    "|",           "&",
                                                    "<<",          ">>",
                                                    "<",           ">",
                                                    "<=",          ">=",
                                                    "=",           "<>",
                                                    "(",           "[",
                                                    "{",           ":",
                                                    "case",        "::"};
constexpr std::string_view kConstantOnlyContexts[] = {"compilercase", "compilerif",
                                                      "compilerelseif", "break", "includebinary"};
// "list", "map" and "array" declare a container whose elements may be pointers
// (`List *items.Node()`), in a structure as in a class body.
constexpr std::string_view kPointerOnlyContexts[] = {
    "deleteobject", "protected", "define", "global", "shared", "static",
    "dim",          "@",         "list",   "map",    "array"};

// Which of the lists above a lower-cased word is in, found with one hash probe: the test runs
// for every "#" and "*", and most "*" are multiplications after a plain name.
enum PrefixContext : std::uint8_t { kForBoth = 1, kForConstant = 2, kForPointer = 4 };

class PrefixContextTable {
 public:
  constexpr PrefixContextTable() {
    Add(kBothPrefixContexts, kForBoth);
    Add(kConstantOnlyContexts, kForConstant);
    Add(kPointerOnlyContexts, kForPointer);
  }
  constexpr std::uint8_t Lookup(std::string_view lower) const {
    if (lower.empty() || lower.size() > kLongest) return 0;
    for (std::size_t slot = Hash(lower);; slot = (slot + 1) & (kSlots - 1)) {
      const Entry& entry = entries_[slot];
      if (entry.word.empty()) return 0;
      if (entry.word == lower) return entry.contexts;
    }
  }

 private:
  static constexpr std::size_t kSlots = 128;  // power of two, well above the 58 words
  static constexpr std::size_t kLongest = 16;
  struct Entry {
    std::string_view word;
    std::uint8_t contexts = 0;
  };
  static constexpr std::size_t Hash(std::string_view word) {
    const auto first = static_cast<std::size_t>(static_cast<unsigned char>(word[0]));
    const auto last = static_cast<std::size_t>(static_cast<unsigned char>(word[word.size() - 1]));
    return (word.size() * 31U + first * 7U + last) & (kSlots - 1);
  }
  // Not a template over the list's length: clang evaluates the table before it would
  // instantiate one.
  constexpr void Add(std::span<const std::string_view> words, std::uint8_t context) {
    for (const std::string_view word : words) {
      for (std::size_t slot = Hash(word);; slot = (slot + 1) & (kSlots - 1)) {
        Entry& entry = entries_[slot];
        if (entry.word.empty()) entry.word = word;
        if (entry.word == word) {
          entry.contexts = static_cast<std::uint8_t>(entry.contexts | context);
          break;
        }
      }
    }
  }
  std::array<Entry, kSlots> entries_{};
};

constexpr PrefixContextTable kPrefixContexts;

// The same for the words of one character, by the character: every one is its own lower case.
struct SingleCharContexts {
  std::uint8_t contexts[256] = {};
  constexpr SingleCharContexts() {
    for (int c = 0; c < 256; ++c) {
      const char text[1] = {static_cast<char>(c)};
      contexts[c] = kPrefixContexts.Lookup(std::string_view(text, 1));
    }
  }
  constexpr std::uint8_t operator[](unsigned char c) const { return contexts[c]; }
};
constexpr SingleCharContexts kSingleCharContexts;

bool PrefixAllowed(char prefix, const ScanContext& context) {
  switch (context.previousKind) {
    case TokenKind::LineEnd:
      return true;
    case TokenKind::Operator:
    case TokenKind::Identifier:
      break;
    default:
      return false;
  }
  const std::string_view previous = context.previousText;
  if (previous.size() == 1) {
    // Mostly an operator ("(", ",", "="), found without lowering or hashing.
    const std::uint8_t contexts = kSingleCharContexts[static_cast<unsigned char>(previous[0])];
    if (previous[0] == '*' && context.previousKind == TokenKind::Operator) return true;
    return (contexts & (kForBoth | (prefix == '#' ? kForConstant : kForPointer))) != 0;
  }
  if (previous.size() > 16) return false;  // longer than any listed word
  std::array<char, 16> buffer{};
  for (std::size_t i = 0; i < previous.size(); ++i) buffer[i] = AsciiLower(previous[i]);
  const std::string_view lower(buffer.data(), previous.size());
  if (lower == "*" && context.previousKind == TokenKind::Operator) return true;
  const std::uint8_t contexts = kPrefixContexts.Lookup(lower);
  return (contexts & (kForBoth | (prefix == '#' ? kForConstant : kForPointer))) != 0;
}

// Length of the one character at the start of `text`: a whole UTF-8 sequence when it is one.
std::size_t CharacterLength(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t length = 1;
  if (lead >= 0xC2 && lead < 0xE0) {
    length = 2;
  } else if (lead >= 0xE0 && lead < 0xF0) {
    length = 3;
  } else if (lead >= 0xF0 && lead < 0xF5) {
    length = 4;
  }
  if (length > text.size()) return 1;
  for (std::size_t i = 1; i < length; ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0U) != 0x80U) return 1;
  }
  return length;
}

}  // namespace

ScanResult ScanIdentifier(std::string_view rest, const ScanContext& context) {
  std::size_t i = 0;
  if ((rest[0] == 'p' || rest[0] == 'P') && rest.size() >= 2 && rest[1] == '-' &&
      context.previousText == ".") {
    i = 2;  // a pseudotype such as p-ascii: the character after "p-" is not tested
  } else {
    if (rest[0] == '#' || rest[0] == '*') {
      if (!PrefixAllowed(rest[0], context)) return {};
      i = 1;
      while (i < rest.size() && IsBlank(rest[i])) ++i;
    }
    if (i >= rest.size() || !(IsLetter(rest[i]) || rest[i] == '_')) return {};
  }
  while (i < rest.size() && IsNameChar(rest[i])) ++i;
  return {i, TokenKind::Identifier};
}

ScanResult ScanQuoted(std::string_view rest) {
  const char first = rest[0];
  if (first == '~' && rest.size() >= 2 && rest[1] == '"') {
    // An escaped string: a backslash takes the character after it along.
    for (std::size_t i = 2; i < rest.size(); ++i) {
      if (rest[i] == '\\') {
        ++i;
      } else if (rest[i] == '"') {
        return {i + 1, TokenKind::String};
      }
    }
    return {rest.size(), TokenKind::String};
  }
  if (first != '"' && first != '\'') return {};
  const std::size_t close = rest.find(first, 1);
  if (close == std::string_view::npos) return {rest.size(), TokenKind::String};
  return {close + 1, first == '"' ? TokenKind::String : TokenKind::Number};
}

ScanResult ScanNumber(std::string_view rest, const ScanContext& context) {
  std::size_t n = 0;
  bool digitSeen = false;
  const char first = rest[0];
  if (first == '$') {
    n = 1;
    for (; n < rest.size(); ++n) {
      const char c = rest[n];
      if (IsHexDigit(c)) {
        digitSeen = true;
      } else if (IsBlank(c)) {
        // Blanks between "$" and the first digit belong to the number; after a digit they end it.
        if (digitSeen) break;
      } else {
        if (digitSeen) break;
        return {};
      }
    }
    return {n, TokenKind::Number};
  }
  if (first == '%') {
    if (context.previousKind == TokenKind::Identifier ||
        context.previousKind == TokenKind::Number || context.previousText == ")" ||
        context.previousText == "]") {
      return {};
    }
    n = 1;
  }
  char last = 0;  // the last digit, "." or exponent letter taken
  for (; n < rest.size(); ++n) {
    const char c = rest[n];
    if (IsDigit(c) || c == '.' || c == 'e' || c == 'E') {
      if (!digitSeen && (c == '.' || c == 'e' || c == 'E')) return {};
      if ((c == 'e' || c == 'E') && n > 0 && !IsDigit(rest[n - 1]) && rest[n - 1] != '.') break;
      digitSeen = true;
      last = c;
    } else if (c == '+' || c == '-') {
      if (!digitSeen) return {};
      if (last != 'e' && last != 'E') break;
    } else if (IsBlank(c)) {
      // blanks inside and after a number belong to it
    } else {
      if (digitSeen) break;
      return {};
    }
  }
  return {n, TokenKind::Number};
}

ScanResult ScanOperatorPair(std::string_view rest) {
  if (rest.size() < 2) return {};
  const char a = rest[0];
  const char b = rest[1];
  if ((a == '<' || a == '>' || a == '-') && (b == '>' || b == '<' || b == '=')) {
    return {2, TokenKind::Operator};
  }
  return {};
}

ScanResult ScanToken(std::string_view rest, const ScanContext& context) {
  if (rest.empty()) return {};
  if (const ScanResult common = ScanCommonToken(rest); common.length != 0) return common;
  return ScanUncommonToken(rest, context);
}

ScanResult ScanUncommonToken(std::string_view rest, const ScanContext& context) {
  if (rest[0] == '!' && context.previousKind == TokenKind::LineEnd) {
    return {rest.size(), TokenKind::AsmLine};
  }
  if (rest[0] == ';') return {rest.size(), TokenKind::Comment};
  // Starts that every rule before the one that takes them declines, handed to that rule at once.
  const char first = rest[0];
  if (IsDigit(first)) {
    if (const ScanResult number = ScanNumber(rest, context); number.length != 0) return number;
  } else if (first == '"' || first == '\'' ||
             (first == '~' && rest.size() >= 2 && rest[1] == '"')) {
    return ScanQuoted(rest);
  } else if (first == '<' || first == '>' || first == '-') {
    if (const ScanResult pair = ScanOperatorPair(rest); pair.length != 0) return pair;
    return {1, TokenKind::Operator};
  } else if (first == '*' || first == '#') {
    // A pointer or constant name, or else the operator alone: no later rule takes either start.
    if (const ScanResult name = ScanIdentifier(rest, context); name.length != 0) return name;
    return {1, TokenKind::Operator};
  }
  ScanResult result = ScanIdentifier(rest, context);
  if (result.length == 0) result = ScanQuoted(rest);
  if (result.length == 0) result = ScanNumber(rest, context);
  if (result.length == 0) result = ScanOperatorPair(rest);
  if (result.length == 0) result = {CharacterLength(rest), TokenKind::Operator};
  return result;
}

}  // namespace tessalin
