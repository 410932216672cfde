#pragma once

#include <string>

#include "program/pass_state.h"

namespace tessalin {

struct Run;

// Translates one source file: builds its tokens, settles and creates its output file, walks the
// tokens through the steps, and writes the output. For an include, `outputPath` is "" (the
// output goes into the master's output directory under the file's own name) or the path that
// the include step chose. Every failure ends the run: it is thrown as a `TranslationError`.
void TranslateFile(Run& run, const std::string& sourcePath, bool isMaster,
                   const std::string& outputPath);

// One step of the walk at the stream's cursor: the macro prelude, the plain "->" rewrite, the
// dispatch, the class-body step and the method-body step.
void TranslateToken(PassState& pass);

}  // namespace tessalin
