#include "directives/directive_steps.h"
#include "directives/include_binary.h"
#include "support/text.h"

namespace tessalin {

void TranslateDirectiveWord(PassState& pass, DirectiveState& state) {
  const TokenStream& tokens = pass.stream();
  if (tokens.Kind() != TokenKind::Identifier) return;
  const std::string_view text = tokens.Text();
  if (!MayBeDirectiveWord(text)) return;
  if (EqualsLower(text, "compilerif") || EqualsLower(text, "compilerselect")) {
    ++state.compilerBlockDepth;
  } else if (EqualsLower(text, "compilerendif") || EqualsLower(text, "compilerendselect")) {
    // A closer without its opener is the compiler's to report; it opens nothing here.
    if (state.compilerBlockDepth > 0) --state.compilerBlockDepth;
  } else if (EqualsLower(text, "includebinary")) {
    TranslateIncludeBinary(pass, state);
  }
}

}  // namespace tessalin
