#include "translate/pass.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace tessalin
