/*
 * Checks how included files are found, translated and named, and how the compiler's home directory
 * and the constants about the current file get their values. Most tests build a small project of
 * source texts keyed by path, run Translate from the master and compare the outputs. An include is
 * translated in a nested pass while the including file's pass is still running, so much of the
 * checking is about what passes between the two: include paths, files already translated and
 * output names already taken. The later tests call Walk, CompilerHome or CompilerConstantValue on
 * a project whose platform or run they set up first.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "directives/directive_fixture.h"
#include "directives/directive_steps.h"

namespace tessalin {
namespace {

// The tail that the registry keys in these tests share, after a root such as HKCR\Applications\.
// It is made a std::string wherever it follows a literal, since two character pointers can't be
// joined with +.
constexpr const char* kCommandKey = "PureBasic.exe\\shell\\open\\command";

TEST(Includes, IncludePathServesTheLaterIncludesOfItsOwnFileOnly) {
  Project project;
  project.File(kMaster, "IncludePath \"lib\\\"\r\nIncludeFile \"x.pbi\"\r\nIncludeFile \"z.pbi\"")
      .File("C:\\src\\lib\\x.pbi", "XIncludeFile \"sub\\y.pbi\"\r\nIncludePath \"other\\\"")
      .File("C:\\src\\lib\\sub\\y.pbi", "y = 1")
      .File("C:\\src\\lib\\z.pbi", "z = 1");
  ASSERT_TRUE(project.Translate()) << project.Error();
  EXPECT_EQ(project.Output(),
            "IncludePath \"C:\\out\\\"\r\nIncludeFile \"C:\\out\\x.pbi\"\r\n"
            "IncludeFile \"C:\\out\\z.pbi\" \r\n");
  EXPECT_EQ(project.Output("C:\\out\\x.pbi"),
            "XIncludeFile \"C:\\out\\y.pbi\"\r\nIncludePath \"C:\\out\\\" \r\n");
  EXPECT_EQ(project.Output("C:\\out\\y.pbi"), "y = 1 \r\n");
  EXPECT_EQ(project.Output("C:\\out\\z.pbi"), "z = 1 \r\n");
}

// A drive letter makes a path absolute with either slash. A leading slash does so only with
// rootedSlash set; otherwise the text is joined to the master's directory as it stands, so
// /lib/a.pbi becomes C:\src\/lib/a.pbi.
TEST(Includes, WhichPathsAreTakenAsTheyStand) {
  struct Case {
    std::string include;
    bool rootedSlash;
    std::string read;  // where the included file must be found
  };
  const std::vector<Case> cases = {
      {"D:\\lib\\a.pbi", false, "D:\\lib\\a.pbi"},
      {"D:/lib/a.pbi", false, "D:/lib/a.pbi"},
      {"lib\\a.pbi", false, "C:\\src\\lib\\a.pbi"},
      {"\\\\server\\share\\a.pbi", false, "C:\\src\\\\\\server\\share\\a.pbi"},
      {"/lib/a.pbi", false, "C:\\src\\/lib/a.pbi"},
      {"/lib/a.pbi", true, "/lib/a.pbi"},
  };
  for (const Case& c : cases) {
    Project project;
    project.platform.rootedSlash = c.rootedSlash;
    // The file is registered under `read` alone, so any other resolution finds nothing and
    // Translate fails.
    project.File(kMaster, "XIncludeFile \"" + c.include + "\"").File(c.read, "a = 1");
    EXPECT_TRUE(project.Translate()) << c.include << ": " << project.Error();
    EXPECT_EQ(project.Output("C:\\out\\a.pbi"), "a = 1 \r\n") << c.include;
  }
}

TEST(Includes, IncludePathJoinsItsPiecesWithSeparators) {
  Project project;
  project.File(kMaster, "IncludePath \"C:\\a\" + \"b\"\r\nXIncludeFile \"x.pbi\"")
      .File("C:\\a\\b\\x.pbi", "x = 1");
  ASSERT_TRUE(project.Translate()) << project.Error();
  EXPECT_EQ(project.Output(), "IncludePath \"C:\\out\\\" \r\nXIncludeFile \"C:\\out\\x.pbi\" \r\n");
}

// The path found is written once, in place of the expression, and the tokens used up are emptied,
// parentheses included. The expression ends where something other than a piece or a plus comes up:
// the minus in the last statement stays in the output with its 1.
TEST(Includes, PathExpressionsUseLiteralsConstantsAndPlusOnly) {
  Project project;
  project.platform.registry["HKCR\\Applications\\" + std::string(kCommandKey)] =
      "\"C:\\Program Files\\PureBasic\\PureBasic.exe\" \"%1\"";
  project
      .File(kMaster,
            "#Dir = \"lib\\\"\r\n"
            "XIncludeFile #PB_Compiler_Home + \"Include\\a.pbi\"\r\n"
            "XIncludeFile (#Dir + \"b.pbi\") : x = 1\r\n"
            "XIncludeFile #Unknown + \"c.pbi\" - 1")
      .File("C:\\Program Files\\PureBasic\\Include\\a.pbi", "a = 1")
      .File("C:\\src\\lib\\b.pbi", "b = 1")
      .File("C:\\src\\c.pbi", "c = 1");
  ASSERT_TRUE(project.Translate()) << project.Error();
  // Used-up tokens are empty, so the token before them keeps a blank after it.
  EXPECT_EQ(project.Output(),
            "#Dir = \"lib\\\"\r\n"
            "XIncludeFile \"C:\\out\\a.pbi\" \r\n"
            "XIncludeFile \"C:\\out\\b.pbi\" : x = 1\r\n"
            "XIncludeFile \"C:\\out\\c.pbi\" - 1 \r\n");
  EXPECT_EQ(project.Output("C:\\out\\b.pbi"), "b = 1 \r\n");
  EXPECT_EQ(project.Output("C:\\out\\c.pbi"), "c = 1 \r\n");
}

// An unrecorded constant counts as an empty piece, so the file read is C:\src\a.pbi. Its token is
// not used up, though, and is left standing after the path. In the test before, #Unknown came
// first in the expression and gave its place to the path.
TEST(Includes, AnUnrecordedConstantKeepsItsTokenAndAddsNothing) {
  Project project;
  project.File(kMaster, "XIncludeFile \"a\" + #Unknown + \".pbi\"").File("C:\\src\\a.pbi", "a");
  ASSERT_TRUE(project.Translate()) << project.Error();
  EXPECT_EQ(project.Output(), "XIncludeFile \"C:\\out\\a.pbi\" #Unknown \r\n");
}

// X.PBI counts as the x.pbi translated before. The two statements differ on a repeat: IncludeFile
// has to bring the text in again and stays live, while XIncludeFile would do nothing and becomes a
// comment.
TEST(Includes, SameFileTwiceInAnyLetterCaseIsTranslatedOnce) {
  Project project;
  project
      .File(kMaster,
            "XIncludeFile \"x.pbi\"\r\nIncludeFile \"X.PBI\" : y = 1\r\nXIncludeFile \"x.pbi\"")
      .File("C:\\src\\x.pbi", "IncludeFile \"x.pbi\"\r\nx = 1");
  ASSERT_TRUE(project.Translate()) << project.Error();
  // A repeated IncludeFile names the translation, under the name of its first include.
  EXPECT_EQ(project.Output(),
            "XIncludeFile \"C:\\out\\x.pbi\"\r\nIncludeFile \"C:\\out\\x.pbi\" : y = 1\r\n"
            "; XIncludeFile \"C:\\out\\x.pbi\" \r\n");
  // A file that includes itself: the inner statement becomes a comment.
  EXPECT_EQ(project.Output("C:\\out\\x.pbi"), "; IncludeFile \"C:\\out\\x.pbi\"\r\nx = 1 \r\n");
}

TEST(Includes, AnotherFileOfATakenNameGetsAFreeOutputName) {
  Project project;
  project
      .File(kMaster,
            "XIncludeFile \"a\\util.pbi\"\r\n"
            "XIncludeFile \"b\\Util.pbi\"\r\n"
            "XIncludeFile \"c\\util.pbi\"\r\n"
            "XIncludeFile \"util_2.pbi\"\r\n"
            "XIncludeFile \"d\\main.pb\"\r\n"
            "XIncludeFile \"noext\"\r\n"
            "XIncludeFile \"e\\noext\"\r\n"
            "XIncludeFile \"b\\util.pbi\"")
      .File("C:\\src\\a\\util.pbi", "a")
      .File("C:\\src\\b\\util.pbi", "b")
      .File("C:\\src\\c\\util.pbi", "c")
      .File("C:\\src\\util_2.pbi", "u")
      .File("C:\\src\\d\\main.pb", "d")
      .File("C:\\src\\noext", "n")
      .File("C:\\src\\e\\noext", "e");
  ASSERT_TRUE(project.Translate()) << project.Error();
  // The last include leads to the file translated as Util_2.pbi, yet its comment shows util.pbi: a
  // commented statement carries the output directory and the file name as written there, not the
  // name of the translation.
  EXPECT_EQ(project.Output(),
            "XIncludeFile \"C:\\out\\util.pbi\"\r\n"
            "XIncludeFile \"C:\\out\\Util_2.pbi\"\r\n"
            "XIncludeFile \"C:\\out\\util_3.pbi\"\r\n"
            "XIncludeFile \"C:\\out\\util_2_2.pbi\"\r\n"
            "XIncludeFile \"C:\\out\\main_2.pb\"\r\n"
            "XIncludeFile \"C:\\out\\noext\"\r\n"
            "XIncludeFile \"C:\\out\\noext_2\"\r\n"
            // The same file again.
            "; XIncludeFile \"C:\\out\\util.pbi\" \r\n");
  EXPECT_EQ(project.Output("C:\\out\\util.pbi"), "a \r\n");
  EXPECT_EQ(project.Output("C:\\out\\Util_2.pbi"), "b \r\n");
  EXPECT_EQ(project.Output("C:\\out\\util_3.pbi"), "c \r\n");
  EXPECT_EQ(project.Output("C:\\out\\util_2_2.pbi"), "u \r\n");
  EXPECT_EQ(project.Output("C:\\out\\main_2.pb"), "d \r\n");
  EXPECT_EQ(project.Output("C:\\out\\noext_2"), "e \r\n");
}

TEST(Includes, FailuresOfTheIncludedPass) {
  {
    Project project;
    // Without a file name the path is empty, and joined to the master's directory it leaves
    // C:\src\, which can't be read as a file. The y on the next line is not taken for the name.
    project.File(kMaster, "x = 1\r\nIncludeFile\r\ny = 2");
    EXPECT_FALSE(project.Translate());
    EXPECT_EQ(project.Error(), "Could not find or parse file: C:\\src\\");
    EXPECT_EQ(project.Output(), "<not written>");  // nothing shows before a pass is complete
  }
  {
    Project project;
    project.File(kMaster, "IncludePath \"lib\"\r\nXIncludeFile \"gone.pbi\"");
    EXPECT_FALSE(project.Translate());
    EXPECT_EQ(project.Error(), "Could not find or parse file: C:\\src\\lib\\gone.pbi");
  }
  {
    // A master whose output has no directory can include nothing.
    Project project;
    project.File(kMaster, "x = 1\r\nXIncludeFile \"a.pbi\"").File("C:\\src\\a.pbi", "a");
    // The second argument is the path of the output. It has no directory part to put before the
    // names of translations, so the run fails although a.pbi exists.
    EXPECT_FALSE(project.Translate(kMaster, "main.pb"));
    EXPECT_EQ(project.Error(),
              "This parser can't run on an inlcude file directly, please choose a master file.");
  }
}

// With Linux as the target the condition is false. The include statements keep their operands
// unresolved, while the assignment after the colon still has #Dir replaced by its value. The
// project holds no win.pbi, so following that include would make the run fail.
TEST(Includes, AnInactiveBranchFollowsNoInclude) {
  const std::string source =
      "#Dir = \"lib\\\"\r\n"
      "CompilerIf #PB_Compiler_OS = #PB_OS_Windows\r\n"
      "IncludePath #Dir\r\n"
      "XIncludeFile #Dir + \"win.pbi\" : x = #Dir\r\n"
      "IncludeFile \"x.pbi\"\r\n"
      "IncludeBinary #Dir\r\n"
      "IncludeBinary \"logo.bin\"\r\n"
      "CompilerEndIf\r\n"
      "XIncludeFile \"x.pbi\"";
  Project project;
  project.run.target = TargetSystem::Linux;
  project.File(kMaster, source).File("C:\\src\\x.pbi", "x = 1");
  ASSERT_TRUE(project.Translate()) << project.Error();
  // Nothing of those statements is read, resolved or translated, and x.pbi is still to be
  // included after them.
  EXPECT_EQ(project.Output(),
            "#Dir = \"lib\\\"\r\n"
            "CompilerIf #PB_Compiler_OS = #PB_OS_Windows\r\n"
            "  IncludePath #Dir\r\n"
            "  XIncludeFile #Dir + \"win.pbi\" : x = \"lib\\\"\r\n"
            "  IncludeFile \"x.pbi\"\r\n"
            "  IncludeBinary #Dir\r\n"
            "  IncludeBinary \"logo.bin\"\r\n"
            "CompilerEndIf\r\n"
            "XIncludeFile \"C:\\out\\x.pbi\" \r\n");
  EXPECT_EQ(project.Output("C:\\out\\x.pbi"), "x = 1 \r\n");
  EXPECT_EQ(project.Output("C:\\out\\win.pbi"), "<not written>");
}

TEST(Includes, AnIncludePathOfNothingResolvesBesideTheFile) {
  // A master given without a directory: the includes resolve in the current directory, not at
  // the root of the file system.
  for (const std::string path : {"\"\"", "\"\" + \"\"", "", "#Empty", "#Unknown", "#Twice"}) {
    // Three files named a.pbi tell the outcomes apart: lib\a.pbi is read if the earlier
    // IncludePath still holds, \a.pbi if a separator is put after an empty directory, and plain
    // a.pbi if the path is really empty. #Twice is given two different values, so it adds nothing,
    // just like the unrecorded #Unknown.
    Project project;
    project
        .File("main.pb",
              "#Empty = \"\"\r\n#Twice = \"a\\\"\r\nCompilerIf 1\r\n#Twice = \"b\\\"\r\n"
              "CompilerEndIf\r\nIncludePath \"lib\"\r\nIncludePath " +
                  path + "\r\nXIncludeFile \"a.pbi\"")
        .File("a.pbi", "a = 1")
        .File("lib\\a.pbi", "lib = 1")
        .File("\\a.pbi", "root = 1");
    ASSERT_TRUE(project.Translate("main.pb")) << path << ": " << project.Error();
    EXPECT_EQ(project.Output("C:\\out\\a.pbi"), "a = 1 \r\n") << path;
  }
  // An IncludePath of the include file's own directory (nested pass) is not handed back.
  Project project;
  // c.pbi lies only in lib\, so if the empty IncludePath of b.pbi reset the master's, the last
  // include would fail.
  project.File(kMaster, "IncludePath \"lib\"\r\nXIncludeFile \"b.pbi\"\r\nXIncludeFile \"c.pbi\"")
      .File("C:\\src\\lib\\b.pbi", "IncludePath \"\"\r\nXIncludeFile \"d.pbi\"")
      .File("C:\\src\\lib\\d.pbi", "d = 1")
      .File("C:\\src\\lib\\c.pbi", "c = 1");
  ASSERT_TRUE(project.Translate()) << project.Error();
  EXPECT_EQ(project.Output("C:\\out\\d.pbi"), "d = 1 \r\n");
  EXPECT_EQ(project.Output("C:\\out\\c.pbi"), "c = 1 \r\n");
}

TEST(Includes, ARepeatedIncludeFileNamesTheFirstTranslation) {
  // sub\c.pbi is included first and takes the name c.pbi, so C:\src\c.pbi becomes c_2.pbi. Later
  // statements go by the source file and not by the output name: "c.pbi" leads to c_2.pbi again,
  // and "sub\c.pbi" leads back to c.pbi.
  Project project;
  project
      .File(kMaster,
            "IncludeFile \"a.pbi\"\r\nXIncludeFile \"b.pbi\"\r\nIncludeFile \"A.pbi\" : x = 1\r\n"
            "XIncludeFile \"a.pbi\"\r\nXIncludeFile \"sub\\c.pbi\"\r\nIncludeFile \"c.pbi\"\r\n"
            "IncludeFile \"c.pbi\"\r\nIncludeFile \"sub\\c.pbi\"")
      .File("C:\\src\\a.pbi", "a = 1\r\nIncludeFile \"a.pbi\"")
      .File("C:\\src\\b.pbi", "IncludeFile \"a.pbi\"")
      .File("C:\\src\\c.pbi", "c = 1")
      .File("C:\\src\\sub\\c.pbi", "sub = 1");
  ASSERT_TRUE(project.Translate()) << project.Error();
  // An IncludeFile of a file translated already names its translation (a renamed one too); a
  // repeated XIncludeFile, and the include of a file whose pass is still running, is a
  // comment.
  EXPECT_EQ(project.Output(),
            "IncludeFile \"C:\\out\\a.pbi\"\r\n"
            "XIncludeFile \"C:\\out\\b.pbi\"\r\n"
            "IncludeFile \"C:\\out\\a.pbi\" : x = 1\r\n"
            "; XIncludeFile \"C:\\out\\a.pbi\"\r\n"
            "XIncludeFile \"C:\\out\\c.pbi\"\r\n"
            "IncludeFile \"C:\\out\\c_2.pbi\"\r\n"
            "IncludeFile \"C:\\out\\c_2.pbi\"\r\n"
            "IncludeFile \"C:\\out\\c.pbi\" \r\n");
  EXPECT_EQ(project.Output("C:\\out\\a.pbi"), "a = 1\r\n; IncludeFile \"C:\\out\\a.pbi\" \r\n");
  EXPECT_EQ(project.Output("C:\\out\\b.pbi"), "IncludeFile \"C:\\out\\a.pbi\" \r\n");
  EXPECT_EQ(project.Output("C:\\out\\c_2.pbi"), "c = 1 \r\n");
}

// The passes nest: the master starts a.pbi, which starts b.pbi, and inside b.pbi both are still
// running. The pass of c.pbi is started by a.pbi and has ended when the master includes it, so
// that statement stays live and names the finished translation.
TEST(Includes, AnIncludeFileOfAFileStillBeingTranslatedIsAComment) {
  Project project;
  project.File(kMaster, "XIncludeFile \"a.pbi\"\r\nIncludeFile \"c.pbi\"")
      .File("C:\\src\\a.pbi", "IncludeFile \"b.pbi\"\r\nIncludeFile \"c.pbi\"")
      .File("C:\\src\\b.pbi", "IncludeFile \"a.pbi\"\r\nIncludeFile \"b.pbi\"")
      .File("C:\\src\\c.pbi", "c = 1");
  ASSERT_TRUE(project.Translate()) << project.Error();
  EXPECT_EQ(project.Output("C:\\out\\b.pbi"),
            "; IncludeFile \"C:\\out\\a.pbi\"\r\n; IncludeFile \"C:\\out\\b.pbi\" \r\n");
  EXPECT_EQ(project.Output("C:\\out\\a.pbi"),
            "IncludeFile \"C:\\out\\b.pbi\"\r\nIncludeFile \"C:\\out\\c.pbi\" \r\n");
  EXPECT_EQ(project.Output(),
            "XIncludeFile \"C:\\out\\a.pbi\"\r\nIncludeFile \"C:\\out\\c.pbi\" \r\n");
}

// util.pbi is already translated when a path with the same last part, but in a missing directory,
// comes up. A repeat has to be recognised by the file and not by its name, or the missing file
// would pass for the translated one without an error.
TEST(Includes, ARepeatedNameThatLeadsToNoFileCannotBeRead) {
  const std::map<std::string, std::string> cases = {
      {"XIncludeFile \"gone\\util.pbi\"", "C:\\src\\gone\\util.pbi"},
      {"IncludeFile \"gone\\UTIL.pbi\"", "C:\\src\\gone\\UTIL.pbi"},
  };
  for (const auto& [statement, path] : cases) {
    Project project;
    project.File(kMaster, "XIncludeFile \"util.pbi\"\r\n" + statement)
        .File("C:\\src\\util.pbi", "u");
    EXPECT_FALSE(project.Translate()) << statement;
    EXPECT_EQ(project.Error(), "Could not find or parse file: " + path) << statement;
  }
}

// Second names of files: each entry of `links` names the file at its value.
struct Linked {
  std::string master;
  // Source texts by path, without the master's, which is added under kMaster.
  std::map<std::string, std::string> files;
  std::map<std::string, std::string> links;
  std::map<std::string, std::string> outputs;  // every output of the run
};

// In the last case the master's first include of itself starts a second pass, whose output needs
// another name and becomes main_2.pb. Inside that pass the file is already being translated as an
// include, so its three statements all become comments.
TEST(Includes, AFileReachedByASecondNameIsThatFile) {
  const std::vector<Linked> cases = {
      // Identity first: a link or a second name of a file already translated is that file.
      {"XIncludeFile \"a.pbi\"\r\nXIncludeFile \"link.pbi\"\r\nIncludeFile \"sub\\a.pbi\"",
       {{"C:\\src\\a.pbi", "a = 1"}},
       {{"C:\\src\\link.pbi", "C:\\src\\a.pbi"}, {"C:\\src\\sub\\a.pbi", "C:\\src\\a.pbi"}},
       {{"C:\\out\\main.pb",
         "XIncludeFile \"C:\\out\\a.pbi\"\r\n; XIncludeFile \"C:\\out\\link.pbi\"\r\n"
         "IncludeFile \"C:\\out\\a.pbi\" \r\n"},
        {"C:\\out\\a.pbi", "a = 1 \r\n"}}},
      // A pass still running, reached through a link from a file it includes: a comment, or the
      // two translations would include each other without end.
      {"IncludeFile \"a.pbi\"\r\nIncludeFile \"alias.pbi\"",
       {{"C:\\src\\a.pbi", "IncludeFile \"b.pbi\""},
        {"C:\\src\\b.pbi", "IncludeFile \"alias.pbi\"\r\nIncludeFile \"b.pbi\""}},
       {{"C:\\src\\alias.pbi", "C:\\src\\a.pbi"}},
       {{"C:\\out\\main.pb",
         "IncludeFile \"C:\\out\\a.pbi\"\r\nIncludeFile \"C:\\out\\a.pbi\" \r\n"},
        {"C:\\out\\a.pbi", "IncludeFile \"C:\\out\\b.pbi\" \r\n"},
        {"C:\\out\\b.pbi",
         "; IncludeFile \"C:\\out\\alias.pbi\"\r\n; IncludeFile \"C:\\out\\b.pbi\" \r\n"}}},
      // The master's pass runs until the end: a master that includes itself twice is translated
      // once more as an include, and the second include is a comment; so is a link to it.
      {"IncludeFile \"main.pb\"\r\nIncludeFile \"main.pb\"\r\nIncludeFile \"me.pb\"",
       {},
       {{"C:\\src\\me.pb", "C:\\src\\main.pb"}},
       {{"C:\\out\\main.pb",
         "IncludeFile \"C:\\out\\main_2.pb\"\r\n; IncludeFile \"C:\\out\\main.pb\"\r\n"
         "; IncludeFile \"C:\\out\\me.pb\" \r\n"},
        {"C:\\out\\main_2.pb",
         "; IncludeFile \"C:\\out\\main.pb\"\r\n; IncludeFile \"C:\\out\\main.pb\"\r\n"
         "; IncludeFile \"C:\\out\\me.pb\" \r\n"}}},
  };
  for (const Linked& c : cases) {
    Project project;
    project.File(kMaster, c.master);
    for (const auto& [path, text] : c.files) project.File(path, text);
    project.platform.links = c.links;
    ASSERT_TRUE(project.Translate()) << project.Error() << "\n" << c.master;
    // The whole map is compared, so an extra translation under a second name, such as
    // C:\out\link.pbi, fails the test just as a wrong text does.
    EXPECT_EQ(project.platform.outputs, c.outputs) << c.master;
  }
}

// Only a lone literal is resolved; an expression with + or a constant stays as written. The path
// leads to the source directory, or to the IncludePath below it, and not to C:\out\, because it
// names the data file itself and not a translation.
TEST(IncludeBinary, ARelativeLiteralIsResolvedLikeAnInclude) {
  struct Case {
    std::string source;
    std::string output;
  };
  const std::vector<Case> cases = {
      {"IncludeBinary \"data.bin\"", "IncludeBinary \"C:\\src\\data.bin\" \r\n"},
      {"IncludeBinary \"data.bin\" ; logo", "IncludeBinary \"C:\\src\\data.bin\" ; logo \r\n"},
      {"IncludePath \"res\"\r\nl: IncludeBinary \"a.bin\" : x = 1",
       "IncludePath \"C:\\out\\\"\r\nl : IncludeBinary \"C:\\src\\res\\a.bin\" : x = 1 \r\n"},
      {"IncludeBinary \"D:\\data.bin\"", "IncludeBinary \"D:\\data.bin\" \r\n"},
      {"IncludeBinary \"a\" + \".bin\"", "IncludeBinary \"a\" + \".bin\" \r\n"},
      {"IncludeBinary #Res", "IncludeBinary #Res \r\n"},
  };
  for (const Case& c : cases) {
    Project project;
    project.run.outputDirectory = "C:\\out\\";
    EXPECT_EQ(project.Walk(c.source), c.output) << c.source;
  }
}

TEST(IncludeBinary, ARelativeMasterStillGivesAnAbsolutePath) {
  // Started with relative paths, the resource would be looked for beside the output.
  Project project;
  project.run.outputDirectory = "out\\";
  EXPECT_EQ(project.Walk("IncludeBinary \"data.bin\"", "src\\main.pb"),
            "IncludeBinary \"C:\\Work\\src\\data.bin\" \r\n");
}

// The version decides which keys are read: with 0x00000206 it is HKLM alone, even though HKCR
// holds a value, and with the other two numbers HKCR and then HKCU. The search ends at the first
// key that has a value, even one that yields no directory.
TEST(CompilerHome, ReadsTheRegistryKeysInOrder) {
  const std::string hkcr = "HKCR\\Applications\\" + std::string(kCommandKey);
  const std::string hkcu = "HKCU\\Software\\Classes\\" + std::string(kCommandKey);
  const std::string hklm = "HKLM\\Software\\Classes\\" + std::string(kCommandKey);
  const std::string command = "\"C:\\PB\\PureBasic.exe\" \"%1\"";
  struct Case {
    std::uint32_t version;
    std::map<std::string, std::string> registry;
    std::string home;
    std::vector<std::string> reads;
  };
  // The home is what precedes the program's name, found in any letter case, without the first
  // character of the value, the quote. In the last case that quote takes three bytes, so dropping
  // a single byte would leave a broken character in front of the path.
  const std::vector<Case> cases = {
      {0x23F00206, {{hkcr, command}, {hkcu, "\"D:\\x.exe\" \"%1\""}}, "C:\\PB\\", {hkcr}},
      {0x23F00206, {{hkcu, command}, {hklm, "\"D:\\x.exe\" \"%1\""}}, "C:\\PB\\", {hkcr, hkcu}},
      {0x00000206, {{hkcr, "\"D:\\x.exe\" \"%1\""}, {hklm, command}}, "C:\\PB\\", {hklm}},
      {0x00010000, {}, "\\", {hkcr, hkcu}},
      // A value that names only the program leaves no directory.
      {0x00010000, {{hkcr, "\"PureBasic.exe\" \"%1\""}}, "\\", {hkcr}},
      // A directory that itself bears the program's name is cut before it.
      {0x00010000,
       {{hkcr, "\"C:\\apps\\purebasic.exe.d\\PureBasic.exe\" \"%1\""}},
       "C:\\apps\\",
       {hkcr}},
      // Non-ASCII characters count as one character each.
      {0x00010000,
       {{hkcr,
         "\xE2\x80\x9C"
         "C:\\\xC3\xA9t\xC3\xA9\\PureBasic.exe\" \"%1\xE2\x80\x9D"}},
       "C:\\\xC3\xA9t\xC3\xA9\\",
       {hkcr}},
  };
  for (const Case& c : cases) {
    Project project;
    project.platform.version = c.version;
    project.platform.registry = c.registry;
    EXPECT_EQ(project.platform.CompilerHome(), c.home);
    std::vector<std::string> reads;
    // The first nine characters of an event stand before the key. What is left is the full key
    // path, so the comparison covers both which keys were read and their order.
    for (const std::string& event : project.platform.events) reads.push_back(event.substr(9));
    EXPECT_EQ(reads, c.reads);
  }
}

// After the registry (Windows only): PUREBASIC_HOME, then the installation of the compiler that
// the IDE names in PB_TOOL_Compiler, then the bare separator.
TEST(CompilerHome, LooksInTheRegistryThenTheEnvironmentInOrder) {
  const std::string hkcr = "HKCR\\Applications\\" + std::string(kCommandKey);
  struct Case {
    bool windows;
    std::string registry;  // HKCR's value, "" for none
    // A null pointer means a variable that is not set and "" one that is set but empty; both make
    // the search go on to the compiler's path.
    const char* pureBasicHome;
    const char* toolCompiler;
    std::string home;
  };
  const char* kUnset = nullptr;
  // The compiler lies one folder below the home, so its path loses two parts:
  // E:\PB\Compilers\pbcompiler.exe gives E:\PB\. Doubled separators are kept, and PUREBASIC_HOME
  // gets a separator only if it ends with neither kind of slash.
  const std::vector<Case> cases = {
      {true, "\"C:\\PB\\PureBasic.exe\" \"%1\"", "D:\\Home", "E:\\PB\\Compilers\\pbcompiler.exe",
       "C:\\PB\\"},
      {true, "", "D:\\Home", "E:\\PB\\Compilers\\pbcompiler.exe", "D:\\Home\\"},
      {true, "", "D:\\Home/", kUnset, "D:\\Home/"},
      {true, "", "", "E:\\Portable PB\\Compilers\\pbcompiler.exe", "E:\\Portable PB\\"},
      {true, "", kUnset, "E:/PB/Compilers/pbcompiler.exe", "E:/PB/"},
      // A value that names the program alone names no folder.
      {true, "\"PureBasic.exe\" \"%1\"", kUnset, "E:\\PB\\Compilers\\pbcompiler.exe", "E:\\PB\\"},
      {true, "", kUnset, kUnset, "\\"},
      {true, "", kUnset, "C:\\pbcompiler.exe", "\\"},  // no folder above
      {false, "\"C:\\PB\\PureBasic.exe\" \"%1\"", "/opt/home", kUnset, "/opt/home/"},
      {false, "", "", "/opt/purebasic/compilers/pbcompiler", "/opt/purebasic/"},
      {false, "", kUnset, "/usr/local/purebasic//compilers//pbcompiler", "/usr/local/purebasic//"},
      {false, "", kUnset, "/compilers/pbcompiler", "/"},
      {false, "", kUnset, "compilers/pbcompiler", "/"},  // two folder levels are needed
      {false, "", kUnset, "pbcompiler", "/"},
      {false, "", kUnset, "/pbcompiler", "/"},
      {false, "", kUnset, kUnset, "/"},
  };
  for (const Case& c : cases) {
    Project project;
    project.platform.hasRegistry = c.windows;
    project.platform.rootedSlash = !c.windows;
    project.platform.version = 0x00010000;
    // The value is stored even when the case has no registry, to show that it is then ignored.
    // HKCR is the key to fill because it is read first with the version set above.
    if (!c.registry.empty()) project.platform.registry[hkcr] = c.registry;
    if (c.pureBasicHome != nullptr)
      project.platform.environment["PUREBASIC_HOME"] = c.pureBasicHome;
    if (c.toolCompiler != nullptr)
      project.platform.environment["PB_TOOL_Compiler"] = c.toolCompiler;
    EXPECT_EQ(project.platform.CompilerHome(), c.home)
        << c.windows << " " << c.registry << " " << (c.toolCompiler ? c.toolCompiler : "-");
    // Without a registry none is read.
    EXPECT_EQ(project.platform.events.empty(), !c.windows);
  }
}

TEST(CompilerConstantValue, NamesTheFileInWhichItStands) {
  Project project;
  project.platform.registry["HKCR\\Applications\\" + std::string(kCommandKey)] =
      "\"C:\\PB\\PureBasic.exe\" \"%1\"";
  project.platform.currentDirectory = "C:\\work\\";
  project.run.firstParameter = "main.pb";
  const PassState master(project.run, "main.pb", true);
  const PassState include(project.run, "lib\\gfx/x.pbi", false);
  const PassState absolute(project.run, "D:\\lib\\y.pbi", false);
  struct Case {
    const PassState* pass;
    std::string constant;
    std::string value;
  };
  // Names must match as a whole, # included, but in any letter case; an unknown one gives an empty
  // string. The file constant gives the path as the pass has it. The directory constant joins a
  // relative path to the current directory and cuts it at the last slash of either kind, so
  // lib\gfx/x.pbi gives C:\work\lib\gfx\.
  const std::vector<Case> cases = {
      {&master, "#PB_COMPILER_HOME", "C:\\PB\\"},
      {&include, "#pb_compiler_home", "C:\\PB\\"},
      {&master, "#pb_compiler_file", "main.pb"},
      {&master, "#PB_Compiler_FilePath", "C:\\work\\"},
      {&master, "#PB_Compiler_Filename", "main.pb"},
      {&include, "#PB_Compiler_File", "lib\\gfx/x.pbi"},
      {&include, "#PB_Compiler_FilePath", "C:\\work\\lib\\gfx\\"},
      {&include, "#PB_COMPILER_FILENAME", "x.pbi"},
      {&absolute, "#PB_Compiler_FilePath", "D:\\lib\\"},
      {&master, "#PB_Compiler_Line", ""},
      {&master, "PB_Compiler_Home", ""},
      {&master, "#PB_Compiler_FilePathX", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CompilerConstantValue(*c.pass, c.constant), c.value)
        << c.pass->sourcePath << " " << c.constant;
  }
}

// The source path is cut at its last backslash even on a system that uses /, and a / is put there
// instead. The backslash inside src\lib is not converted.
TEST(CompilerConstantValue, EndsTheDirectoryWithTheSystemsSeparator) {
  Project project;
  project.platform.rootedSlash = true;
  project.platform.currentDirectory = "/home/u/";
  const PassState include(project.run, "src\\lib\\x.pbi", false);
  EXPECT_EQ(CompilerConstantValue(include, "#PB_Compiler_FilePath"), "/home/u/src\\lib/");
}

}  // namespace
}  // namespace tessalin
