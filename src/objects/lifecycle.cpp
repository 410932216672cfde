#include "translate/steps.h"

namespace tessalin {

void TranslateNewObject(PassState&) {}  // not built yet
void TranslateDeleteObject(PassState&) {}  // not built yet

}  // namespace tessalin
