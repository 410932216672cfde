// libFuzzer target: translates one in-memory master file, and optionally a second file that the
// master may include, through the recording platform. Whatever the input, the run must end with
// a status (0 or 1), never with an exception, a crash, a hang or a sanitizer report.
//
// Input: the master's text; when it holds the marker "@@include@@", the text before the marker is
// the master and the text after it (without the line end that follows the marker) is the file
// C:\src\inc.pbi, which the master can include with «XIncludeFile "inc.pbi"».

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/startup.h"
#include "lexer/source_lexer.h"
#include "lexer/token_stream.h"
#include "platform/recording/recording_platform.h"

namespace {

constexpr std::string_view kMarker = "@@include@@";
constexpr const char* kMasterPath = "C:\\src\\main.pb";
constexpr const char* kIncludePath = "C:\\src\\inc.pbi";
constexpr const char* kOutputPath = "C:\\out\\main.pb";

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "tessalin_fuzz: %s\n", what);
  std::abort();
}

// The stream builder lexes a whole text in one loop and keeps tokens in a compact form: every
// token must read back as the line lexer delivers it one call at a time.
void CheckStreamAgainstLexer(std::string_view text) {
  auto tokens = tessalin::TokenStream::FromFileText("fuzz.pb", std::string(text));
  if (!tokens) return;  // too large for a stream
  tessalin::SourceLexer lexer;
  lexer.LoadText(text);
  int index = 0;
  while (lexer.HasMore()) {
    const std::string_view token = lexer.NextToken();
    if (index >= tokens->Count()) Fail("the stream has fewer tokens than the lexer");
    if (tokens->TextOf(index) != token || tokens->KindOf(index) != lexer.LastTokenKind() ||
        tokens->LineOf(index) != lexer.LastTokenLine()) {
      Fail("a token of the stream differs from the lexer's");
    }
    ++index;
  }
  if (index != tokens->Count()) Fail("the stream has more tokens than the lexer");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  CheckStreamAgainstLexer(input);
  tessalin::RecordingPlatform platform;
  const std::size_t marker = input.find(kMarker);
  if (marker == std::string_view::npos) {
    platform.files[kMasterPath] = std::string(input);
  } else {
    platform.files[kMasterPath] = std::string(input.substr(0, marker));
    std::string_view included = input.substr(marker + kMarker.size());
    if (included.substr(0, 1) == "\r") included.remove_prefix(1);
    if (included.substr(0, 1) == "\n") included.remove_prefix(1);
    platform.files[kIncludePath] = std::string(included);
  }
  // A registry answer, so that #PB_Compiler_Home has a value to put into paths.
  platform.registry["HKCR\\Applications\\PureBasic.exe\\shell\\open\\command"] =
      "\"C:\\PureBasic\\PureBasic.exe\" \"%1\"";

  const int status = tessalin::RunTessalin({kMasterPath, kOutputPath, "4242"}, platform);
  if (status != 0 && status != 1) Fail("RunTessalin answered a status other than 0 or 1");
  for (const tessalin::RecordingPlatform::Box& box : platform.boxes) {
    // RunTessalin turns an escaped standard exception into this box: a fault of the translator.
    if (box.text.rfind("Internal error", 0) == 0) Fail(box.text.c_str());
  }
  if (status == 0 && platform.outputs.find(kOutputPath) == platform.outputs.end()) {
    Fail("a successful run wrote no master output");
  }
  return 0;
}
