#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "directives/directive_fixture.h"

namespace tessalin {
namespace {

struct Case {
  std::string source;
  std::string output;
};

void GiveHome(Project& project) {
  project.platform.registry["HKCR\\Applications\\PureBasic.exe\\shell\\open\\command"] =
      "\"C:\\PB\\PureBasic.exe\" \"%1\"";
}

TEST(Constants, RecordedStringsStandForTheirNames) {
  const std::vector<Case> cases = {
      // A use before the definition stays.
      {"Debug #Path\r\n#Path = \"C:\\x\\\"\r\nDebug #Path",
       "Debug #Path\r\n#Path = \"C:\\x\\\"\r\nDebug \"C:\\x\\\" \r\n"},
      // Numbers are not recorded, and defining them twice is the compiler's business.
      {"#N = 5\r\n#N = 5\r\nDebug #N", "#N = 5\r\n#N = 5\r\nDebug #N \r\n"},
      {"#A = \"a\"\r\n#B = #A\r\nDebug #B", "#A = \"a\"\r\n#B = \"a\"\r\nDebug \"a\" \r\n"},
      {"#H = #PB_Compiler_Home\r\nDebug #H, #PB_Compiler_File",
       "#H = \"C:\\PB\\\"\r\nDebug \"C:\\PB\\\", \"C:\\src\\main.pb\" \r\n"},
      // Joined pieces are recorded as one literal; the value's first token is rewritten alone.
      {"#App = \"Editor\"\r\n#T = #App + \" 2.1\"\r\nDebug #T",
       "#App = \"Editor\"\r\n#T = \"Editor\" + \" 2.1\"\r\nDebug \"Editor 2.1\" \r\n"},
      {"#F = #PB_Compiler_Home + \"x\" ; note\r\nDebug #F",
       "#F = \"C:\\PB\\\" + \"x\" ; note\r\nDebug \"C:\\PB\\x\" \r\n"},
      {"#X = \"a\" + 1\r\nDebug #X", "#X = \"a\" + 1\r\nDebug #X \r\n"},
      // A module's constant of the same name is the module's own.
      {"#T$ = \"a\"\r\nDebug M::#T$ + #T$", "#T$ = \"a\"\r\nDebug M::#T$ + \"a\" \r\n"},
      {"#X = \"a\" +\r\nDebug #X", "#X = \"a\" +\r\nDebug #X \r\n"},
      {"#X = (\"a\")\r\nDebug #X", "#X =(\"a\")\r\nDebug #X \r\n"},
      // Only a name that starts its statement is defined; elsewhere "=" compares.
      {"If #Name = \"x\" : EndIf\r\nDebug #Name", "If #Name = \"x\" : EndIf\r\nDebug #Name \r\n"},
      {"#S = \"s\"\r\nIf #S = \"x\" : EndIf", "#S = \"s\"\r\nIf \"s\" = \"x\" : EndIf \r\n"},
      {"x = 1 : #C = \"c\"\r\nDebug #C", "x = 1 : #C = \"c\"\r\nDebug \"c\" \r\n"},
      // Defined again inside a compiler conditional: no longer replaced.
      {"#D = \"a\"\r\nCompilerIf 1\r\n#D = \"b\"\r\nCompilerEndIf\r\nDebug #D",
       "#D = \"a\"\r\nCompilerIf 1\r\n  #D = \"b\"\r\nCompilerEndIf\r\nDebug #D \r\n"},
  };
  for (const Case& c : cases) {
    Project project;
    GiveHome(project);
    EXPECT_EQ(project.Walk(c.source), c.output) << c.source << "\n" << project.Error();
  }
}

// A string literal is a closed double-quoted one. Unclosed quoted text, an escaped string and a
// character constant are other forms: a value holding one is not recorded, alone or joined, and
// the constant's uses stay as written.
TEST(Constants, OnlyClosedDoubleQuotedLiteralsAreStrings) {
  const std::vector<Case> cases = {
      {"#A = \"abc\"\r\nDebug #A", "#A = \"abc\"\r\nDebug \"abc\" \r\n"},
      {"#Z = \"\"\r\nDebug #Z", "#Z = \"\"\r\nDebug \"\" \r\n"},
      {"#U = \"abc\r\nDebug #U", "#U = \"abc\r\nDebug #U \r\n"},
      {"#U = \"abc ; no comment\r\nDebug #U", "#U = \"abc ; no comment\r\nDebug #U \r\n"},
      {"#U = \"\r\nDebug #U", "#U = \"\r\nDebug #U \r\n"},
      {"#K = \"a\" + \"b\r\nDebug #K", "#K = \"a\" + \"b\r\nDebug #K \r\n"},
      {"#E = ~\"a\\n\"\r\nDebug #E", "#E = ~\"a\\n\"\r\nDebug #E \r\n"},
      {"#E = ~\"a\\\"\r\nDebug #E", "#E = ~\"a\\\"\r\nDebug #E \r\n"},  // \" does not close it
      {"#J = ~\"a\" + \"b\"\r\nDebug #J", "#J = ~\"a\" + \"b\"\r\nDebug #J \r\n"},
      {"#J = \"a\" + ~\"b\"\r\nDebug #J", "#J = \"a\" + ~\"b\"\r\nDebug #J \r\n"},
      {"#C = 'c'\r\nDebug #C", "#C = 'c'\r\nDebug #C \r\n"},  // a number
      {"#C = 'c\r\nDebug #C", "#C = 'c\r\nDebug #C \r\n"},    // unclosed: still no string
      // A name that stands for no recorded string stays, in a value as in a use.
      {"#U = \"abc\r\n#B = #U\r\nDebug #B, #U", "#U = \"abc\r\n#B = #U\r\nDebug #B, #U \r\n"},
      {"#E = ~\"e\"\r\n#B = #E + \"x\"\r\nDebug #B",
       "#E = ~\"e\"\r\n#B = #E + \"x\"\r\nDebug #B \r\n"},
  };
  for (const Case& c : cases) {
    Project project;
    EXPECT_EQ(project.Walk(c.source), c.output) << c.source << "\n" << project.Error();
  }
}

TEST(Constants, ACompilerSelectHidesWhichDefinitionHolds) {
  Project project;
  const std::string output = project.Walk(
      "CompilerSelect #PB_Compiler_Processor\r\nCompilerCase #PB_Processor_x64\r\n#K = \"w\"\r\n"
      "CompilerDefault\r\n#K = \"l\"\r\nCompilerEndSelect\r\nDebug #K");
  EXPECT_EQ(project.Error(), "");
  EXPECT_NE(output.find("Debug #K"), std::string::npos) << output;
}

TEST(Constants, AnAmbiguousConstantAddsNothingToAPath) {
  Project project;
  project.run.outputDirectory = "C:\\out\\";
  project.File("C:\\src\\x.pbi", "x = 1");
  EXPECT_EQ(project.Walk("CompilerIf 1\r\n#D = \"a\\\"\r\n#D = \"b\\\"\r\nCompilerEndIf\r\n"
                         "XIncludeFile #D + \"x.pbi\""),
            "CompilerIf 1\r\n  #D = \"a\\\"\r\n  #D = \"b\\\"\r\nCompilerEndIf\r\n"
            "XIncludeFile \"C:\\out\\x.pbi\" \r\n");
  EXPECT_EQ(project.Error(), "");
}

TEST(Constants, ASecondDefinitionOutsideConditionalsIsRefused) {
  const std::vector<Case> cases = {
      {"#A = \"x\"\r\n#a = 5", "C:\\src\\main.pb:2: Constant already defined:#A"},
      {"#A = \"x\"\r\nx = 1 : #A = \"y\"", "C:\\src\\main.pb:2: Constant already defined:#A"},
      {"#A = \"x\"\r\nCompilerIf 1\r\nCompilerEndIf\r\n#A = \"y\"",
       "C:\\src\\main.pb:4: Constant already defined:#A"},
      {"CompilerIf 1\r\n#A = \"x\"\r\nCompilerEndIf\r\n#A = \"y\"",
       "C:\\src\\main.pb:4: Constant already defined:#A"},
      // A closer without its opener does not make the next block's inside look outside.
      {"CompilerEndIf\r\n#A = \"x\"\r\nCompilerIf 1\r\n#A = \"y\"\r\nCompilerEndIf\r\n#A = 1",
       "C:\\src\\main.pb:6: Constant already defined:#A"},
  };
  for (const Case& c : cases) {
    Project project;
    EXPECT_EQ(project.Walk(c.source), "<aborted>") << c.source;
    EXPECT_EQ(project.Error(), c.output) << c.source;
  }
}

TEST(Constants, AStringConstantOfAnIncludeServesTheRestOfTheIncludingFile) {
  Project project;
  project.File(kMaster, "XIncludeFile \"defs.pbi\"\r\nDebug #Title")
      .File("C:\\src\\defs.pbi", "#Title = \"Shapes\"");
  ASSERT_TRUE(project.Translate()) << project.Error();
  EXPECT_EQ(project.Output(), "XIncludeFile \"C:\\out\\defs.pbi\"\r\nDebug \"Shapes\" \r\n");
}

}  // namespace
}  // namespace tessalin
