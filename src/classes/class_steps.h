#pragma once

// The steps of class declarations and of the code generated for classes. Each works on the pass
// at the stream's cursor, may read and rewrite tokens around it, and throws a TranslationError
// when it finds an error.
#include <string>
#include <string_view>

#include "program/pass_state.h"

namespace tessalin {

// What the class steps keep of one file's pass.
struct ClassState {
  // The first attribute of the class being declared has closed its interface part.
  bool structureOpen = false;
};

// The `Class` header.
void DeclareClassHeader(PassState& pass);
// Every name of a class body, after the dispatch has seen it.
void DeclareClassMember(PassState& pass, ClassState& state);
// `EndClass`: the rest of the interface and structure, and the construction procedure.
void GenerateClassEnd(PassState& pass, ClassState& state);
// The arguments with which a construction procedure calls the constructor, from its parameters.
std::string ParamListToArgList(std::string_view params);

// After the master's walk, when the class table is not empty: the release procedures that the
// program does not implement, and the check that every declared method is implemented.
void FinishClasses(PassState& pass);

}  // namespace tessalin
