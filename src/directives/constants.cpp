#include <optional>
#include <string>
#include <string_view>

#include "directives/directive_steps.h"
#include "program/error.h"
#include "program/run.h"
#include "support/text.h"

namespace tessalin {
namespace {

std::string Quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

// A closed double-quoted literal. An unclosed one runs to the end of its line without the
// closing quote; an escaped one starts with "~"; a character constant with "'".
bool IsPlainLiteral(std::string_view text) {
  return text.size() >= 2 && text.front() == '"' && text.back() == '"';
}

bool InStream(const TokenStream& tokens, int offset) {
  return tokens.Has(static_cast<std::int64_t>(tokens.GetIndex()) + offset);
}

// The text a string-valued name stands for: a compiler constant with a value, or a recorded
// string constant; nothing for any other name. A module sees its own constants and none of the
// main code's; the table holds the main code's only. In a module the compiler constants alone
// are known here.
std::optional<std::string> StringNameValue(const PassState& pass, std::string_view name) {
  if (MayBeCompilerConstant(name)) {
    if (std::string value = CompilerConstantValue(pass, name); !value.empty()) return Quoted(value);
  }
  if (pass.run.modules.InModule()) return std::nullopt;
  if (const std::string* recorded = pass.run.constants.ValueOf(name)) return *recorded;
  return std::nullopt;
}

// The value of the definition at the cursor when it is a string: everything from the value up
// to the end of the statement is closed double-quoted literals and string-valued names joined
// by "+", recorded as one literal. An unclosed literal or an escaped one (~"...") is another
// form, alone as well as joined: such a value is not recorded.
std::optional<std::string> DefinedString(PassState& pass) {
  const TokenStream& tokens = pass.stream();
  std::string joined;
  int pieces = 0;
  bool wantPiece = true;
  for (int offset = 2; InStream(tokens, offset); ++offset) {
    const TokenKind kind = tokens.KindAt(offset);
    const std::string_view text = tokens.TextAt(offset);
    if (kind == TokenKind::LineEnd || kind == TokenKind::Comment || text == ":") break;
    if (!wantPiece) {
      if (kind != TokenKind::Operator || text != "+") return std::nullopt;
      wantPiece = true;
      continue;
    }
    std::string piece;
    if (kind == TokenKind::String) {
      piece = text;
    } else if (kind == TokenKind::Identifier && StartsWith(text, "#")) {
      std::optional<std::string> value = StringNameValue(pass, text);
      if (!value) return std::nullopt;
      piece = std::move(*value);
    } else {
      return std::nullopt;
    }
    if (!IsPlainLiteral(piece)) return std::nullopt;
    // A value that doubles with every definition outgrows any text long before memory runs out.
    if (joined.size() + piece.size() > TokenStream::kMaxLength) {
      ThrowSourceError(tokens, "Constant value too long: " + std::string(tokens.Text()));
    }
    joined.append(piece, 1, piece.size() - 2);
    ++pieces;
    wantPiece = false;
  }
  if (pieces == 0 || wantPiece) return std::nullopt;
  return Quoted(joined);
}

void DefineConstant(PassState& pass, const DirectiveState& state) {
  TokenStream& tokens = pass.stream();
  Run& run = pass.run;
  const std::string_view name = tokens.Text();

  // An active branch is read as if no block were there; in a possible one, which of two
  // definitions holds is the compiler's decision.
  ConstantEntry* existing = run.constants.Find(name);
  if (existing != nullptr && state.compilerBlocks.Current() == Branch::Active) {
    ThrowSourceError(tokens, "Constant already defined:" + existing->name);
  }
  std::optional<std::string> value = DefinedString(pass);

  // The value's first token stands for its text in the output too.
  if (tokens.KindAt(2) == TokenKind::Identifier && StartsWith(tokens.TextAt(2), "#")) {
    if (std::optional<std::string> named = StringNameValue(pass, tokens.TextAt(2))) {
      tokens.SetTextAt(2, *named);
    }
  }

  if (existing != nullptr) {
    // Defined again in a possible branch: which definition holds is the compiler's
    // decision, so the name is no longer replaced.
    existing->ambiguous = true;
    return;
  }
  if (value) run.constants.Add(std::string(name), std::move(*value));
}

}  // namespace

void TranslateConstant(PassState& pass, DirectiveState& state) {
  TokenStream& tokens = pass.stream();
  if (tokens.GetIndex() == state.leftAsItStands) return;
  // `M::#NAME` is the constant of a module, which the table of the main code's constants does
  // not hold: the compiler finds it.
  if (tokens.WordAt(-1) == Word::ModuleOperator) return;
  // A constant name is defined only where it starts a statement; elsewhere, as in
  // If #Name = "x", the "=" compares.
  if (tokens.StartsStatementAt(0) && tokens.KindAt(1) == TokenKind::Operator &&
      tokens.TextAt(1) == "=") {
    // A definition that the target never compiles, or that a module holds, is neither checked
    // nor recorded. Its value is translated as any use is, by the walk.
    if (state.compilerBlocks.Current() != Branch::Inactive && !pass.run.modules.InModule()) {
      DefineConstant(pass, state);
    }
    return;
  }
  if (std::optional<std::string> value = StringNameValue(pass, tokens.Text())) {
    tokens.SetText(*value);
    tokens.SetKind(TokenKind::String);
  }
}

}  // namespace tessalin
