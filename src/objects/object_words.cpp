// The object words inside a method body: `This`, `*this`, `Base`, "->" and «Class.Method(». The
// header declares two pointers to the object: `*this` (the structure, for attributes) and
// `*thisM` (the interface, for method calls); the words here are mapped onto them.
#include <string>
#include <string_view>

#include "lexer/words.h"
#include "objects/object_steps.h"
#include "program/class_table.h"
#include "program/error.h"
#include "program/run.h"
#include "support/text.h"

namespace tessalin {
namespace {

// Inline: the direct-call test asks it for nearly every token of a method body.
[[gnu::always_inline]] inline bool IsOperator(const TokenStream& tokens, int offset,
                                              std::string_view text) {
  return tokens.KindAt(offset) == TokenKind::Operator && tokens.TextAt(offset) == text;
}

bool IsIdentifier(const TokenStream& tokens, int offset) {
  return tokens.KindAt(offset) == TokenKind::Identifier;
}

// Where `lower` (ASCII, lower case) occurs in `text` compared without case, from `from` on.
std::size_t FindLower(std::string_view text, std::string_view lower, std::size_t from = 0) {
  if (lower.size() > text.size()) return std::string_view::npos;
  for (std::size_t i = from; i + lower.size() <= text.size(); ++i) {
    if (EqualsLower(text.substr(i, lower.size()), lower)) return i;
  }
  return std::string_view::npos;
}

// Words before «name.type(» that declare an array, a list or a map rather than call a method.
bool DeclaresContainer(std::string_view word) {
  for (const std::string_view keyword :
       {"dim", "redim", "newlist", "newmap", "list", "map", "array"}) {
    if (EqualsLower(word, keyword)) return true;
  }
  return false;
}

void CheckReservedWords(PassState& pass) {
  const TokenStream& tokens = pass.stream();
  if (tokens.WordAt(0) == Word::StarThis) {
    const std::string_view before = tokens.TextAt(-1);
    if (EqualsLower(before, "protected") || EqualsLower(before, "global") ||
        EqualsLower(before, "shared") || EqualsLower(before, "static")) {
      ThrowSourceError(tokens,
                       "'this' and '*this' are reserved for OOP usage and can't be type defined as "
                       "'Protected', 'Global', 'Shared', or 'Static'");
    }
    // Only an assignment is refused; «If This = *other» compares.
    if (tokens.TextAt(1) == "=" && tokens.StartsStatementAt(0)) {
      ThrowSourceError(tokens,
                       "'this' and '*this' are reserved for OOP usage and can't receive values "
                       "manually");
    }
  } else if (tokens.WordAt(0) == Word::Base && tokens.TextAt(1) != "(" && tokens.TextAt(3) != "(") {
    ThrowSourceError(tokens,
                     "'Base' is reserved for OOP language and can't be used as variable name");
  }
}

void RewriteArrow(TokenStream& tokens) {
  if (tokens.WordAt(0) != Word::Arrow || tokens.Kind() != TokenKind::Operator) return;
  const std::string_view before = tokens.TextAt(-1);
  const bool afterName = IsIdentifier(tokens, -1) && (SetsOf(tokens.WordAt(-1)) & kLanguage) == 0;
  if (afterName || before == ")" || before == "]") {
    tokens.SetText("\\");  // an access through the object named (or indexed) before it
  } else {
    tokens.SetText("*this\\");  // the current object
    tokens.SetKind(TokenKind::Identifier);
  }
}

// Whether the name at `offset` is a `List`, `Map` or `Array` attribute of the method's class or
// of its base: `This\items()` then reaches the attribute, not a method. Out of line: it is asked
// only about calls, and most classes hold no such attribute.
[[gnu::noinline]] bool IsContainerAttribute(PassState& pass, int offset) {
  ClassTable& classes = pass.run.classes;
  const ClassRecord* record = classes.Current();
  if (record == nullptr) return false;
  const ClassRecord* base = pass.currentBase.empty() ? nullptr : classes.Base();
  const bool baseHolds = base != nullptr && base->HasContainers();
  if (!record->HasContainers() && !baseHolds) return false;
  const std::string_view name = pass.stream().TextAt(offset);
  return record->HasContainer(name) || (baseHolds && base->HasContainer(name));
}

// A method call goes through the interface; an attribute access keeps the structure. Answers the
// offset of the name called, or 0 when the token starts no call.
int MethodCallName(const TokenStream& tokens) {
  if (!IsIdentifier(tokens, 0)) return 0;
  if (tokens.WordAt(0) == Word::StarThis) {
    if (tokens.KindAt(1) == TokenKind::Operator &&
        (tokens.TextAt(1) == "\\" || tokens.TextAt(1) == "->") && IsIdentifier(tokens, 2) &&
        IsOperator(tokens, 3, "(")) {
      return 2;
    }
  } else if (tokens.WordAt(0) == Word::StarThisPath && IsIdentifier(tokens, 1) &&
             IsOperator(tokens, 2, "(")) {
    return 1;
  }
  return 0;
}

void RewriteMethodCall(PassState& pass) {
  TokenStream& tokens = pass.stream();
  const int name = MethodCallName(tokens);
  if (name == 0 || IsContainerAttribute(pass, name)) return;
  tokens.SetText(name == 2 ? "*thisM" : "*thisM\\");
}

void RewriteBase(PassState& pass) {
  TokenStream& tokens = pass.stream();
  if (pass.currentBase.empty()) return;
  const std::string_view text = tokens.Text();
  // «Base(» is the base constructor, which the derived interface inherits as a method named like
  // the base; «Base» with a "(" three tokens on («Base.Draw(») is left as written.
  if (IsIdentifier(tokens, 0) && tokens.WordAt(0) == Word::Base &&
      (tokens.TextAt(1) == "(" || tokens.TextAt(3) != "(")) {
    tokens.SetText(pass.currentBase);
    return;
  }
  if ((tokens.MarksOf(tokens.GetIndex()) & kBaseConstructor) == 0) return;
  const std::string replacement = "M\\" + pass.currentBase;
  std::string rewritten;
  std::size_t from = 0;
  for (std::size_t at = FindLower(text, "\\base"); at != std::string_view::npos;
       at = FindLower(text, "\\base", from)) {
    rewritten.append(text.substr(from, at - from));
    rewritten += replacement;
    from = at + 5;
  }
  rewritten.append(text.substr(from));
  tokens.SetText(rewritten);
}

// «Shape.Draw(x)» calls that class's implementation directly on the current object.
void RewriteDirectCall(PassState& pass) {
  TokenStream& tokens = pass.stream();
  if (!IsIdentifier(tokens, 0) || !IsOperator(tokens, 1, ".") || !IsIdentifier(tokens, 2) ||
      !IsOperator(tokens, 3, "(")) {
    return;
  }
  const std::string_view name = tokens.Text();
  const std::string_view method = tokens.TextAt(2);
  if (DeclaresContainer(tokens.TextAt(-1))) return;
  if (const ArrayEntry* array = pass.run.arrays.Find(name);
      array != nullptr && EqualsIgnoreCase(array->type, method)) {
    return;  // an element of an array declared with Dim
  }
  const ClassRecord* record = pass.run.classes.FindClass(name);
  if (record == nullptr) {
    ThrowSourceError(tokens, "Class not defined: " + std::string(name));
  }
  if (record->MethodsNamed(method).empty()) {
    ThrowSourceError(tokens,
                     record->name + " does not contain a method named " + std::string(method));
  }
  tokens.SetTextAt(2, std::string(name) + "_" + std::string(method));
  tokens.SetTextAt(3, tokens.TextAt(4) == ")" ? "(*this" : "(*this,");
  tokens.SetTextAt(1, "");
  tokens.SetText("");
  tokens.SetKind(TokenKind::Operator);
}

}  // namespace

void RewriteMethodToken(PassState& pass) {
  if (!pass.inMethod) return;
  TokenStream& tokens = pass.stream();
  // Every rewrite but the direct call starts at an object word: other tokens, most of a method
  // body, go to the direct call alone.
  if (!IsObjectWord(tokens.WordAt(0))) {
    RewriteDirectCall(pass);
    return;
  }
  if (tokens.Kind() == TokenKind::Identifier && tokens.WordAt(0) == Word::This) {
    tokens.SetText("*this");
  }
  CheckReservedWords(pass);
  RewriteArrow(tokens);
  RewriteMethodCall(pass);
  RewriteBase(pass);
  RewriteDirectCall(pass);
}

}  // namespace tessalin
