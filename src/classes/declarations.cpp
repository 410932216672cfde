#include "translate/steps.h"

namespace tessalin {

void DeclareClassHeader(PassState&) {}  // not built yet
void DeclareClassMember(PassState&) {}  // not built yet

}  // namespace tessalin
