#pragma once

// The steps of the directives and compile-time names. Each works on the pass at the stream's
// cursor, may read and rewrite tokens around it, may move the cursor forward over what it
// consumes, and throws a TranslationError when it finds an error.
#include <optional>
#include <string>
#include <string_view>

#include "directives/compiler_blocks.h"
#include "lexer/words.h"
#include "program/pass_state.h"

namespace tessalin {

struct Run;

// What the directive steps keep of one file's pass.
struct DirectiveState {
  // The directory of the file's last IncludePath, "" before the first.
  std::string includePath;
  // The open CompilerIf/CompilerSelect blocks of this file and their branches, decided for the
  // target system as far as they can be: a constant defined in an inactive branch is not
  // recorded, a second definition in a possible one makes the constant ambiguous, and the
  // includes of an inactive branch are not followed.
  CompilerBlocks compilerBlocks;
  // The last token of a statement that an inactive branch left as it stands; -1 before the
  // first. The walk goes on from there, and no step may rewrite it.
  int leftAsItStands = -1;
  // Where earlier scans of this file have already been, so that a later scan over the same
  // tokens need not walk them again: a file full of unclosed macros or of SizeOf( without ")"
  // stays linear. A macro scan that starts at this index or later reaches the end of the stream
  // without finding EndMacro, This, "->" or a class keyword; -1 while no scan has run to the end.
  int macroScanClearFrom = -1;
  // The index at which the last SizeOf scan stopped; -1 before the first one.
  int sizeOfScanStop = -1;
};

void TranslateSizeOf(PassState& pass, DirectiveState& state);
void TranslateOffsetOf(PassState& pass);
void TranslateDefined(PassState& pass);

void TranslateDim(PassState& pass);
void TranslateMacro(PassState& pass, DirectiveState& state);

void TranslateConstant(PassState& pass, DirectiveState& state);

void TranslateIncludePath(PassState& pass, DirectiveState& state);
// A file to translate before the walk of the including file goes on, and where its output goes
// ("" for the output directory under the file's own name).
struct IncludeRequest {
  std::string path;
  std::string outputPath;
  std::optional<FileIdentity> identity;  // the file's, as the step found it; none when missing
};
// `IncludeFile`/`XIncludeFile`: rewrites the statement, and asks for the included file to be
// translated unless the run has translated it already.
std::optional<IncludeRequest> TranslateIncludeFile(PassState& pass, DirectiveState& state);

// The words of the compiler conditionals, whose branches decide how constant definitions and
// includes are read, and IncludeBinary: statement words that no dispatch row names. The words of
// IsCompilerBlockWord written out once more: the walk asks for every name, and one switch over
// all of them is the quickest test.
constexpr bool IsDirectiveWord(Word word) {
  switch (word) {
    case Word::CompilerIf:
    case Word::CompilerElseIf:
    case Word::CompilerElse:
    case Word::CompilerEndIf:
    case Word::CompilerSelect:
    case Word::CompilerCase:
    case Word::CompilerDefault:
    case Word::CompilerEndSelect:
    case Word::IncludeBinary:
      return true;
    default:
      return false;
  }
}
// The step of a name whose word is a directive word.
void TranslateDirectiveWord(PassState& pass, DirectiveState& state);

// For a statement keyword at the cursor (an include statement) in an inactive branch: moves the
// cursor to the statement's last token, so that the keyword and the rest of the statement are
// written as they stand, and answers true. Answers false, and does nothing, in any other branch.
bool LeaveInactiveStatement(PassState& pass, DirectiveState& state);

// The value of #PB_Compiler_Home, #PB_Compiler_File, #PB_Compiler_FilePath or
// #PB_Compiler_Filename (any letter case) in the file of the pass, "" for other texts.
std::string CompilerConstantValue(const PassState& pass, std::string_view text);
// Whether `text` has the length of one of those names: every constant of a program is asked.
constexpr bool MayBeCompilerConstant(std::string_view text) {
  return text.size() == 17 || text.size() == 21;
}

}  // namespace tessalin
