/*
 * Hands out the run's code buffer once it has room for the next append.
 */
#include "program/run.h"

#include "support/large_buffer.h"

namespace tessalin {

std::string& GeneratedCode(Run& run, std::size_t more) {
  if (run.generatedCode.capacity() < run.masterSourceSize) {
    ReserveLarge(run.generatedCode, run.masterSourceSize, run.platform.PageAdvice());
  }
  // Still needed after the first reservation, since `more` may exceed the room left.
  GrowLarge(run.generatedCode, more, run.platform.PageAdvice());
  return run.generatedCode;
}

}  // namespace tessalin
