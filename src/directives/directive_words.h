#pragma once

#include <string_view>

#include "program/pass_state.h"

namespace tessalin {

// Statement words that the directives must see although no dispatch row names them: the
// compiler conditionals, whose nesting decides how a repeated constant definition is read,
// and IncludeBinary. The walk shows every token to this, before the dispatch.
void WatchDirectiveWord(PassState& pass);
// False for a word that cannot be one of those by its length (CompilerIf .. CompilerEndSelect)
// and first letter: nearly every word, tested before the call.
constexpr bool MayBeDirectiveWord(std::string_view text) {
  return text.size() >= 10 && text.size() <= 17 &&
         ((text[0] | 0x20) == 'c' || (text[0] | 0x20) == 'i');
}

// IncludeBinary followed by one literal with a relative path: the path is resolved like an
// included file's, so that the compiler finds the resource from the output directory.
void TranslateIncludeBinary(PassState& pass);

}  // namespace tessalin
