// libFuzzer target: translates one in-memory master file, and optionally a second file that the
// master may include, through the recording platform, and checks what the run must hold whatever
// the input. A failed check aborts with "tessalin_fuzz: PROPERTY: DETAIL".
//
// Input: the master's text; when it holds the marker "@@include@@", the text before the marker is
// the master and the text after it (without the line end that follows the marker) is the file
// C:\src\inc.pbi, which the master can include with «XIncludeFile "inc.pbi"». The input's length
// picks how the run reports (even: headless, on stderr; odd: message boxes) and the target system
// (windows, linux, macos by length / 2), so that mutations reach both reports and every system.
//
// Checked for every input:
// - the lexer: the token stream that the translation builds for each source matches the line
//   lexer token by token (text, kind, line), and every token's word is the word of its text;
// - the run ends with status 0 or 1, never with a crash, an escaped exception ("Internal error"),
//   a hang or a sanitizer report;
// - a run that succeeds reports nothing, writes the master's output, and every output keeps the
//   lines of its source (CR LF line ends throughout);
// - a run that fails reports exactly one diagnostic and leaves no output half written: the
//   master's output is absent or holds the one CompilerError statement on the error's line, and
//   every other output is a complete translation of its source;
// - plain code (no class constructs, includes, constants or macros) is a fixed point: its
//   translation translates to the same bytes again;
// - after any run, no file outside the output folder was written, every source is as it was, and
//   no temporary file of an output remains;
// - the same run with every source lexed a line at a time and its output written while the walk
//   goes on ends the same: status, outputs and diagnostics (a step that read past what is lexed
//   stops it at an assertion).

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/startup.h"
#include "lexer/line_lexer.h"
#include "lexer/token_stream.h"
#include "lexer/words.h"
#include "platform/encoding.h"
#include "platform/recording/recording_platform.h"
#include "support/text.h"
#include "watching_platform.h"

namespace {

using tessalin::RecordingPlatform;
using tessalin::TokenKind;
using tessalin::TokenStream;
using tessalin::Word;
using tessalin::fuzz::WatchingPlatform;

constexpr std::string_view kMarker = "@@include@@";
constexpr const char* kMasterPath = "C:\\src\\main.pb";
constexpr const char* kIncludePath = "C:\\src\\inc.pbi";
constexpr const char* kOutputPath = "C:\\out\\main.pb";
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
// The line that separates the master's own code from the code generated for the classes.
constexpr std::string_view kSeparator =
    "; ------------------------------- OOP Constructors, etc. -------------------------------";

[[noreturn]] void Fail(std::string_view property, std::string_view detail) {
  std::fprintf(stderr, "tessalin_fuzz: %.*s: %.*s\n", static_cast<int>(property.size()),
               property.data(), static_cast<int>(detail.size()), detail.data());
  std::abort();
}

// A text shortened for a message, its line ends made visible.
std::string Shown(std::string_view text) {
  std::string shown;
  for (const char c : text.substr(0, 300)) {
    if (c == '\r') {
      shown += "\\r";
    } else if (c == '\n') {
      shown += "\\n";
    } else {
      shown += c;
    }
  }
  if (text.size() > 300) shown += "...";
  return shown;
}

// A source of the run as the checks see it: its text decoded as the translation reads it, and
// what its tokens tell (lexed once here, for every check).
struct Source {
  std::string text;
  int trailerLine = 0;  // the line of its IDE option trailer; 0 when it has none
  bool plain = false;   // whether it is plain code, whose translation must translate to itself
};

// ---------------------------------------------------------------------------------------------
// The lexer

// The stream builder lexes a whole text in one loop and keeps tokens in a compact form: every
// token must read back as the line lexer delivers it one call at a time, and carry the word of
// its text.
void CheckStreamAgainstLexer(const std::string& text, const TokenStream* tokens) {
  if (tokens == nullptr) return;  // too large for a stream
  tessalin::LineLexer lexer;
  lexer.LoadText(text);
  int index = 0;
  while (lexer.HasMore()) {
    const std::string_view token = lexer.NextToken();
    if (index >= tokens->Count()) Fail("lexer", "the stream has fewer tokens than the line lexer");
    if (tokens->TextOf(index) != token || tokens->KindOf(index) != lexer.LastTokenKind() ||
        tokens->LineOf(index) != lexer.LastTokenLine()) {
      Fail("lexer", "token " + std::to_string(index) + " of the stream differs from the line " +
                        "lexer's: \"" + Shown(tokens->TextOf(index)) + "\" line " +
                        std::to_string(tokens->LineOf(index)) + ", lexer \"" + Shown(token) +
                        "\" line " + std::to_string(lexer.LastTokenLine()));
    }
    if (tokens->WordOf(index) != tessalin::WordOf(token)) {
      Fail("words", "token " + std::to_string(index) + " \"" + Shown(token) +
                        "\" carries another word than WordOf(text)");
    }
    ++index;
  }
  if (index != tokens->Count()) Fail("lexer", "the stream has more tokens than the line lexer");
}

// ---------------------------------------------------------------------------------------------
// Lines

// The lines of a source text as the lexer counts them: a line ends at CR LF, LF or a lone CR,
// and a line end at the very end of the text is not followed by another line.
struct SourceLines {
  int count = 0;
  bool anyNonBlank = false;  // a line that holds more than spaces and tabs
};
SourceLines LinesOfSource(std::string_view text) {
  SourceLines lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    if (!tessalin::TrimBlanks(text.substr(start, end - start)).empty()) lines.anyNonBlank = true;
    ++lines.count;
    start = end;
    if (start < text.size()) start += text.compare(start, 2, "\r\n") == 0 ? 2 : 1;
  }
  return lines;
}

// The line of the IDE's option trailer in a source (a comment that starts with "; IDE Options"
// or "; jaPBe Version"; the very first token is never taken for it); 0 when it has none.
int TrailerLine(const TokenStream* tokens) {
  if (tokens == nullptr) return 0;
  for (int i = 1; i < tokens->Count(); ++i) {
    if (tokens->KindOf(i) != TokenKind::Comment) continue;
    const std::string_view comment = tokens->TextOf(i);
    if (tessalin::StartsWith(comment, "; IDE Options") ||
        tessalin::StartsWith(comment, "; jaPBe Version")) {
      return tokens->LineOf(i);
    }
  }
  return 0;
}

// The number of lines that the translation of a source writes before any generated code:
// every line of the source up to the IDE's option trailer, which ends the output together with
// its line. The writer ends the last line at the end of the tokens, also when there was no line
// left to end: a source of blank lines only (or of none) gets one line more, the empty line
// after its last line end.
int ExpectedOutputLines(const std::string& text, int trailerLine) {
  if (trailerLine != 0) return trailerLine - 1;
  const SourceLines lines = LinesOfSource(text);
  return lines.anyNonBlank ? lines.count : lines.count + 1;
}

// The lines of an output, which must all end with CR LF (no lone CR or LF anywhere), after the
// byte-order mark, which stands there only when the output leaves ASCII.
std::vector<std::string_view> LinesOfOutput(std::string_view output, std::string_view what) {
  const bool marked = tessalin::StartsWith(output, kUtf8Mark);
  if (marked) output.remove_prefix(kUtf8Mark.size());
  if (marked != !tessalin::IsAscii(output)) {
    Fail("byte-order mark", std::string(what) + (marked ? " has a mark but is ASCII"
                                                        : " leaves ASCII without a mark"));
  }
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < output.size()) {
    const std::size_t end = output.find_first_of("\r\n", start);
    if (end == std::string_view::npos || output.compare(end, 2, "\r\n") != 0) {
      Fail("CR LF", std::string(what) + " has a line that does not end with CR LF: \"" +
                        Shown(output.substr(start, 200)) + "\"");
    }
    lines.push_back(output.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// An output keeps the lines of its source: as many lines as the source has (up to its IDE
// trailer), then, in the master's output only, the separator line, an empty line and the code
// generated for the classes.
void CheckKeepsLines(std::string_view output, const Source& source, bool isMaster,
                     std::string_view what) {
  const std::vector<std::string_view> lines = LinesOfOutput(output, what);
  const auto expected =
      static_cast<std::size_t>(ExpectedOutputLines(source.text, source.trailerLine));
  if (lines.size() == expected) return;
  if (isMaster && lines.size() >= expected + 2 && lines[expected] == kSeparator &&
      lines[expected + 1].empty()) {
    return;
  }
  Fail("line preservation", std::string(what) + " has " + std::to_string(lines.size()) +
                                " lines where its source makes " + std::to_string(expected) +
                                (isMaster ? " (before any generated code)" : ""));
}

// ---------------------------------------------------------------------------------------------
// Runs

struct Input {
  std::string masterBytes;
  std::optional<std::string> includeBytes;
  bool headless = true;
  tessalin::TargetSystem target = tessalin::TargetSystem::Linux;
};

struct Outcome {
  int status = 0;
  RecordingPlatform platform;
  int masterReads = 0;
};

void RunOnce(const Input& input, Outcome& outcome, bool inPieces = false) {
  RecordingPlatform& platform = outcome.platform;
  platform.headless = input.headless;
  if (inPieces) {
    // Every source lexed a line at a time, the output written as the walk goes and the memory
    // behind the writer handed on at every line end.
    platform.pieces = tessalin::SourcePieces{0, 1, 8, 1};
  }
  platform.files[kMasterPath] = input.masterBytes;
  if (input.includeBytes) platform.files[kIncludePath] = *input.includeBytes;
  // A registry answer, so that #PB_Compiler_Home has a value to put into paths.
  platform.registry["HKCR\\Applications\\PureBasic.exe\\shell\\open\\command"] =
      "\"C:\\PureBasic\\PureBasic.exe\" \"%1\"";
  tessalin::RunOptions options;
  options.target = input.target;
  WatchingPlatform watching(platform);
  outcome.status = tessalin::RunTessalin({kMasterPath, kOutputPath, "4242"}, watching, options);
  for (const std::string& path : watching.reads) {
    if (RecordingPlatform::Normalise(path) == RecordingPlatform::Normalise(kMasterPath)) {
      ++outcome.masterReads;
    }
  }
}

// Whatever the run did, it wrote only into the output folder, left its sources as they were and
// left no temporary file behind.
void CheckNothingOutside(const RecordingPlatform& platform, const Input& input) {
  constexpr std::string_view kOutputFolder = "C:\\out\\";
  for (const auto& [path, output] : platform.outputs) {
    if (!tessalin::StartsWith(path, kOutputFolder) ||
        path.find_first_of("\\/", kOutputFolder.size()) != std::string::npos) {
      Fail("nothing outside", "an output outside the output folder: " + path);
    }
  }
  const auto master = platform.files.find(kMasterPath);
  const auto include = platform.files.find(kIncludePath);
  if (master == platform.files.end() || master->second != input.masterBytes ||
      (input.includeBytes &&
       (include == platform.files.end() || include->second != *input.includeBytes))) {
    Fail("nothing outside", "a source changed");
  }
  if (platform.temporaryFiles != 0) {
    Fail("nothing left behind",
         std::to_string(platform.temporaryFiles) + " temporary files remain after the run");
  }
}

void CheckNoInternalError(const RecordingPlatform& platform) {
  // RunTessalin turns an escaped standard exception into an "Internal error" report: a fault of
  // the translator.
  for (const RecordingPlatform::Box& box : platform.boxes) {
    if (tessalin::StartsWith(box.text, "Internal error")) Fail("internal error", box.text);
  }
  if (tessalin::StartsWith(platform.errorStream, "tessalin: error: Internal error")) {
    Fail("internal error", platform.errorStream);
  }
}

int CountEvents(const RecordingPlatform& platform, std::string_view prefix) {
  int count = 0;
  for (const std::string& event : platform.events) {
    if (tessalin::StartsWith(event, prefix)) ++count;
  }
  return count;
}

// The source of an output other than the master's: the file whose name it bears, "_2", "_3", ...
// put before the extension when the name was taken. Only two files exist: the included file, and
// the master, which the included file may include in turn.
const std::optional<Source>* SourceOfOutput(std::string_view path,
                                            const std::optional<Source>& master,
                                            const std::optional<Source>& include) {
  std::string name = tessalin::LowerCase(tessalin::FileNamePart(path));
  const std::size_t dot = name.rfind('.');
  std::size_t digits = dot == std::string::npos ? name.size() : dot;
  while (digits > 0 && name[digits - 1] >= '0' && name[digits - 1] <= '9') --digits;
  if (digits > 0 && digits != (dot == std::string::npos ? name.size() : dot) &&
      name[digits - 1] == '_') {
    name.erase(digits - 1, (dot == std::string::npos ? name.size() : dot) - digits + 1);
  }
  if (name == "main.pb") return &master;
  if (name == "inc.pbi") return &include;
  return nullptr;
}

// Every output other than the master's is the complete translation of its source.
void CheckIncludeOutputs(const RecordingPlatform& platform, const std::optional<Source>& master,
                         const std::optional<Source>& include) {
  for (const auto& [path, output] : platform.outputs) {
    if (path == kOutputPath) continue;
    const std::optional<Source>* source = SourceOfOutput(path, master, include);
    if (source == nullptr) Fail("outputs", "an output of no source of the run: " + path);
    if (!*source) Fail("outputs", "an output of a file that cannot be read: " + path);
    CheckKeepsLines(output, **source, false, "the include's output " + path);
  }
}

// The position of the location's end in a located diagnostic "FILE:LINE: error: TEXT": the
// first ": error: " that follows ":" and digits.
struct Location {
  std::string file;
  int line = 0;
  std::size_t textStart = 0;  // where "error: " starts
};
std::optional<Location> LocationOf(std::string_view diagnostic) {
  for (std::size_t at = diagnostic.find(": error: "); at != std::string_view::npos;
       at = diagnostic.find(": error: ", at + 1)) {
    std::size_t digits = at;
    while (digits > 0 && diagnostic[digits - 1] >= '0' && diagnostic[digits - 1] <= '9') --digits;
    if (digits == at || digits == 0 || diagnostic[digits - 1] != ':') continue;
    Location location;
    location.file = std::string(diagnostic.substr(0, digits - 1));
    location.line = std::stoi(std::string(diagnostic.substr(digits, at - digits)));
    location.textStart = at + 2;
    return location;
  }
  return std::nullopt;
}

// The master's output of a failed run: absent, or the one statement `CompilerError "MESSAGE"`
// after empty lines, on the error's line when the error was found in the master's pass (line 1
// otherwise). An error located in the master's file may also come from a pass of the master as an
// included file (`masterIncluded`), which is no pass of the master: then line 1 is right too.
void CheckFailedMasterOutput(const RecordingPlatform& platform, bool masterIncluded) {
  const auto found = platform.outputs.find(kOutputPath);
  if (found == platform.outputs.end()) return;
  const std::vector<std::string_view> lines =
      LinesOfOutput(found->second, "the master's output of a failed run");
  if (lines.empty()) Fail("failed output", "the master's output is empty");
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    if (!lines[i].empty()) Fail("failed output", "a line before the CompilerError is not empty");
  }
  const std::string_view statement = lines.back();
  const auto line = static_cast<int>(lines.size());
  if (!tessalin::StartsWith(statement, "CompilerError \"") || statement.back() != '"' ||
      statement.size() < 16 ||
      statement.substr(15, statement.size() - 16).find('"') != std::string_view::npos) {
    Fail("failed output", "not one CompilerError statement: " + Shown(statement));
  }
  const std::string_view message = statement.substr(15, statement.size() - 16);

  // Where the error stands: its file and line, when it has them.
  std::string errorFile;
  int errorLine = 0;
  if (platform.headless) {
    // The message is the diagnostic without its "error: ", on one line, with ' for ".
    std::string diagnostic = platform.errorStream;
    diagnostic.pop_back();  // the final line feed
    if (tessalin::StartsWith(diagnostic, "tessalin: error: ")) {
      diagnostic.erase(0, 17);
    } else {
      const std::optional<Location> location = LocationOf(diagnostic);
      if (!location) Fail("diagnostic", "neither located nor \"tessalin: error: \": " + diagnostic);
      diagnostic.erase(location->textStart, 7);
      errorFile = location->file;
      errorLine = location->line;
    }
    for (char& c : diagnostic) {
      if (c == '\n' || c == '\r') c = ' ';
      if (c == '"') c = '\'';
    }
    if (message != diagnostic) {
      Fail("failed output", "the CompilerError message \"" + Shown(message) +
                                "\" is not the diagnostic \"" + Shown(diagnostic) + "\"");
    }
  } else {
    // A box of an error in a source names the file in its title and the line in its text.
    const RecordingPlatform::Box& box = platform.boxes.front();
    constexpr std::string_view kSourceTitle = "OOP error in file: ";
    if (tessalin::StartsWith(box.title, kSourceTitle) &&
        tessalin::StartsWith(box.text, "Line : ")) {
      errorFile = box.title.substr(kSourceTitle.size());
      errorLine = std::atoi(box.text.c_str() + 7);
    } else {
      return;  // the boxes of the other errors name no line
    }
  }
  const bool inMasterFile = errorFile == kMasterPath;
  if (line != (inMasterFile ? errorLine : 1) && !(inMasterFile && masterIncluded && line == 1)) {
    Fail("failed output", "the CompilerError stands on line " + std::to_string(line) +
                              ", the error at " + errorFile + ":" + std::to_string(errorLine));
  }
}

// Whether the master is plain code whose translation must translate to itself: no class
// construct, no object word, no include, no constant (string constants are replaced, "#"
// directives decided) and no macro (a single-word macro is applied again to its own output).
bool IsPlainCode(const TokenStream* tokens) {
  if (tokens == nullptr) return false;
  for (int i = 0; i < tokens->Count(); ++i) {
    switch (tokens->WordOf(i)) {
      case Word::Class:
      case Word::EndClass:
      case Word::NewObject:
      case Word::DeleteObject:
      case Word::This:
      case Word::Base:
      case Word::StarThis:
      case Word::Arrow:
      case Word::ConstantName:
      case Word::IncludeFile:
      case Word::XIncludeFile:
      case Word::IncludePath:
      case Word::IncludeBinary:
      case Word::Macro:
      case Word::EndMacro:
        return false;
      case Word::Procedure: {
        // A method header: Procedure[.type] Class.Method( or Class\Method(.
        int j = i + 1;
        if (tokens->TextOf(j) == ".") j += 2;
        const std::string_view after = tokens->TextOf(j + 1);
        if (tokens->KindOf(j) == TokenKind::Identifier && (after == "." || after == "\\")) {
          return false;
        }
        break;
      }
      default:
        if (tokens->TextOf(i) == "#") return false;
        break;
    }
  }
  return true;
}

// A source's bytes decoded and lexed, its stream checked against the line lexer; nothing when
// the translation refuses its bytes.
std::optional<Source> Examine(const std::string& bytes) {
  RecordingPlatform platform;
  std::optional<std::string> text = tessalin::DecodeSourceBytes(bytes, platform);
  if (!text) return std::nullopt;
  Source source;
  source.text = std::move(*text);
  const std::unique_ptr<TokenStream> tokens = TokenStream::FromFileText("fuzz.pb", source.text);
  CheckStreamAgainstLexer(source.text, tokens.get());
  source.trailerLine = TrailerLine(tokens.get());
  source.plain = IsPlainCode(tokens.get());
  return source;
}

// Plain code translated: translating the output again gives the same bytes. Two rules of the
// writer make a translation differ from its own translation, and the check allows for them:
// - The end of the tokens ends the last line also when there is none left to end (a file that
//   ends with a line end gets one more, empty, line), and only the first non-blank line of a file
//   is not preceded by a line-end token: an output of blank lines only (or of none) grows by one
//   empty line with every translation. Such outputs are left out.
// - The last token of a file is followed by a space (the end of the tokens is no line end), the
//   last token of any other line is not. An output cut at the IDE trailer ends with a line that
//   had a line end after it in its source; as the last line of its own source it gains that space
//   (unless its last token is one that no space follows, or it is empty), and nothing else
//   changes.
void CheckStable(const Source& source, const std::string& output, tessalin::TargetSystem target) {
  bool anyNonBlank = false;
  for (const std::string_view line : LinesOfOutput(output, "the master's output")) {
    anyNonBlank = anyNonBlank || !tessalin::TrimBlanks(line).empty();
  }
  if (!anyNonBlank) return;
  const std::string& expected = output;
  std::string spaced;  // the output with the space after the last line's last token
  if (source.trailerLine != 0) {
    spaced = output;
    spaced.insert(spaced.size() - 2, " ");
  }
  Input again;
  again.masterBytes = expected;
  again.headless = true;
  again.target = target;
  Outcome second;
  RunOnce(again, second);
  if (second.status != 0) {
    Fail("plain code is stable",
         "the translation of plain code does not translate: " + second.platform.errorStream);
  }
  const std::string& translated = second.platform.outputs[kOutputPath];
  if (translated == expected || (!spaced.empty() && translated == spaced)) return;
  std::size_t at = 0;
  while (at < translated.size() && at < expected.size() && translated[at] == expected[at]) ++at;
  const std::size_t from = at > 40 ? at - 40 : 0;
  Fail("plain code is stable",
       "translated again, the output differs at byte " + std::to_string(at) + ": \"" +
           Shown(std::string_view(expected).substr(from, 80)) + "\" became \"" +
           Shown(std::string_view(translated).substr(from, 80)) + "\"");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  Input input;
  const std::size_t marker = bytes.find(kMarker);
  if (marker == std::string_view::npos) {
    input.masterBytes = std::string(bytes);
  } else {
    input.masterBytes = std::string(bytes.substr(0, marker));
    std::string_view included = bytes.substr(marker + kMarker.size());
    if (included.substr(0, 1) == "\r") included.remove_prefix(1);
    if (included.substr(0, 1) == "\n") included.remove_prefix(1);
    input.includeBytes = std::string(included);
  }
  input.headless = size % 2 == 0;
  input.target = static_cast<tessalin::TargetSystem>(size / 2 % 3);

  const std::optional<Source> master = Examine(input.masterBytes);
  std::optional<Source> include;
  if (input.includeBytes) include = Examine(*input.includeBytes);

  Outcome outcome;
  RunOnce(input, outcome);
  const RecordingPlatform& platform = outcome.platform;
  CheckNoInternalError(platform);
  CheckNothingOutside(platform, input);
  const int diagnostics = CountEvents(platform, "stderr ") + CountEvents(platform, "box ");

  if (outcome.status == 0) {
    if (diagnostics != 0) Fail("success", "a successful run reported something");
    const auto masterOutput = platform.outputs.find(kOutputPath);
    if (masterOutput == platform.outputs.end()) {
      Fail("success", "a successful run wrote no master output");
    }
    if (!master) Fail("success", "a master that cannot be read was translated");
    CheckKeepsLines(masterOutput->second, *master, true, "the master's output");
    CheckIncludeOutputs(platform, master, include);

    if (master->plain) CheckStable(*master, masterOutput->second, input.target);
  } else if (outcome.status == 1) {
    if (diagnostics != 1) {
      Fail("one diagnostic", "a failed run reported " + std::to_string(diagnostics) + " times");
    }
    if (platform.headless && !tessalin::EndsWith(platform.errorStream, "\n")) {
      Fail("one diagnostic", "the diagnostic does not end with a line feed");
    }
    CheckFailedMasterOutput(platform, outcome.masterReads > 1);
    CheckIncludeOutputs(platform, master, include);
  } else {
    Fail("status", "RunTessalin answered " + std::to_string(outcome.status));
  }

  // A source taken in pieces is translated as one taken whole.
  Outcome inPieces;
  RunOnce(input, inPieces, true);
  if (inPieces.status != outcome.status || inPieces.platform.outputs != platform.outputs ||
      inPieces.platform.events != platform.events ||
      inPieces.platform.errorStream != platform.errorStream) {
    Fail("pieces", "a source lexed in pieces translated otherwise than whole");
  }
  return 0;
}
