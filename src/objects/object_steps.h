#pragma once

// The steps of method implementations and of the object words. Each works on the pass at the
// stream's cursor, may read and rewrite tokens around it, and throws a TranslationError when it
// finds an error.
#include "lexer/words.h"
#include "program/pass_state.h"

namespace tessalin {

// What the method steps keep of one file's pass.
struct MethodState {
  // 2 when the last method header recognised had a return type («Procedure.l Shape.Area(»),
  // 0 without one: where the class name stands after the `Procedure` keyword.
  int headerOffset = 0;
};

// `Procedure`: a method header becomes an ordinary procedure on the object.
void TranslateMethodHeader(PassState& pass, MethodState& state);
// `EndProcedure` of a method.
void EndMethod(PassState& pass);
// Every token while a method body is open: This, *this, Base, "->" and direct calls.
void RewriteMethodToken(PassState& pass);
// The words that the rewrites of a method body start at, besides the class name of a direct
// call: This, *this, Base, "->", "*this\" and a text that holds a call of the base constructor.
constexpr bool IsObjectWord(Word word) {
  switch (word) {
    case Word::This:
    case Word::StarThis:
    case Word::Base:
    case Word::Arrow:
    case Word::StarThisPath:
    case Word::Marked:
      return true;
    default:
      return false;
  }
}

void TranslateNewObject(PassState& pass);
void TranslateDeleteObject(PassState& pass);

}  // namespace tessalin
