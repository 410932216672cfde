#include "platform/recording/recording_platform.h"

#include <gtest/gtest.h>

#include <string_view>

namespace tessalin {
namespace {

// The double compares paths as Windows does; the quick comparison must agree with comparing the
// normalised forms, also where it hands over to them (outside ASCII).
TEST(RecordingPlatform, SamePathAgreesWithNormalisedForms) {
  struct Case {
    std::string_view a;
    std::string_view b;
    bool same;
  };
  const Case cases[] = {
      {"C:\\src\\main.pb", "C:\\src\\main.pb", true},
      {"C:\\SRC\\Main.PB", "c:\\src\\main.pb", true},
      {"C:/src/main.pb", "c:\\src\\MAIN.pb", true},
      {"C:\\src\\main.pb", "C:\\src\\main.pbi", false},
      {"C:\\src\\main.pb", "C:\\src\\mainXpb", false},
      {"C:\\src\\a.pb", "C:\\src\\b.pb", false},
      {"", "", true},
      {"C:\\Ünï\\Ä.pb", "c:/ünï/ä.PB", true},  // lower case outside ASCII
      {"C:\\Ü.pb", "C:\\U.pb", false},
      {"C:\\ü.pb", "C:\\üx.pb", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RecordingPlatform::SamePath(c.a, c.b), c.same) << c.a << " / " << c.b;
    EXPECT_EQ(RecordingPlatform::SamePath(c.a, c.b),
              RecordingPlatform::Normalise(c.a) == RecordingPlatform::Normalise(c.b))
        << c.a << " / " << c.b;
  }
}

TEST(RecordingPlatform, NormalisedPathResolvesDotsWithoutLeavingTheDrive) {
  RecordingPlatform platform;
  platform.currentDirectory = "C:\\Work\\";
  EXPECT_EQ(platform.NormalisedPath("Src\\..\\.\\Main.pb"), "c:\\work\\main.pb");
  EXPECT_EQ(platform.NormalisedPath("C:/a/b/../../../x.pb"), "c:\\x.pb");
  EXPECT_EQ(platform.NormalisedPath("C:\\a\\\\b\\"), "c:\\a\\b");
}

}  // namespace
}  // namespace tessalin
