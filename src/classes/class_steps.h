#pragma once

// The steps of class declarations and of the code generated for classes. Each works on the pass
// at the stream's cursor, may read and rewrite tokens around it, and throws a TranslationError
// when it finds an error.
#include <cstdint>
#include <string>
#include <string_view>

#include "lexer/words.h"
#include "program/pass_state.h"

namespace tessalin {

struct ClassRecord;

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

// `DeclareModule`, `Module`, `EndDeclareModule` and `EndModule` at the start of a statement: the
// module block the walk stands in, and at `EndModule` the code of the module's classes.
void TranslateModuleWord(PassState& pass, const ClassState& state, Word word);
// At the end of a file: a module block opened in it must have ended in it.
void CheckModuleEnded(PassState& pass);
// Generated code as one statement line: every line without its indentation and comment, empty
// lines left out, joined with " : ".
std::string JoinedOnOneLine(std::string_view code);
// The release procedure generated for a class whose `Release` the program does not implement.
std::string ReleaseProcedure(const ClassRecord& record);

}  // namespace tessalin
