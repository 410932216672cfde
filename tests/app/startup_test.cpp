/*
 * Runs the program from its parameters to its outputs on a RecordingPlatform whose sources,
 * environment, dialog answer and failures are set up beforehand. Two tests look at number and
 * option parsing alone; the others call RunTessalin and compare its status, the recorded events
 * and the output files. Sources live in platform.files and results in platform.outputs, so a test
 * can tell an untouched source from a written output. The later tests run headless through RunOver
 * and check that outputs appear together or not at all, with at most an error text left for the
 * compiler.
 */
#include "app/startup.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/command_line.h"
#include "platform/recording/recording_platform.h"

namespace tessalin {
namespace {

using Events = std::vector<std::string>;

// Master and output share a file name but not a folder, so the output is not refused as the source
// itself.
const std::string kMaster = "C:\\src\\main.pb";
const std::string kOutput = "C:\\out\\main.pb";

TEST(Startup, ParseNumberReadsLikeTheLanguage) {
  struct Case {
    const char* text;
    std::int64_t value;
  };
  // Leading blanks are skipped, then come an optional sign, an optional $ for hexadecimal or % for
  // binary, and digits up to the first character that does not fit. "$1A2B" is 4096 + 2560 + 32 +
  // 11 = 6699, and "%1012" stops at the 2, leaving binary 101 = 5. No digits give 0, as in "- 5",
  // where the blank parts the sign from its number, and "0x10" ends at the x.
  const std::vector<Case> cases = {
      {"$1A2B", 6699}, {"$1a2b", 6699}, {" 42", 42}, {"\t 42", 42}, {"42x", 42},
      {"abc", 0},      {"", 0},         {"%101", 5}, {"%1012", 5},  {"-5", -5},
      {"+7", 7},       {" -$10", -16},  {"$", 0},    {"$g", 0},     {"4 2", 4},
      {"0x10", 0},     {"- 5", 0},      {"%", 0},    {"007", 7},    {"12.5", 12},
  };
  for (const Case& c : cases) {
    // The quotation marks make blanks and the empty text visible in a failure message.
    EXPECT_EQ(ParseNumber(c.text), c.value) << "«" << c.text << "»";
  }
}

TEST(Startup, TargetOptionNamesTheSystemAndTheLastOneCounts) {
  struct Case {
    std::vector<std::string> arguments;
    TargetSystem target;
    std::string error;
    std::vector<std::string> positional;
  };
  // A wrong or missing value sets the error and leaves the target at the host's. Parsing still
  // goes on, so m.pb is collected after "beos". An empty value after "=" is an error of its own
  // and does not take the next argument, which is why m.pb stays positional there. Names match in
  // any letter case, and after "--" even --target is positional.
  const std::vector<Case> cases = {
      {{"m.pb", "o.pb"}, kHostTarget, "", {"m.pb", "o.pb"}},
      {{"--target", "windows", "m.pb"}, TargetSystem::Windows, "", {"m.pb"}},
      {{"--target=linux", "m.pb"}, TargetSystem::Linux, "", {"m.pb"}},
      {{"--target", "MacOS", "m.pb"}, TargetSystem::MacOS, "", {"m.pb"}},
      {{"--target", "windows", "--target=macos", "m.pb"}, TargetSystem::MacOS, "", {"m.pb"}},
      // Options stand anywhere before "--", their values with them.
      {{"m.pb", "--target", "linux"}, TargetSystem::Linux, "", {"m.pb"}},
      {{"m.pb", "--", "--target", "linux"}, kHostTarget, "", {"m.pb", "--target", "linux"}},
      {{"--target"}, kHostTarget, "--target needs windows, linux or macos", {}},
      {{"--target="}, kHostTarget, "--target needs windows, linux or macos", {}},
      {{"--target", "beos", "m.pb"},
       kHostTarget,
       "unknown target: beos (windows, linux or macos)",
       {"m.pb"}},
      {{"--target=", "m.pb"}, kHostTarget, "--target needs windows, linux or macos", {"m.pb"}},
      // The value is the next argument, whatever it looks like.
      {{"--target", "--help"}, kHostTarget, "unknown target: --help (windows, linux or macos)", {}},
  };
  for (const Case& c : cases) {
    const CommandLine line = ParseCommandLine(c.arguments);
    const std::string shown = testing::PrintToString(c.arguments);
    EXPECT_EQ(line.target, c.target) << shown;
    EXPECT_EQ(line.error, c.error) << shown;
    EXPECT_EQ(line.positional, c.positional) << shown;
  }
  EXPECT_NE(UsageText().find("--target SYSTEM"), std::string::npos);
}

TEST(Startup, TheTargetDecidesTheSystemBranches) {
  const std::vector<std::pair<TargetSystem, std::string>> cases = {
      {TargetSystem::Windows, "\\"}, {TargetSystem::Linux, "/"}, {TargetSystem::MacOS, ":"}};
  for (const auto& [target, separator] : cases) {
    RecordingPlatform platform;
    // Windows and Linux have a case of their own; macOS reaches its value through CompilerDefault.
    // The constant #S therefore tells which branch was taken.
    platform.files[kMaster] =
        "CompilerSelect #PB_Compiler_OS\r\nCompilerCase #PB_OS_Windows\r\n#S = \"\\\"\r\n"
        "CompilerCase #PB_OS_Linux\r\n#S = \"/\"\r\nCompilerDefault\r\n#S = \":\"\r\n"
        "CompilerEndSelect\r\nDebug #S";
    EXPECT_EQ(RunTessalin({kMaster, kOutput}, platform, RunOptions{false, target}), 0);
    // Only the text from the last Debug on is compared, so the test does not depend on what the
    // select block leaves in the output. The constant appears there replaced by its value.
    const std::string& output = platform.outputs[kOutput];
    EXPECT_EQ(output.substr(output.rfind("Debug")), "Debug \"" + separator + "\" \r\n");
  }
}

// A start-up box is followed by the foreground call when a handle is known, and by nothing
// else: no line is selected for it.
TEST(Startup, EditorHandleFromParameterOrEnvironment) {
  struct Case {
    std::vector<std::string> parameters;
    const char* environment;  // nullptr: unset
    Events tail;              // events after the box
  };
  const std::string missing = "C:\\src\\missing.pb";
  // A third parameter that is not empty beats the environment, and an empty one counts as absent:
  // with "" the variable's "$10" gives 16. Both sources are read by the same number rules. A
  // result of 0 means no editor, so "0" drops the foreground call although the variable holds 42.
  const std::vector<Case> cases = {
      {{missing, kOutput, "$1A2B"}, "42", {"foreground 6699"}},
      {{missing, kOutput, " 42"}, nullptr, {"foreground 42"}},
      {{missing, kOutput}, "42", {"foreground 42"}},
      {{missing, kOutput, ""}, "$10", {"foreground 16"}},
      // A parameter that is not a number gives 0; the environment is not consulted then.
      {{missing, kOutput, "abc"}, "42", {}},
      {{missing, kOutput}, nullptr, {}},
      {{missing, kOutput}, "", {}},
      {{missing, kOutput, "0"}, "42", {}},
  };
  for (const Case& c : cases) {
    RecordingPlatform platform;
    // A null pointer leaves the variable unset, which is a different case from setting it to the
    // empty text; both must end without a handle.
    if (c.environment != nullptr) platform.environment["PB_TOOL_Scintilla"] = c.environment;
    EXPECT_EQ(RunTessalin(c.parameters, platform), 1);
    Events expected = {"box Tessalin error|Could not find or parse file: " + missing + "|error"};
    expected.insert(expected.end(), c.tail.begin(), c.tail.end());
    EXPECT_EQ(platform.events, expected) << testing::PrintToString(c.parameters);
    // The output is left holding the error for the compiler.
    EXPECT_EQ(platform.outputs,
              (std::map<std::string, std::string>{
                  {kOutput, "CompilerError \"Could not find or parse file: " + missing +
                                " (No such file or directory)\"\r\n"}}));
  }
}

// The IDE's editor shows the master: an error elsewhere selects the master's include statement
// that leads to it; in a project (the editor may show any file) nothing is selected.
TEST(Startup, TheEditorSelectsALineOfTheMaster) {
  const std::string master =
      "x = 1\r\nXIncludeFile \"a.pbi\"\r\nXIncludeFile \"c.pbi\"\r\nClass Own\r\n"
      "Own()\r\nEndClass\r\n";
  struct Case {
    std::string a;        // C:\src\a.pbi, which includes b.pbi on its line 3
    std::string b;        // C:\src\b.pbi
    std::string c;        // C:\src\c.pbi
    const char* project;  // PB_TOOL_Project, nullptr: unset
    int selected;         // the selected line of the master, 0: none
  };
  const std::string fine = "y = 2";
  const std::string bad = "y = 2\r\nz = NewObject Missing";
  const std::string nested = "y = 2\r\n\r\nXIncludeFile \"b.pbi\"";
  const std::string unimplemented = "\r\nClass Shape\r\nDraw()\r\nEndClass";
  const std::vector<Case> cases = {
      {fine, fine, bad, nullptr, 3},            // an error in an include: its include statement
      {nested, bad, fine, nullptr, 2},          // two levels down: the first step of the chain
      {unimplemented, fine, fine, nullptr, 2},  // a method declared in an include
      {fine, fine, fine, nullptr, 5},           // a method declared in the master
      {nested, bad, fine, "C:\\src\\game.pbp", 0},
      {fine, fine, fine, "C:\\src\\game.pbp", 0},
      {nested, bad, fine, "", 2},  // set but empty: no project
  };
  for (const Case& c : cases) {
    RecordingPlatform platform;
    // A value unlike any line number, so that the third send can be recognised by it.
    platform.lineEndPosition = 500;
    platform.environment["PB_TOOL_Scintilla"] = "77";
    if (c.project != nullptr) platform.environment["PB_TOOL_Project"] = c.project;
    platform.files[kMaster] = master;
    platform.files["C:\\src\\a.pbi"] = c.a;
    platform.files["C:\\src\\b.pbi"] = c.b;
    platform.files["C:\\src\\c.pbi"] = c.c;
    EXPECT_EQ(RunTessalin({kMaster, kOutput}, platform), 1);
    Events sends;
    // Only the selection is compared in full; the box text differs from case to case, and the last
    // checks of the loop cover the rest.
    for (const std::string& event : platform.events) {
      if (event.starts_with("send ")) sends.push_back(event);
    }
    Events expected;
    if (c.selected > 0) {
      const std::string line = std::to_string(c.selected - 1);
      expected = {"send 77 2024 " + line + " 0", "send 77 2136 " + line + " 0",
                  "send 77 2026 500 0"};
    }
    EXPECT_EQ(sends, expected) << c.a << "|" << c.b << "|" << c.c;
    // The box and the foreground request stay as they were.
    ASSERT_FALSE(platform.events.empty());
    EXPECT_EQ(platform.events.back(), "foreground 77");
    EXPECT_EQ(platform.boxes.size(), 1U);
  }
}

TEST(Startup, DialogChoosesTheMasterAndTheOutputGoesToTheTemporaryDirectory) {
  // No parameters, an empty master, and an empty master with an output path all open the dialog.
  // The last shows that the given output path is dropped once the dialog has chosen.
  for (const std::vector<std::string>& parameters :
       {std::vector<std::string>{}, std::vector<std::string>{""},
        std::vector<std::string>{"", "C:\\out\\ignored.pb"}}) {
    RecordingPlatform platform;
    platform.files["D:\\games\\game.pb"] = "If a\r\nb\r\nEndIf";
    platform.dialogChoice = "D:\\games\\game.pb";
    EXPECT_EQ(RunTessalin(parameters, platform), 0);
    EXPECT_EQ(platform.events,
              (Events{"dialog Choose file to parse|PureBasic file (*.pb)|*.pb;*pbi"}));
    ASSERT_EQ(platform.outputs.size(), 1U);
    // The output takes the file name of the chosen master and the temporary directory as its
    // folder. Its body is also indented anew.
    EXPECT_EQ(platform.outputs["C:\\Temp\\game.pb"], "If a\r\n  b\r\nEndIf \r\n");
  }
}

TEST(Startup, DialogPathWithForwardSlashes) {
  RecordingPlatform platform;
  platform.rootedSlash = true;
  platform.temporaryDirectory = "/tmp/";
  platform.files["/home/u/src/game.pb"] = "x";
  platform.dialogChoice = "/home/u/src/game.pb";
  EXPECT_EQ(RunTessalin({}, platform), 0);
  // The file name is what follows the last slash, joined to a temporary directory that already
  // ends in one.
  EXPECT_EQ(platform.outputs["/tmp/game.pb"], "x \r\n");
}

TEST(Startup, CancelledDialogEndsQuietly) {
  RecordingPlatform platform;
  platform.environment["PB_TOOL_Scintilla"] = "42";
  // dialogChoice stays unset, which stands for a cancelled dialog. That is no error: the status is
  // 0, and the known handle 42 brings no foreground call.
  EXPECT_EQ(RunTessalin({}, platform), 0);
  EXPECT_EQ(platform.events,
            (Events{"dialog Choose file to parse|PureBasic file (*.pb)|*.pb;*pbi"}));
  EXPECT_TRUE(platform.outputs.empty());
  EXPECT_TRUE(platform.boxes.empty());
}

TEST(Startup, MasterIsTranslatedIntoTheOutputPath) {
  RecordingPlatform platform;
  platform.files[kMaster] = "Procedure Foo(a,b)\r\nIf(a)\r\nx=a+b\r\nEndIf\r\nEndProcedure\r\n";
  EXPECT_EQ(RunTessalin({kMaster, kOutput, "77"}, platform), 0);
  // The handle 77 is given but unused, since a run that succeeds asks nothing of the editor.
  EXPECT_TRUE(platform.events.empty());
  ASSERT_EQ(platform.outputs.size(), 1U);
  // The output ends in a blank and one line end whether or not the source ended in a line end;
  // this source did, and the dialog tests' sources did not.
  EXPECT_EQ(platform.outputs[kOutput],
            "Procedure Foo(a, b)\r\n  If (a)\r\n    x = a + b\r\n  EndIf\r\nEndProcedure \r\n");
}

TEST(Startup, OutputPathWithoutDirectory) {
  // A bare output name is a file of the current directory, and the output directory that.
  RecordingPlatform platform;
  platform.files["src\\main.pb"] = "XIncludeFile \"a.pbi\"";
  platform.files["src\\a.pbi"] = "x";
  EXPECT_EQ(RunTessalin({"src\\main.pb", "out.pb"}, platform), 0);
  // The include is looked up beside the master in src but written beside the output, and its
  // statement is rewritten to the full path of that written file.
  EXPECT_EQ(platform.outputs["C:\\Work\\out.pb"], "XIncludeFile \"C:\\Work\\a.pbi\" \r\n");
  EXPECT_EQ(platform.outputs.size(), 2U);
}

TEST(Startup, StartUpBoxes) {
  struct Case {
    std::vector<std::string> parameters;
    std::string event;
    // The default lets a case leave this out when no output is expected.
    std::string leftInOutput = {};  // what the master's output holds afterwards ("" for none)
  };
  const std::string noOutput =
      "box Tessalin error|This parser can't run on an inlcude file directly, please choose a "
      "master file.|none";
  // A missing or empty output path is refused with a box that has no icon, even when a handle
  // follows it. For an output that cannot be created or written, or that is the source, nothing is
  // left behind, so those cases give no third value.
  const std::vector<Case> cases = {
      {{"C:\\src\\nope.pb", kOutput},
       "box Tessalin error|Could not find or parse file: C:\\src\\nope.pb|error",
       "CompilerError \"Could not find or parse file: C:\\src\\nope.pb (No such file or "
       "directory)\"\r\n"},
      {{"C:\\src\\utf16be.pb", kOutput},
       "box Tessalin error|Could not find or parse file: C:\\src\\utf16be.pb|error",
       "CompilerError \"Could not find or parse file: C:\\src\\utf16be.pb (not a text file)\"\r\n"},
      {{"C:\\src\\binary.pb", kOutput},
       "box Tessalin error|Could not find or parse file: C:\\src\\binary.pb|error",
       "CompilerError \"Could not find or parse file: C:\\src\\binary.pb (not a text file)\"\r\n"},
      {{kMaster}, noOutput},
      {{kMaster, ""}, noOutput},
      {{kMaster, "", "77"}, noOutput},
      {{kMaster, "C:\\locked\\main.pb"},
       "box Tessalin error|Could not create file for parser output: C:\\locked\\main.pb|error"},
      {{kMaster, kMaster},
       "box Tessalin error|Refusing to overwrite the source file: C:\\src\\main.pb|error"},
      // The same file, whatever the spelling of its path.
      {{kMaster, "c:/SRC/Main.pb"},
       "box Tessalin error|Refusing to overwrite the source file: c:/SRC/Main.pb|error"},
      {{kMaster, "C:\\full\\main.pb"},
       "box Tessalin error|Could not write parser output: C:\\full\\main.pb|error"},
  };
  for (const Case& c : cases) {
    RecordingPlatform platform;
    platform.files[kMaster] = "x = 1";
    // The explicit length of 4 keeps the zero byte; built from the bare literal, the string would
    // end before it.
    platform.files["C:\\src\\utf16be.pb"] = std::string("\xFE\xFF\0x", 4);
    // The literal is split because a hexadecimal escape takes in every hexadecimal digit that
    // follows, so the E would join \x7F. The length 6 keeps the two zero bytes.
    platform.files["C:\\src\\binary.pb"] = std::string(
        "\x7F"
        "ELF\0\0",
        6);
    // The two lists fail at different moments: this one when the output is created, failingWrites
    // when text is written to it, and each has its own message.
    platform.failingOutputs.push_back("C:\\locked\\main.pb");
    platform.failingWrites.push_back("C:\\full\\main.pb");
    EXPECT_EQ(RunTessalin(c.parameters, platform), 1) << c.event;
    Events expected = {c.event};
    if (c.parameters.size() > 2) expected.push_back("foreground 77");
    EXPECT_EQ(platform.events, expected);
    // The source must survive each case, above all those that name it as the output.
    EXPECT_EQ(platform.files[kMaster], "x = 1");
    // Nothing half written is left; the error is left in the master's output where that is
    // known, can be written and is no source.
    std::map<std::string, std::string> expectedOutputs;
    // The path is read only for a case that expects a leftover, so the case with a single
    // parameter is not indexed past its end.
    if (!c.leftInOutput.empty()) expectedOutputs[c.parameters[1]] = c.leftInOutput;
    EXPECT_EQ(platform.outputs, expectedOutputs) << c.event;
  }
}

}  // namespace
}  // namespace tessalin

namespace tessalin {
namespace {

// What a headless run over the given sources leaves: its status, its diagnostic and the outputs
// that replaced their paths.
struct Left {
  int status = 0;
  std::string error;
  std::map<std::string, std::string> outputs;
  // Temporary files still present after the run; it must be 0 after success and failure alike.
  int temporaryFiles = 0;
};

Left RunOver(RecordingPlatform& platform, const std::vector<std::string>& parameters) {
  // Has to be set before the run, so that the diagnostic goes to errorStream instead of a box.
  platform.headless = true;
  Left left;
  left.status = RunTessalin(parameters, platform);
  left.error = platform.errorStream;
  left.outputs = platform.outputs;
  left.temporaryFiles = platform.temporaryFiles;
  return left;
}

TEST(Startup, OutputsReplaceTheirPathsOnlyWhenTheWholeRunSucceeds) {
  // Each case: a master including a.pbi, then b.pbi; what goes wrong, and what is left.
  struct Case {
    const char* what;
    std::vector<std::string> parameters;
    std::string bFile;                  // the text of b.pbi ("" for none)
    std::vector<std::string> links;     // output paths that are symbolic links
    std::vector<std::string> devices;   // output paths that are devices
    std::vector<std::string> tooLarge;  // sources larger than a source may be
    std::string error;
    std::map<std::string, std::string> outputs;
  };
  // Translated includes land in the folder of the master's output, here C:\out.
  const std::string a = "C:\\out\\a.pbi";
  const std::string b = "C:\\out\\b.pbi";
  const std::string masterOut =
      "XIncludeFile \"C:\\out\\a.pbi\"\r\nXIncludeFile \"C:\\out\\b.pbi\" \r\n";
  // Builds the statement that makes the compiler stop with the same message. It does not change
  // quotes, so the last case passes ' where the folder name has ", which could not stand inside
  // the quoted text.
  const auto failed = [](const std::string& message) {
    return "CompilerError \"" + message + "\"\r\n";
  };
  const std::vector<Case> cases = {
      {"success: all three, the master's first",
       {kMaster, kOutput},
       "y = 2",
       {},
       {},
       {},
       "",
       {{kOutput, masterOut}, {a, "x = 1 \r\n"}, {b, "y = 2 \r\n"}}},
      {"an include that fails after another succeeded: only the error",
       {kMaster, kOutput},
       "",
       {},
       {},
       {},
       "C:\\src\\main.pb:2: error: Could not find or parse file: C:\\src\\b.pbi (No such file or "
       "directory)\n",
       {{kOutput,
         "\r\n" + failed("C:\\src\\main.pb:2: Could not find or parse file: C:\\src\\b.pbi "
                         "(No such file or directory)")}}},
      {"a link at an include's output",
       {kMaster, kOutput},
       "y = 2",
       {b},
       {},
       {},
       "tessalin: error: Refusing to write through the symbolic link: C:\\out\\b.pbi\n",
       {{kOutput, failed("Refusing to write through the symbolic link: C:\\out\\b.pbi")}}},
      {"a link at the master's output: not even the error goes through it",
       {kMaster, kOutput},
       "y = 2",
       {kOutput},
       {},
       {},
       "tessalin: error: Refusing to write through the symbolic link: C:\\out\\main.pb\n",
       {}},
      {"a device as the master's output takes no include beside it",
       {kMaster, kOutput},
       "y = 2",
       {},
       {kOutput},
       {},
       "tessalin: error: Refusing to write included files beside a device: C:\\out\\main.pb (use "
       "--check)\n",
       {{kOutput, failed("Refusing to write included files beside a device: C:\\out\\main.pb "
                         "(use --check)")}}},
      {"a source too large",
       {kMaster, kOutput},
       "y = 2",
       {},
       {},
       {"C:\\src\\b.pbi"},
       "C:\\src\\main.pb:2: error: Could not find or parse file: C:\\src\\b.pbi (larger than 256 "
       "MiB)\n",
       {{kOutput,
         "\r\n" + failed("C:\\src\\main.pb:2: Could not find or parse file: C:\\src\\b.pbi "
                         "(larger than 256 MiB)")}}},
      {"an output folder that PureBasic cannot name",
       {kMaster, "C:\\o\"ut\\main.pb"},
       "y = 2",
       {},
       {},
       {},
       "tessalin: error: The output folder cannot be named in PureBasic: C:\\o\"ut\n",
       {{"C:\\o\"ut\\main.pb",
         failed("The output folder cannot be named in PureBasic: C:\\o'ut")}}},
  };
  for (const Case& c : cases) {
    RecordingPlatform platform;
    platform.files[kMaster] = "XIncludeFile \"a.pbi\"\r\nXIncludeFile \"b.pbi\"";
    platform.files["C:\\src\\a.pbi"] = "x = 1";
    // Without a text the file is not created at all, which makes the include fail as not found.
    if (!c.bFile.empty()) platform.files["C:\\src\\b.pbi"] = c.bFile;
    platform.symbolicLinks = c.links;
    platform.devices = c.devices;
    platform.tooLarge = c.tooLarge;
    const Left left = RunOver(platform, c.parameters);
    // The expected status follows from the expected error: 0 if there is none, otherwise 1.
    EXPECT_EQ(left.status, c.error.empty() ? 0 : 1) << c.what;
    EXPECT_EQ(left.error, c.error) << c.what;
    EXPECT_EQ(left.outputs, c.outputs) << c.what;
    EXPECT_EQ(left.temporaryFiles, 0) << c.what;
  }
}

TEST(Startup, AnIncludeReadAfterAnOutputOfItsPathWasBegunLosesNothing) {
  // sub\x.pbi's translation goes to C:\src\x.pbi, the master's folder, and x.pbi is read after
  // that output was begun: refused before it is read, and nothing replaced.
  RecordingPlatform platform;
  // Only the file name of an include is kept in the output folder, so sub\x.pbi and x.pbi both map
  // to x.pbi there.
  platform.files[kMaster] = "XIncludeFile \"sub\\x.pbi\"\r\nXIncludeFile \"x.pbi\"";
  platform.files["C:\\src\\sub\\x.pbi"] = "a = 1";
  platform.files["C:\\src\\x.pbi"] = "b = 2";
  // The output lies in the source folder, and that is what makes the collision: the first
  // include's output path is the second include's source. In another folder the source would not
  // be at stake.
  const Left left = RunOver(platform, {kMaster, "C:\\src\\out.pb"});
  EXPECT_EQ(left.status, 1);
  EXPECT_EQ(left.error, "tessalin: error: Refusing to overwrite the source file: C:\\src\\x.pbi\n");
  // The output begun for x.pbi is missing here, so it was dropped. The error itself may go to
  // out.pb, which is no source.
  EXPECT_EQ(left.outputs,
            (std::map<std::string, std::string>{
                {"C:\\src\\out.pb",
                 "CompilerError \"Refusing to overwrite the source file: C:\\src\\x.pbi\"\r\n"}}));
}

}  // namespace
}  // namespace tessalin
