#include <cstdio>
#include <string>
#include <vector>

#include "app/startup.h"
#include "platform/posix/posix_platform.h"

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const tessalin::CommandLine line = tessalin::ParseCommandLine(arguments, false);
  if (!line.error.empty()) {
    std::fprintf(stderr, "tessalin: %s\n%s", line.error.c_str(),
                 tessalin::UsageText(false).c_str());
    return 2;
  }
  if (line.help) {
    std::fputs(tessalin::UsageText(false).c_str(), stdout);
    return 0;
  }
  if (line.version) {
    std::fputs(tessalin::VersionText().c_str(), stdout);
    return 0;
  }
  // There is no open-file dialog here: an empty or missing MASTER is a usage error.
  if (line.positional.empty() || line.positional[0].empty()) {
    std::fprintf(stderr, "tessalin: no master file given\n%s", tessalin::UsageText(false).c_str());
    return 2;
  }
  tessalin::PosixPlatform platform;
  return tessalin::RunTessalin(line.positional, platform, line.target);
}
