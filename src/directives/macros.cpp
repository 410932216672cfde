#include "translate/steps.h"

namespace tessalin {

void TranslateDim(PassState&) {}  // not built yet
void TranslateMacro(PassState&) {}  // not built yet

}  // namespace tessalin
