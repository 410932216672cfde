#pragma once

// The steps of class declarations and of the code generated for classes. Each works on the pass
// at the stream's cursor, may read and rewrite tokens around it, and throws a TranslationError
// when it finds an error.
#include <cstdint>
#include <string>
#include <string_view>

#include "program/pass_state.h"

namespace tessalin {

// What the class steps keep of one file's pass.
struct ClassState {
  // The first attribute of the class being declared has closed its interface part.
  bool structureOpen = false;
  // The class being declared and the line of its `Class` header, for a missing `EndClass`.
  std::string openClass;
  int openClassLine = 0;
  // The last token of the `List`, `Map` or `Array` attribute statement being read: the names in
  // its type and dimensions are no declarations of their own. -1 when there is none.
  std::int64_t containerEnd = -1;
};

// The `Class` header.
void DeclareClassHeader(PassState& pass, ClassState& state);
// Every name of a class body, after the dispatch has seen it.
void DeclareClassMember(PassState& pass, ClassState& state);
// `EndClass`: the rest of the interface and structure, and the construction procedure.
void GenerateClassEnd(PassState& pass, ClassState& state);
// At the end of a file: a class declared in it must have ended in it.
void CheckClassEnded(PassState& pass, const ClassState& state);
// The arguments with which a construction procedure calls the constructor, from its parameters.
std::string ParamListToArgList(std::string_view params);

// After the master's walk, when the class table is not empty: the release procedures that the
// program does not implement, and the check that every declared method is implemented.
void FinishClasses(PassState& pass);

}  // namespace tessalin
