#include "translate/steps.h"

namespace tessalin {

void TranslateIncludePath(PassState&) {}  // not built yet
void TranslateIncludeFile(PassState&) {}  // not built yet
std::string CompilerConstantValue(Run&, std::string_view) { return {}; }  // not built yet
std::string FindCompilerHome(Run&) { return {}; }  // not built yet

}  // namespace tessalin
