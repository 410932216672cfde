/*
 * Gives a growing code buffer room for more bytes, with the platform's page advice.
 */
#include "program/pass_state.h"

#include "program/run.h"
#include "support/large_buffer.h"

namespace tessalin {

void MakeRoomForConstructorCode(PassState& pass, std::size_t more) {
  GrowLarge(pass.constructorCode, more, pass.run.platform.PageAdvice());
}

}  // namespace tessalin
