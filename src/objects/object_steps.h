#pragma once

// The steps of method implementations and of the object words. Each works on the pass at the
// stream's cursor, may read and rewrite tokens around it, and throws a TranslationError when it
// finds an error.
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

void TranslateNewObject(PassState& pass);
void TranslateDeleteObject(PassState& pass);

}  // namespace tessalin
