#include "translate/pass.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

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

}  // namespace
}  // namespace tessalin
