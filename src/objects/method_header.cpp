#include "translate/steps.h"

namespace tessalin {

void TranslateMethodHeader(PassState&) {}  // not built yet
void EndMethod(PassState&) {}  // not built yet

}  // namespace tessalin
