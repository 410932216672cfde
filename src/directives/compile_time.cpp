#include <string>
#include <string_view>

#include "directives/directive_steps.h"
#include "program/run.h"
#include "support/text.h"

namespace tessalin {
namespace {

// A class is known to the compiler as an interface of its own name and a structure named "s"
// and its name; sizes and attribute offsets live in the structure.
bool IsClassName(Run& run, const TokenStream& tokens, std::int64_t index) {
  return tokens.KindOf(index) == TokenKind::Identifier &&
         run.classes.FindClass(tokens.TextOf(index)) != nullptr;
}

void PrefixStructure(TokenStream& tokens, std::int64_t index) {
  tokens.SetTextOf(index, "s" + std::string(tokens.TextOf(index)));
}

}  // namespace

void TranslateSizeOf(PassState& pass, DirectiveState& state) {
  TokenStream& tokens = pass.stream();
  Run& run = pass.run;
  const int line = tokens.Line();
  const std::int64_t start = tokens.GetIndex();

  // A SizeOf inside the parentheses of an earlier one on its line would stop where that one
  // stopped, and that one has seen every token on the way.
  if (start + 2 < state.sizeOfScanStop) return;

  std::int64_t index = start + 2;
  if (IsClassName(run, tokens, index)) PrefixStructure(tokens, index);
  for (++index; index < tokens.Count(); ++index) {
    if (tokens.LineOf(index) > line) break;
    if (tokens.KindOf(index) == TokenKind::Operator && tokens.TextOf(index) == ")") break;
    if (IsClassName(run, tokens, index)) PrefixStructure(tokens, index);
  }
  state.sizeOfScanStop = static_cast<int>(index);
}

void TranslateOffsetOf(PassState& pass) {
  TokenStream& tokens = pass.stream();
  // OffsetOf(Name\method()) keeps asking the interface; an attribute's offset is the
  // structure's. Names that are no class stay as they are.
  if (tokens.TextAt(5) == "(") return;
  const std::int64_t index = tokens.GetIndex() + 2;
  if (IsClassName(pass.run, tokens, index)) PrefixStructure(tokens, index);
}

void TranslateDefined(PassState& pass) {
  TokenStream& tokens = pass.stream();
  if (EqualsLower(tokens.TextAt(4), "#pb_class")) tokens.SetTextAt(4, "#PB_Interface");
}

}  // namespace tessalin
