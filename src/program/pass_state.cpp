#include "program/pass_state.h"

#include <algorithm>

#include "program/run.h"
#include "support/large_buffer.h"

namespace tessalin {

void MakeRoomForConstructorCode(PassState& pass, std::size_t more) {
  std::string& code = pass.constructorCode;
  if (code.capacity() - code.size() >= more) return;
  // Doubling, as the string would, but in whole large pages once it is that large (one byte of
  // them for the string's terminator).
  code.reserve(LargeBufferCapacity(std::max(code.capacity() * 2, code.size() + more) + 1) - 1);
  pass.run.platform.AdviseLargePages(code.data(), code.capacity() + 1);
}

}  // namespace tessalin
