#include "translate/steps.h"

namespace tessalin {

void TranslateConstant(PassState&) {}  // not built yet

}  // namespace tessalin
