#include "translate/pass.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/startup.h"
#include "platform/recording/recording_platform.h"

namespace tessalin {
namespace {

using namespace std::string_literals;

// Translates one master held in memory and answers its output file.
std::string Translate(const std::string& source) {
  RecordingPlatform platform;
  platform.files["C:\\src\\main.pb"] = source;
  EXPECT_EQ(RunTessalin({"C:\\src\\main.pb", "C:\\out\\main.pb"}, platform), 0);
  EXPECT_TRUE(platform.events.empty());
  return platform.outputs["C:\\out\\main.pb"];
}

TEST(Pass, ArrowOutsideMethodsIsAStructureAccess) {
  EXPECT_EQ(Translate("a->b\r\n*p->x = \"a->b\" ; c->d\r\nx = a - > b"),
            "a\\b\r\n*p\\x = \"a->b\" ; c->d\r\nx = a - > b \r\n");
}

TEST(Pass, EmptyAndBlankSources) {
  EXPECT_EQ(Translate(""), "\r\n");
  EXPECT_EQ(Translate("\r\n\r\n"), "\r\n\r\n\r\n");
  EXPECT_EQ(Translate(" \t \n\t"), "\r\n\r\n\r\n");
  EXPECT_EQ(Translate("\xEF\xBB\xBF"), "\r\n");
}

TEST(Pass, ByteOrderMarkOnlyWhenTheOutputLeavesAscii) {
  // The recording platform reads a mark-less file in Windows-1252.
  EXPECT_EQ(Translate("x = \"caf\xE9\""), "\xEF\xBB\xBFx = \"caf\xC3\xA9\" \r\n");
  EXPECT_EQ(Translate("\xEF\xBB\xBFx = 1 ; \xE2\x82\xAC"), "\xEF\xBB\xBFx = 1 ; \xE2\x82\xAC \r\n");
  EXPECT_EQ(Translate("\xEF\xBB\xBFx = 1"), "x = 1 \r\n");
  EXPECT_EQ(Translate("\xFF\xFEx\0=\0\"\0\xE9\0\"\0"s), "\xEF\xBB\xBFx = \"\xC3\xA9\" \r\n");
  // A character outside ASCII is a token of its own.
  EXPECT_EQ(Translate("\xEF\xBB\xBF\xC3\xA9t\xC3\xA9=1"),
            "\xEF\xBB\xBF\xC3\xA9 t \xC3\xA9 = 1 \r\n");
}

// A master that includes i1.pbi, which includes i2.pbi, and so on down to a file `depth` deep.
RecordingPlatform& IncludeChain(RecordingPlatform& platform, int depth) {
  platform.files["C:\\src\\main.pb"] = "XIncludeFile \"i1.pbi\"";
  for (int i = 1; i <= depth; ++i) {
    platform.files["C:\\src\\i" + std::to_string(i) + ".pbi"] =
        i < depth ? "x" + std::to_string(i) + " = 1\r\nXIncludeFile \"i" + std::to_string(i + 1) +
                        ".pbi\""
                  : "deepest = 1";
  }
  return platform;
}

TEST(Pass, IncludesNestTwoHundredDeep) {
  RecordingPlatform platform;
  IncludeChain(platform, 200);
  EXPECT_EQ(RunTessalin({"C:\\src\\main.pb", "C:\\out\\main.pb"}, platform), 0);
  EXPECT_TRUE(platform.events.empty());
  EXPECT_EQ(platform.outputs.size(), 201U);
  EXPECT_EQ(platform.outputs["C:\\out\\i200.pbi"], "deepest = 1 \r\n");
}

TEST(Pass, AnIncludeTwoHundredAndOneDeepStopsTheRunAtItsStatement) {
  RecordingPlatform platform;
  platform.headless = true;
  IncludeChain(platform, 201);
  EXPECT_EQ(RunTessalin({"C:\\src\\main.pb", "C:\\out\\main.pb"}, platform), 1);
  EXPECT_EQ(platform.errorStream, "C:\\src\\i200.pbi:2: error: Includes nested too deeply\n");
  // No pass was complete; the master's output holds the error.
  EXPECT_EQ(platform.outputs,
            (std::map<std::string, std::string>{
                {"C:\\out\\main.pb",
                 "CompilerError \"C:\\src\\i200.pbi:2: Includes nested too deeply\"\r\n"}}));
}

// What a run left behind: its status, its outputs and what it told the user.
struct RunRecord {
  int status = 0;
  std::map<std::string, std::string> outputs;
  std::vector<std::string> events;
  std::string errorStream;
  bool operator==(const RunRecord&) const = default;
};

RunRecord RunWith(RecordingPlatform& platform, const std::vector<std::string>& arguments) {
  RunRecord record;
  record.status = RunTessalin(arguments, platform);
  record.outputs = platform.outputs;
  record.events = platform.events;
  record.errorStream = platform.errorStream;
  return record;
}

std::string ReadWhole(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The golden cases that a recording platform can run as they stand: files and two plain
// arguments, no options, links, pipes or environment.
std::vector<std::filesystem::path> PlainGoldenCases() {
  std::vector<std::filesystem::path> cases;
  for (const auto& entry : std::filesystem::directory_iterator(TESSALIN_GOLDEN_DIR)) {
    const std::filesystem::path dir = entry.path();
    if (!std::filesystem::is_directory(dir / "in") || std::filesystem::exists(dir / "links") ||
        std::filesystem::exists(dir / "fifos") || std::filesystem::exists(dir / "env")) {
      continue;
    }
    std::istringstream args(ReadWhole(dir / "args"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(args, line);) lines.push_back(line);
    if (lines.size() == 2 && lines[0][0] != '-' && lines[1][0] != '-') cases.push_back(dir);
  }
  return cases;
}

// The case's files as the recording platform holds them, in its working folder.
void LoadCase(RecordingPlatform& platform, const std::filesystem::path& dir) {
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir / "in")) {
    if (!entry.is_regular_file()) continue;
    std::string name = std::filesystem::relative(entry.path(), dir / "in").generic_string();
    std::replace(name.begin(), name.end(), '/', '\\');
    platform.files[platform.currentDirectory + name] = ReadWhole(entry.path());
  }
}

// Lexing a source a line at a time, the output written as the walk leaves lines behind,
// produces what lexing it whole does: outputs, diagnostics and status, for every golden case
// that can run here, errors included.
TEST(Pass, SourcesLexedALineAtATimeTranslateAsWhole) {
  const std::vector<std::filesystem::path> cases = PlainGoldenCases();
  ASSERT_GT(cases.size(), 50U);
  int translated = 0;
  for (const std::filesystem::path& dir : cases) {
    RecordingPlatform whole;
    whole.headless = true;
    LoadCase(whole, dir);
    // The recording platform finds files by their whole paths.
    std::istringstream args(ReadWhole(dir / "args"));
    std::vector<std::string> arguments;
    for (std::string line; std::getline(args, line);) {
      std::replace(line.begin(), line.end(), '/', '\\');
      arguments.push_back(whole.AbsolutePath(line));
    }
    RecordingPlatform inPieces = whole;
    // Every source lexed a line at a time, the memory behind the writer handed on at every
    // line end.
    inPieces.pieces = SourcePieces{0, 1, 8, 1};
    const RunRecord expected = RunWith(whole, arguments);
    if (expected.status == 0 && !expected.outputs.empty()) ++translated;
    EXPECT_EQ(RunWith(inPieces, arguments), expected) << dir.filename();
  }
  // Most cases translate here as they do from the command line; the rest end in the errors
  // the platform gives them, which must be the same too.
  EXPECT_GT(translated, 40);
}

// A class-heavy program large enough for the tokens behind the writer to be handed on, and the
// output written over the source behind them: it reads nothing of it. Its first class is longer
// than a chunk of tokens: `EndClass` reads the constructor's parameters back from the header.
TEST(Pass, ALargeSourceWrittenOverBehindTheWriterTranslatesAsWhole) {
  std::string source = "Class Big\r\n  Big(a.l, b.s)\r\n";
  for (int i = 0; i < 140'000; ++i) source += "  f" + std::to_string(i) + ".l\r\n";
  source += "EndClass\r\nProcedure Big.Big(a.l, b.s)\r\nEndProcedure\r\n";
  for (int i = 0; source.size() < 5'000'000; ++i) {
    const std::string n = std::to_string(i);
    source += "Class Shape" + n + "\r\n  Shape" + n + "(x.l)\r\n  Flex Draw(s.l)\r\n  x.l\r\n" +
              "EndClass\r\n\r\nProcedure Shape" + n + ".Shape" + n + "(x.l)\r\n  This\\x = x\r\n" +
              "EndProcedure\r\nProcedure Shape" + n + ".Draw(s.l)\r\n  Debug This\\x * s" +
              " : This->Draw(s - 1) ; again\r\nEndProcedure\r\n*s" + n + ".Shape" + n +
              " = NewObject Shape" + n + "(1)\r\nDeleteObject *s" + n + "\r\n";
  }
  RecordingPlatform whole;
  whole.files["C:\\src\\main.pb"] = source;
  whole.pieces.fromSize = source.size() + 1;  // lexed whole at once
  RecordingPlatform inPieces;
  inPieces.files = whole.files;
  const std::vector<std::string> arguments = {"C:\\src\\main.pb", "C:\\out\\main.pb"};
  const RunRecord expected = RunWith(whole, arguments);
  ASSERT_EQ(expected.status, 0);
  ASSERT_TRUE(expected.events.empty());
  EXPECT_TRUE(RunWith(inPieces, arguments) == expected);
}

}  // namespace
}  // namespace tessalin
