/*
 * Runs argument lists through `ParseCommandLine` and `RunCommandLine` on a `RecordingPlatform`,
 * whose files, streams and outputs live in memory, and compares the exit status and text with what
 * is expected. The table tests go through `RunArguments`, which builds a new platform for each
 * list, so no case sees what another wrote. Tests that need other files, a failing output stream
 * or the dialog set up a platform of their own. Status 2 stands for a refused argument list, 1 for
 * a run that failed later, and 0 for success, help, version and a cancelled dialog.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/recording/recording_platform.h"

namespace tessalin {
namespace {

// Holds copies, because the platform that recorded the run is gone once `RunArguments` returns.
struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
  std::size_t outputs = 0;  // files written
};

// `windows` reaches only the parser, where it decides how "/?" is read; the last argument of
// `RunCommandLine` stays false here. Files must be in place before the run: a path not listed
// below gives the "No such file or directory" error that some cases expect.
Outcome RunArguments(const std::vector<std::string>& arguments, bool windows = false) {
  RecordingPlatform platform;
  platform.files["C:\\src\\main.pb"] = "x = 1";
  // Parses as an argument list but fails in translation, as no class `Missing` is declared: the
  // source for status 1 with a file and line in the message.
  platform.files["C:\\src\\bad.pb"] = "x = NewObject Missing";
  platform.files["-"] = "y = 2";
  platform.headless = true;
  Outcome run;
  run.status = RunCommandLine(ParseCommandLine(arguments, windows), platform, false);
  run.out = platform.outputStream;
  run.err = platform.errorStream;
  run.outputs = platform.outputs.size();
  return run;
}

TEST(CommandLine, ArgumentListsGiveTheirStatusAndText) {
  // Follows the errors about options and parameters; translation errors and the project file
  // refusal come without it.
  const std::string tryHelp = "Try 'tessalin --help'.\n";
  struct Case {
    std::vector<std::string> arguments;
    int status;
    std::string err;  // exactly; the help and the version are checked below
  };
  // Three parameters are the limit: "--check" with bad.pb, ignored.pb and 77 gets as far as
  // translating and ends with 1, while a, b, c, d is refused with 2. The "LiNuX" case shows that a
  // target may have any letter case, follow "--target" as its own argument or after "=", and be
  // given twice.
  const std::vector<Case> cases = {
      {{"--bogus", "main.pb", "out.pb"}, 2, "tessalin: error: unknown option: --bogus\n" + tryHelp},
      {{"-x"}, 2, "tessalin: error: unknown option: -x\n" + tryHelp},
      {{}, 2, "tessalin: error: no MASTER file given\n" + tryHelp},
      {{"", "out.pb"}, 2, "tessalin: error: no MASTER file given\n" + tryHelp},
      {{"--check"}, 2, "tessalin: error: no MASTER file given\n" + tryHelp},
      {{"a", "b", "c", "d"}, 2, "tessalin: error: too many parameters\n" + tryHelp},
      {{"--target"}, 2, "tessalin: error: --target needs windows, linux or macos\n" + tryHelp},
      {{"--target="}, 2, "tessalin: error: --target needs windows, linux or macos\n" + tryHelp},
      {{"--target", "", "m.pb"},
       2,
       "tessalin: error: --target needs windows, linux or macos\n" + tryHelp},
      {{"--target", "LiNuX", "--target=MacOS", "--version"}, 0, ""},
      // Every argument is checked before the help or the version is shown.
      {{"--bogus", "--help"}, 2, "tessalin: error: unknown option: --bogus\n" + tryHelp},
      {{"--version", "--target=amiga"},
       2,
       "tessalin: error: unknown target: amiga (windows, linux or macos)\n" + tryHelp},
      {{"--help", "a", "b", "c", "d"}, 2, "tessalin: error: too many parameters\n" + tryHelp},
      {{"--check", "a", "b", "c", "d"}, 2, "tessalin: error: too many parameters\n" + tryHelp},
      {{"--target", "amiga", "m.pb"},
       2,
       "tessalin: error: unknown target: amiga (windows, linux or macos)\n" + tryHelp},
      {{"--target=linux64", "m.pb"},
       2,
       "tessalin: error: unknown target: linux64 (windows, linux or macos)\n" + tryHelp},
      // Options count anywhere before "--", which ends them.
      {{"C:\\src\\main.pb", "--help"}, 0, ""},
      {{"--", "--help", "C:\\out\\x.pb"},
       1,
       "tessalin: error: Could not find or parse file: --help (No such file or directory)\n"},
      {{"--console", "--target", "linux", "C:\\src\\main.pb", "C:\\out\\main.pb"}, 0, ""},
      {{"--check", "C:\\src\\main.pb"}, 0, ""},
      {{"--check", "C:\\src\\bad.pb", "C:\\out\\ignored.pb", "77"},
       1,
       "C:\\src\\bad.pb:1: error: Class not found:Missing\n"},
  };
  for (const Case& c : cases) {
    const Outcome run = RunArguments(c.arguments);
    // EXPECT lets the loop go on after a mismatch, so one run reports every failing case; the
    // printed arguments tell which one it was.
    EXPECT_EQ(run.status, c.status) << testing::PrintToString(c.arguments);
    EXPECT_EQ(run.err, c.err) << testing::PrintToString(c.arguments);
  }
}

TEST(CommandLine, OptionsStandAnywhereBeforeTheEndOfOptions) {
  const std::string tryHelp = "Try 'tessalin --help'.\n";
  const std::string project = " is a PureBasic project file: give the project's main source file\n";
  struct Case {
    std::vector<std::string> arguments;
    bool windows;
    int status;
    std::string err;
    std::size_t outputs;  // a failed run leaves its error in the output
    bool printsHelp;
  };
  // The first argument at fault, from the left, decides the message: "game.pbp --bogus" is refused
  // as a project, "--bogus game.pbp" for its option. The suffix counts in any letter case and with
  // its dot, so "Game.PBP" is a project but "pbp" is merely a file not found.
  const std::vector<Case> cases = {
      // An option after MASTER or OUTPUT is an option, not the editor handle.
      {{"C:\\src\\main.pb", "C:\\out\\main.pb", "--check"}, false, 0, "", 0, false},
      {{"C:\\src\\main.pb", "C:\\out\\main.pb", "--console"}, false, 0, "", 1, false},
      {{"C:\\src\\main.pb", "--bogus", "C:\\out\\main.pb"},
       false,
       2,
       "tessalin: error: unknown option: --bogus\n" + tryHelp,
       0,
       false},
      {{"C:\\src\\main.pb", "C:\\out\\main.pb", "-h"}, false, 0, "", 0, true},
      // A lone "-" is a file of that name.
      {{"-", "C:\\out\\dash.pb"}, false, 0, "", 1, false},
      {{"--check", "-"}, false, 0, "", 0, false},
      // "/?" asks for the help on Windows only.
      {{"/?"}, true, 0, "", 0, true},
      {{"C:\\src\\main.pb", "/?"}, true, 0, "", 0, true},
      {{"--", "/?", "C:\\out\\x.pb"},
       true,
       1,
       "tessalin: error: Could not find or parse file: /? (No such file or directory)\n",
       1,
       false},
      {{"/?", "C:\\out\\x.pb"},
       false,
       1,
       "tessalin: error: Could not find or parse file: /? (No such file or directory)\n",
       1,
       false},
      // A project file is no source: refused in one line, whatever else the line holds.
      {{"C:\\src\\game.pbp", "C:\\out\\game.pb"},
       false,
       2,
       "tessalin: error: C:\\src\\game.pbp" + project,
       0,
       false},
      {{"--check", "Game.PBP"}, false, 2, "tessalin: error: Game.PBP" + project, 0, false},
      {{"--", "game.pbp", "--help"}, false, 2, "tessalin: error: game.pbp" + project, 0, false},
      {{"--help", "game.pbp"}, false, 2, "tessalin: error: game.pbp" + project, 0, false},
      {{"game.pbp", "--bogus"}, false, 2, "tessalin: error: game.pbp" + project, 0, false},
      {{"--bogus", "game.pbp"},
       false,
       2,
       "tessalin: error: unknown option: --bogus\n" + tryHelp,
       0,
       false},
      {{"pbp", "C:\\out\\x.pb"},
       false,
       1,
       "tessalin: error: Could not find or parse file: pbp (No such file or directory)\n",
       1,
       false},
      // Only MASTER is looked at.
      {{"C:\\src\\main.pb", "C:\\out\\main.pbp"}, false, 0, "", 1, false},
  };
  for (const Case& c : cases) {
    const Outcome run = RunArguments(c.arguments, c.windows);
    const std::string shown = testing::PrintToString(c.arguments);
    EXPECT_EQ(run.status, c.status) << shown;
    EXPECT_EQ(run.err, c.err) << shown;
    EXPECT_EQ(run.outputs, c.outputs) << shown;
    // Checked both ways: help must open the output where it is asked for, and must not where it is
    // not.
    EXPECT_EQ(run.out.find("Usage: tessalin") == 0, c.printsHelp) << shown;
  }
}

TEST(CommandLine, AHelpOrVersionThatCannotBeWrittenIsAnError) {
  for (const char* option : {"--help", "--version"}) {
    // A new platform for each option, since the error stream is compared whole and would otherwise
    // hold the first option's message too.
    RecordingPlatform platform;
    platform.headless = true;
    platform.failingOutput = true;
    EXPECT_EQ(RunCommandLine(ParseCommandLine({option}), platform, false), 1) << option;
    EXPECT_EQ(platform.errorStream, "tessalin: error: cannot write to standard output\n");
  }
}

TEST(CommandLine, HelpListsEveryOptionAndTheExitStatuses) {
  for (const char* option : {"--help", "-h"}) {
    // ignored.pb is not among the platform's files, so status 0 also shows that help leaves MASTER
    // unopened.
    const Outcome run = RunArguments({option, "ignored.pb"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    for (const char* listed : {"-h, --help", "--version", "--check", "--target SYSTEM", "--console",
                               "windows, linux or macos", "Exit status: 0"}) {
      EXPECT_NE(run.out.find(listed), std::string::npos) << listed;
    }
  }
}

TEST(CommandLine, VersionComesFromTheBuild) {
  const Outcome run = RunArguments({"--version"});
  EXPECT_EQ(run.status, 0);
  // Compared whole, so a change to any of the three lines must be made here as well.
  EXPECT_EQ(run.out, std::string("tessalin ") + TESSALIN_VERSION +
                         "\nCopyright (c) 2026 The Tessalin authors\n"
                         "Licensed under the MIT License; see the file LICENSE.\n");
}

TEST(CommandLine, ACheckWritesNothingAndLeavesNoError) {
  RecordingPlatform platform;
  platform.headless = true;
  platform.files["C:\\src\\main.pb"] = "XIncludeFile \"a.pbi\"\r\nx = NewObject Missing";
  platform.files["C:\\src\\a.pbi"] = "a = 1";
  // The output named is the master itself: a check refuses nothing either.
  EXPECT_EQ(RunCommandLine(ParseCommandLine({"--check", "C:\\src\\main.pb", "C:\\src\\main.pb"}),
                           platform, false),
            1);
  EXPECT_EQ(platform.errorStream, "C:\\src\\main.pb:2: error: Class not found:Missing\n");
  // Without "--check" a failed run leaves its error in the output file, so an empty list here
  // shows that the check holds that back too.
  EXPECT_TRUE(platform.outputs.empty());
}

TEST(CommandLine, WithoutMasterTheWindowsProgramAsksInADialog) {
  RecordingPlatform platform;
  // With true as the last argument and `headless` left unset, a missing MASTER opens the dialog
  // instead of ending with status 2.
  EXPECT_EQ(RunCommandLine(ParseCommandLine({}), platform, true), 0);  // cancelled
  // The whole event list is compared, so any further recorded event after the cancel would fail
  // the test.
  EXPECT_EQ(
      platform.events,
      (std::vector<std::string>{"dialog Choose file to parse|PureBasic file (*.pb)|*.pb;*pbi"}));
}

}  // namespace
}  // namespace tessalin
