#include "translate/steps.h"

namespace tessalin {

void FinishClasses(PassState&) {}  // not built yet

}  // namespace tessalin
