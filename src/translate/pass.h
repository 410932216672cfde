#pragma once

#include <optional>
#include <string>

#include "classes/class_steps.h"
#include "directives/directive_steps.h"
#include "objects/object_steps.h"
#include "program/pass_state.h"

namespace tessalin {

struct Run;

// One file being translated: the state its steps share, and what each room keeps of it.
struct FileTranslation {
  FileTranslation(Run& run, std::string sourcePath, bool isMaster)
      : pass(run, std::move(sourcePath), isMaster) {}

  PassState pass;
  ClassState classes;
  MethodState methods;
  DirectiveState directives;
  // Where the class being declared starts: its steps read the header again at `EndClass`, so
  // the writer leaves the class alone until then.
  std::int64_t classStart = 0;
};

// Where an included file is included: the include statement (in the master or not), how deep
// the file nests, and the master's include statement that leads to it.
struct IncludeSite {
  std::string file;
  int line = 0;
  bool inMaster = false;
  int depth = 0;
  int masterLine = 0;
  std::optional<FileIdentity> identity;  // the included file's, as the include step found it
};

// Translates one source file: builds its tokens, settles and creates its output file, walks the
// tokens through the steps, and writes the output. For an include, `outputPath` is "" (the
// output goes into the master's output directory under the file's own name) or the path that
// the include step chose, and `site` the include statement. Every failure ends the run: it is
// thrown as a `TranslationError`.
void TranslateFile(Run& run, const std::string& sourcePath, bool isMaster,
                   const std::string& outputPath, const IncludeSite* site = nullptr);

// Puts the outputs of a run that succeeded in the places of their paths: the master's first, then
// the includes' in the order of their passes, after every output path was checked against every
// source of the run. An output that cannot replace its path ends the run: it is thrown as a
// `TranslationError`, and no output has replaced its path when a check fails.
void ReplaceOutputs(Run& run);

// Walks the file's tokens from the stream's cursor to their end through the steps: at each
// token the macro prelude, the plain "->" rewrite, the dispatch, the class-body step and the
// method-body step. An included file is translated where its include statement stands. With a
// `writer`, whenever the cursor has passed what was lexed when it last stopped, the writer writes
// what the walk has left behind before more tokens are lexed.
class StreamWriter;
void WalkTokens(FileTranslation& file, StreamWriter* writer = nullptr);

}  // namespace tessalin
