#include "translate/steps.h"

namespace tessalin {

void RewriteMethodToken(PassState&) {}  // not built yet

}  // namespace tessalin
