// libFuzzer target: runs argument lists and file names through the command line
// (ParseCommandLine, then RunCommandLine) on the recording platform, and checks what every run
// must hold:
// - the exit status is 0, 1 or 2;
// - a usage error (2) prints exactly one "tessalin: error: " message, followed by the hint to
//   --help (a project file given as MASTER: the one line that says so), and writes nothing;
// - an error (1) is reported exactly once (one message on stderr, or one box); a success (0)
//   reports nothing;
// - --help and --version print to standard output;
// - --check writes no file;
// - no output lands on a file that the run read (a source is never replaced, however its path is
//   spelled), and no file given to the run changes;
// - every output ends with CR LF;
// - nothing crashes, hangs, or lets an exception escape ("Internal error").
//
// Input: one byte of flags, then lines (LF; a CR before it stays part of the line):
//   flag bits: 1 headless (diagnostics on stderr instead of boxes), 2 the open-file dialog may be
//   shown, 4 the dialog answers C:\src\main.pb (else it is cancelled), 8 "/..." is absolute,
//   16 PB_TOOL_Scintilla is set, 32 creating the second argument's file fails, 64 writing it
//   fails, 128 the file C:\src\inc.pbi is no regular file;
//   then the arguments, one a line, up to a line "@@files@@"; a line "@@long N TEXT" is TEXT
//   repeated N times (at most 4096), for very long names;
//   after "@@files@@": files, each a line "@@file PATH" followed by its lines (joined with
//   CR LF). The files below are there unless the input gives them.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "platform/recording/recording_platform.h"
#include "support/text.h"
#include "watching_platform.h"

namespace {

using tessalin::RecordingPlatform;
using tessalin::fuzz::WatchingPlatform;

[[noreturn]] void Fail(std::string_view property, std::string_view detail) {
  std::fprintf(stderr, "tessalin_fuzz_command_line: %.*s: %.*s\n",
               static_cast<int>(property.size()), property.data(), static_cast<int>(detail.size()),
               detail.data());
  std::abort();
}

// A program in two files that translates, one that fails in its include, and a master of a
// relative name (read relative to the current directory C:\Work\).
const std::map<std::string, std::string>& DefaultFiles() {
  static const std::map<std::string, std::string> files = {
      {"C:\\src\\main.pb",
       "XIncludeFile \"inc.pbi\"\r\nDefine s.Shape = NewObject Shape(2)\r\nDeleteObject s\r\n"},
      {"C:\\src\\inc.pbi",
       "Class Shape\r\n  Shape(n.l)\r\n  n.l\r\nEndClass\r\nProcedure Shape.Shape(n.l)\r\n"
       "  This\\n = n\r\nEndProcedure\r\n"},
      {"C:\\src\\bad.pb", "IncludeFile \"sub/bad.pbi\"\r\nx = 1\r\n"},
      {"C:\\src\\sub\\bad.pbi", "y = 2\r\nz = NewObject Missing\r\n"},
      {"main.pb", "IncludeFile \"inc.pbi\"\r\nx = 1\r\n"},
      {"inc.pbi", "y = 2 ; ü\r\n"},
  };
  return files;
}

struct Input {
  std::uint8_t flags = 0;
  std::vector<std::string> arguments;
  std::map<std::string, std::string> files;
};

Input ParseInput(std::string_view bytes) {
  Input input;
  input.files = DefaultFiles();
  if (bytes.empty()) return input;
  input.flags = static_cast<std::uint8_t>(bytes[0]);
  bytes.remove_prefix(1);
  std::vector<std::string_view> lines;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    lines.push_back(bytes.substr(0, end));
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
  }
  std::size_t i = 0;
  for (; i < lines.size() && lines[i] != "@@files@@"; ++i) {
    std::string_view line = lines[i];
    if (tessalin::StartsWith(line, "@@long ")) {
      line.remove_prefix(7);
      std::size_t count = 0;
      while (!line.empty() && line[0] >= '0' && line[0] <= '9' && count < 4096) {
        count = count * 10 + static_cast<std::size_t>(line[0] - '0');
        line.remove_prefix(1);
      }
      if (!line.empty() && line[0] == ' ') line.remove_prefix(1);
      std::string argument;
      for (std::size_t n = 0; n < count && n < 4096; ++n) argument.append(line);
      input.arguments.push_back(argument);
    } else {
      input.arguments.emplace_back(line);
    }
  }
  std::string* file = nullptr;
  for (++i; i < lines.size(); ++i) {
    if (tessalin::StartsWith(lines[i], "@@file ")) {
      file = &input.files[std::string(lines[i].substr(7))];
      file->clear();
    } else if (file != nullptr) {
      file->append(lines[i]).append("\r\n");
    }
  }
  return input;
}

int CountEvents(const RecordingPlatform& platform, std::string_view prefix) {
  int count = 0;
  for (const std::string& event : platform.events) {
    if (tessalin::StartsWith(event, prefix)) ++count;
  }
  return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Input input = ParseInput(std::string_view(reinterpret_cast<const char*>(data), size));
  RecordingPlatform platform;
  platform.files = input.files;
  platform.headless = (input.flags & 1U) != 0;
  const bool dialog = (input.flags & 2U) != 0;
  if ((input.flags & 4U) != 0) platform.dialogChoice = "C:\\src\\main.pb";
  platform.rootedSlash = (input.flags & 8U) != 0;
  if ((input.flags & 16U) != 0) platform.environment["PB_TOOL_Scintilla"] = "$1F2E";
  const std::string second = input.arguments.size() > 1 ? input.arguments[1] : std::string();
  if ((input.flags & 32U) != 0) platform.failingOutputs.push_back(second);
  if ((input.flags & 64U) != 0) platform.failingWrites.push_back(second);
  if ((input.flags & 128U) != 0) platform.notText.emplace_back("C:\\src\\inc.pbi");

  // A platform that takes "/..." for absolute stands for POSIX, the others for Windows ("/?").
  const tessalin::CommandLine line =
      tessalin::ParseCommandLine(input.arguments, !platform.rootedSlash);
  WatchingPlatform watching(platform);
  const int status = tessalin::RunCommandLine(line, watching, dialog);

  const int errors = CountEvents(platform, "stderr ");
  const int boxes = CountEvents(platform, "box ");
  for (const RecordingPlatform::Box& box : platform.boxes) {
    if (tessalin::StartsWith(box.text, "Internal error")) Fail("internal error", box.text);
  }
  if (tessalin::StartsWith(platform.errorStream, "tessalin: error: Internal error")) {
    Fail("internal error", platform.errorStream);
  }

  switch (status) {
    case 0:
      if (errors != 0 || boxes != 0) Fail("success", "a successful run reported an error");
      if ((line.help || line.version) && platform.outputStream.empty()) {
        Fail("success", "--help or --version printed nothing");
      }
      break;
    case 1:
      if (errors + boxes != 1) {
        Fail("one diagnostic", "a failed run reported " + std::to_string(errors + boxes) +
                                   " times: " + platform.errorStream);
      }
      break;
    case 2:
      if (errors != 1 || boxes != 0) Fail("usage error", "not exactly one message on stderr");
      if (!tessalin::StartsWith(platform.errorStream, "tessalin: error: ") ||
          !tessalin::EndsWith(platform.errorStream,
                              line.projectFile.empty()
                                  ? "\nTry 'tessalin --help'.\n"
                                  : " is a PureBasic project file: give the project's main "
                                    "source file\n")) {
        Fail("usage error", "not a usage message: " + platform.errorStream);
      }
      if (!platform.outputs.empty()) Fail("usage error", "a usage error wrote a file");
      break;
    default:
      Fail("status", "RunCommandLine answered " + std::to_string(status));
  }
  if (line.check && !platform.outputs.empty()) Fail("check", "--check wrote a file");
  if (platform.files != input.files) Fail("sources", "a file given to the run changed");

  for (const auto& [path, output] : platform.outputs) {
    if (!output.empty() && !tessalin::EndsWith(output, "\r\n")) {
      Fail("outputs", "the output " + path + " does not end with CR LF");
    }
    const std::string outputPath = platform.NormalisedPath(path);
    for (const std::string& read : watching.reads) {
      if (platform.NormalisedPath(read) == outputPath) {
        Fail("sources", "the output " + path + " replaces the source " + read);
      }
    }
  }
  return 0;
}
