#include "translate/steps.h"

namespace tessalin {

void GenerateClassEnd(PassState&) {}  // not built yet
std::string ParamListToArgList(std::string_view) { return {}; }  // not built yet

}  // namespace tessalin
