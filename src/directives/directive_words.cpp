#include "directives/directive_steps.h"
#include "directives/include_binary.h"

namespace tessalin {

void TranslateDirectiveWord(PassState& pass, DirectiveState& state) {
  const TokenStream& tokens = pass.stream();
  if (tokens.Kind() != TokenKind::Identifier) return;
  switch (tokens.WordAt(0)) {
    case Word::CompilerIf:
    case Word::CompilerSelect:
      ++state.compilerBlockDepth;
      break;
    case Word::CompilerEndIf:
    case Word::CompilerEndSelect:
      // A closer without its opener is the compiler's to report; it opens nothing here.
      if (state.compilerBlockDepth > 0) --state.compilerBlockDepth;
      break;
    case Word::IncludeBinary:
      TranslateIncludeBinary(pass, state);
      break;
    default:
      break;
  }
}

}  // namespace tessalin
