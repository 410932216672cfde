#include <string>
#include <vector>

#include "app/command_line.h"
#include "platform/posix/posix_platform.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  // There is no dialog here: a missing MASTER is a usage error. (--console changes nothing.)
  tessalin::PosixPlatform platform;
  platform.RemoveTemporariesOnSignals();
  return tessalin::RunCommandLine(tessalin::ParseCommandLine(arguments), platform, false);
}
