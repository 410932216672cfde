#include <string>
#include <string_view>

#include "directives/directive_steps.h"
#include "program/run.h"
#include "support/text.h"

namespace tessalin {
namespace {

bool IsModuleOperator(const TokenStream& tokens, std::int64_t index) {
  return tokens.WordOf(index) == Word::ModuleOperator;
}

// A class is known to the compiler as an interface of its own name and a structure named "s"
// and its name; sizes and attribute offsets live in the structure.
bool IsClassName(Run& run, const TokenStream& tokens, std::int64_t index) {
  return tokens.KindOf(index) == TokenKind::Identifier && !IsModuleOperator(tokens, index + 1) &&
         run.classes.FindClass(tokens.TextOf(index)) != nullptr;
}

// How many tokens a module's name and "::" take before the name at `index`: `M::C`.
int ModulePrefix(const TokenStream& tokens, std::int64_t index) {
  return tokens.KindOf(index) == TokenKind::Identifier && IsModuleOperator(tokens, index + 1) ? 2
                                                                                              : 0;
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
  for (++index; tokens.Has(index); ++index) {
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
  // The name may be a module's: OffsetOf(M::Name\attribute).
  const int prefix = ModulePrefix(tokens, tokens.GetIndex() + 2);
  if (tokens.TextAt(5 + prefix) == "(") return;
  const std::int64_t index = tokens.GetIndex() + 2 + prefix;
  if (IsClassName(pass.run, tokens, index)) PrefixStructure(tokens, index);
}

void TranslateDefined(PassState& pass) {
  TokenStream& tokens = pass.stream();
  // Defined(M::Name, #PB_Class) asks for a module's class.
  const int flag = 4 + ModulePrefix(tokens, tokens.GetIndex() + 2);
  if (EqualsLower(tokens.TextAt(flag), "#pb_class")) tokens.SetTextAt(flag, "#PB_Interface");
}

}  // namespace tessalin
