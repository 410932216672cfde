#pragma once

#include "directives/directive_steps.h"

namespace tessalin {

// IncludeBinary followed by one literal with a relative path: the path is resolved like an
// included file's, so that the compiler finds the resource from the output directory.
void TranslateIncludeBinary(PassState& pass, const DirectiveState& state);

}  // namespace tessalin
