#include "directives/directive_words.h"

#include "support/text.h"

namespace tessalin {

void WatchDirectiveWord(PassState& pass) {
  const TokenStream& tokens = pass.stream();
  if (tokens.Kind() != TokenKind::Identifier) return;
  const std::string_view text = tokens.Text();
  if (!MayBeDirectiveWord(text)) return;
  if (EqualsLower(text, "compilerif") || EqualsLower(text, "compilerselect")) {
    ++pass.compilerBlockDepth;
  } else if (EqualsLower(text, "compilerendif") || EqualsLower(text, "compilerendselect")) {
    // A closer without its opener is the compiler's to report; it opens nothing here.
    if (pass.compilerBlockDepth > 0) --pass.compilerBlockDepth;
  } else if (EqualsLower(text, "includebinary")) {
    TranslateIncludeBinary(pass);
  }
}

}  // namespace tessalin
