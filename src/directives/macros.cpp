#include <string>
#include <string_view>

#include "directives/directive_steps.h"
#include "lexer/words.h"
#include "program/error.h"
#include "program/run.h"
#include "support/text.h"

namespace tessalin {

void TranslateDim(PassState& pass) {
  TokenStream& tokens = pass.stream();
  const std::string_view name = tokens.TextAt(1);
  if (IsOopKeyword(name)) {
    ThrowSourceError(tokens,
                     "Its not allowed to use OOP keywords as array names: " + std::string(name));
  }
  // Remembered so that a later name.type( is read as an array access, not a method call.
  const bool typed = tokens.KindAt(2) == TokenKind::Operator && tokens.TextAt(2) == "." &&
                     tokens.KindAt(3) == TokenKind::Identifier;
  pass.run.arrays.AddIfNew(name, typed ? tokens.TextAt(3) : std::string_view());
}

void TranslateMacro(PassState& pass, DirectiveState& state) {
  TokenStream& tokens = pass.stream();
  Run& run = pass.run;
  const std::string_view name = tokens.TextAt(1);
  if (IsOopKeyword(name)) {
    ThrowSourceError(tokens,
                     "A Macro can't have the same name as an OOP keyword: " + std::string(name));
  }
  // Macro Name : Body : EndMacro, on one line or three. A line end in the body's place (an
  // empty macro of two blank lines, say) is no word: put in place of the name, it would break
  // the line and shift every line of the output after it.
  const bool singleWord = tokens.TextAt(2) != "(" && tokens.KindAt(3) != TokenKind::LineEnd &&
                          EqualsLower(tokens.TextAt(5), "endmacro");
  if (singleWord) run.macros.Define(name, tokens.TextAt(3));

  // Nothing inside a macro is translated, so nothing in it may need translating. A scan that
  // once ran to the end of the file found nothing to refuse from its start on, and every
  // later scan from further on would do the same.
  const int start = tokens.GetIndex();
  const int first = start + 3;
  if (state.macroScanClearFrom >= 0 && first >= state.macroScanClearFrom) return;
  for (int index = first; tokens.Has(index); ++index) {
    const std::string_view text = tokens.TextOf(index);
    if (EqualsLower(text, "this") || text == "->") {
      ThrowSourceError(
          tokens, "Accessing methods or attributes of an object within a macro is not allowed " +
                      std::string(text));
    }
    if (IsOopKeyword(text)) {
      if (!singleWord) {
        tokens.SetIndex(index);
        ThrowSourceError(
            tokens, "Only support of OOP keywords inside single word macros: " + std::string(text));
      }
      continue;
    }
    if (EqualsLower(text, "endmacro")) {
      tokens.SetIndex(index);  // the walk goes on after the macro
      return;
    }
  }
  state.macroScanClearFrom = first;
}

}  // namespace tessalin
