#pragma once

// The statement steps that the walk hands tokens to, one declaration per step; each lives in the
// room of its subsystem. Every step works on the pass at the stream's cursor, may read and
// rewrite tokens around it, may move the cursor forward over what it consumes (leaving it on
// the last token it consumed), and ends the run on an error.
#include <string>
#include <string_view>

#include "program/pass_state.h"

namespace tessalin {

struct Run;

// translate/pass.cpp: room for at least `more` further bytes of constructor code, which grows
// with the classes of the run; called before a class's code is appended.
void MakeRoomForConstructorCode(PassState& pass, std::size_t more);

// directives/compile_time.cpp
void TranslateSizeOf(PassState& pass);
void TranslateOffsetOf(PassState& pass);
void TranslateDefined(PassState& pass);

// directives/macros.cpp
void TranslateDim(PassState& pass);
void TranslateMacro(PassState& pass);

// classes/declarations.cpp
void DeclareClassHeader(PassState& pass);
void DeclareClassMember(PassState& pass);

// classes/class_end.cpp
void GenerateClassEnd(PassState& pass);
std::string ParamListToArgList(std::string_view params);

// classes/finish.cpp: after the master's walk, when the class table is not empty.
void FinishClasses(PassState& pass);

// objects/method_header.cpp
void TranslateMethodHeader(PassState& pass);
void EndMethod(PassState& pass);

// objects/object_words.cpp: every token while a method body is open.
void RewriteMethodToken(PassState& pass);

// objects/lifecycle.cpp
void TranslateNewObject(PassState& pass);
void TranslateDeleteObject(PassState& pass);

// directives/constants.cpp
void TranslateConstant(PassState& pass);

// directives/includes.cpp
void TranslateIncludePath(PassState& pass);
void TranslateIncludeFile(PassState& pass);
// The value of #PB_Compiler_Home or #PB_Compiler_File (any letter case), "" for other texts.
std::string CompilerConstantValue(Run& run, std::string_view text);
std::string FindCompilerHome(Run& run);

}  // namespace tessalin
