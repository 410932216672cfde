#include "translate/steps.h"

namespace tessalin {

void TranslateSizeOf(PassState&) {}  // not built yet
void TranslateOffsetOf(PassState&) {}  // not built yet
void TranslateDefined(PassState&) {}  // not built yet

}  // namespace tessalin
