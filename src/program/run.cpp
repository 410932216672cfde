#include "program/run.h"

#include "support/large_buffer.h"

namespace tessalin {

std::string& GeneratedCode(Run& run, std::size_t more) {
  GrowLarge(run.generatedCode, more, run.platform.PageAdvice());
  return run.generatedCode;
}

}  // namespace tessalin
