#include "directives/compiler_blocks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "directives/directive_fixture.h"

namespace tessalin {
namespace {

constexpr TargetSystem kWindows = TargetSystem::Windows;
constexpr TargetSystem kLinux = TargetSystem::Linux;

// The last line of an output, without its indentation and line end; the error when the walk
// stopped.
std::string LastLine(Project& project, const std::string& source) {
  const std::string output = project.Walk(source);
  if (output == "<aborted>") return project.Error();
  std::string body = output.substr(0, output.size() - 3);  // the final blank and CR LF
  body = body.substr(body.rfind('\n') + 1);                // npos + 1 is 0
  return body.substr(body.find_first_not_of(' '));
}

TEST(CompilerBlocks, BranchStatesFollowTheConditionsAndTheNesting) {
  struct Step {
    const char* word;  // the block word; the condition
    Truth condition;
    Branch after;  // the branch being read after it
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  const Truth T = Truth::True;
  const Truth F = Truth::False;
  const Truth U = Truth::Unknown;
  const Branch A = Branch::Active;
  const Branch P = Branch::Possible;
  const Branch I = Branch::Inactive;
  const std::vector<Case> cases = {
      {"if true, else", {{"if", T, A}, {"else", U, I}, {"end", U, A}}},
      {"if false, elseif true, else", {{"if", F, I}, {"elseif", T, A}, {"else", U, I}}},
      {"if unknown, elseif true, else", {{"if", U, P}, {"elseif", T, P}, {"else", U, I}}},
      {"if unknown, elseif false, else", {{"if", U, P}, {"elseif", F, I}, {"else", U, P}}},
      {"if false, else", {{"if", F, I}, {"else", U, A}}},
      {"nested in an inactive branch",
       {{"if", F, I}, {"if", T, I}, {"else", U, I}, {"end", U, I}, {"else", U, A}}},
      {"nested in a possible branch",
       {{"if", U, P}, {"if", T, P}, {"else", U, I}, {"end", U, P}, {"end", U, A}}},
      {"nested in an active branch", {{"if", T, A}, {"if", F, I}, {"else", U, A}}},
      {"select", {{"select", U, P}, {"case", F, I}, {"case", T, A}, {"default", U, I}}},
      {"select, every case false", {{"select", U, P}, {"case", F, I}, {"default", U, A}}},
      {"select without cases", {{"select", U, P}, {"default", U, P}}},
      // The compiler always takes a lone default; a subject on the target says so here.
      {"select on the target without cases", {{"select os", U, P}, {"default", U, A}}},
      {"select on the target, lone else", {{"select os", U, P}, {"else", U, A}, {"end", U, A}}},
      {"select on the target in a possible branch",
       {{"if", U, P}, {"select os", U, P}, {"default", U, P}}},
      {"select on the target, default after a possible case",
       {{"select os", U, P}, {"case", U, P}, {"default", U, P}}},
      {"select in an inactive branch", {{"if", F, I}, {"select", U, I}, {"default", U, I}}},
      {"words outside every block", {{"end", U, A}, {"else", U, A}, {"case", T, A}}},
  };
  for (const Case& c : cases) {
    CompilerBlocks blocks;
    for (const Step& step : c.steps) {
      const std::string word = step.word;
      if (word == "if") blocks.OpenIf(step.condition);
      if (word == "select") blocks.OpenSelect({});
      if (word == "select os") {
        SelectSubject subject;
        subject.mentionsTarget = true;
        blocks.OpenSelect(subject);
      }
      if (word == "elseif" || word == "case") blocks.EnterBranch(step.condition);
      if (word == "else" || word == "default") blocks.EnterBranch(step.condition, true);
      if (word == "end") blocks.Close();
      EXPECT_EQ(static_cast<int>(blocks.Current()), static_cast<int>(step.after))
          << c.name << ", after " << word;
    }
  }
}

TEST(CompilerBlocks, ConstantsAreRecordedForTheTarget) {
  struct Case {
    std::string source;
    TargetSystem target;
    std::string last;  // the last line of the output, or the error
  };
  const std::string perSystem =
      "CompilerIf #PB_Compiler_OS = #PB_OS_Windows\r\n#S = \"\\\"\r\n"
      "CompilerElse\r\n#S = \"/\"\r\nCompilerEndIf\r\nDebug #S";
  const std::string nestedInPossible =
      "#Sep = \"/\"\r\nCompilerIf Defined(Sep, #PB_Constant) = 0\r\n"
      "CompilerIf #PB_Compiler_OS = #PB_OS_Windows\r\n#Sep = \"\\\"\r\nCompilerElse\r\n"
      "#Sep = \"/\"\r\nCompilerEndIf\r\nCompilerEndIf\r\nDebug #Sep";
  const std::string activeAgain =
      "#A = \"x\"\r\nCompilerIf #PB_Compiler_OS = #PB_OS_Linux\r\n#A = \"y\"\r\n"
      "CompilerEndIf\r\nDebug #A";
  const std::vector<Case> cases = {
      // A constant defined in every branch: one definition holds for the target.
      {perSystem, kWindows, "Debug \"\\\""},
      {perSystem, kLinux, "Debug \"/\""},
      // Inside a possible branch nothing is active: a second definition is ambiguous.
      {nestedInPossible, kWindows, "Debug #Sep"},
      {nestedInPossible, kLinux, "Debug #Sep"},
      // An active branch is read as if no block were there; an inactive one defines nothing.
      {activeAgain, kLinux, "C:\\src\\main.pb:3: Constant already defined:#A"},
      {activeAgain, kWindows, "Debug \"x\""},
      {"CompilerIf 1\r\n#A = \"x\"\r\nCompilerEndIf\r\n"
       "CompilerIf #PB_Compiler_OS <> #PB_OS_Windows\r\n#A = \"y\"\r\nCompilerEndIf",
       kLinux, "C:\\src\\main.pb:5: Constant already defined:#A"},
      // The rest of an inactive branch is translated as before: uses are replaced.
      {"#A = \"x\"\r\nCompilerIf #PB_Compiler_OS = #PB_OS_Windows\r\n#B = #A\r\nDebug #A\r\n"
       "CompilerEndIf",
       kLinux, "CompilerEndIf"},
      {"#A = \"x\"\r\nCompilerIf #PB_Compiler_OS = #PB_OS_Windows\r\n#B = #A\r\nCompilerEndIf\r\n"
       "Debug #B, #A",
       kLinux, "Debug #B, \"x\""},
      // CompilerSelect: the first case that holds; the code before the first case is possible.
      {"CompilerSelect #PB_Compiler_OS\r\nCompilerCase #PB_OS_MacOS, #PB_OS_Linux\r\n#S = \"/\"\r\n"
       "CompilerDefault\r\n#S = \"\\\"\r\nCompilerEndSelect\r\nDebug #S",
       kLinux, "Debug \"/\""},
      {"#S = \"a\"\r\nCompilerSelect #PB_Compiler_OS\r\n#S = \"b\"\r\n"
       "CompilerCase #PB_OS_Linux\r\nCompilerEndSelect\r\nDebug #S",
       kLinux, "Debug #S"},
      // A branch after a possible one is possible at best.
      {"CompilerIf Defined(X, #PB_Constant)\r\n#S = \"a\"\r\n"
       "CompilerElseIf #PB_Compiler_OS = #PB_OS_Linux\r\n#S = \"b\"\r\nCompilerEndIf\r\nDebug #S",
       kLinux, "Debug #S"},
      // Conditions end at ":" and leave comments out; a line ending in Or goes on.
      {"CompilerIf #PB_Compiler_OS = #PB_OS_Linux ; Linux only\r\n#S = \"/\" : CompilerElse : "
       "#S = \"\\\" : CompilerEndIf\r\nDebug #S",
       kLinux, "Debug \"/\""},
      {"CompilerIf #PB_Compiler_OS = #PB_OS_MacOS Or ; either\r\n"
       "  #PB_Compiler_OS = #PB_OS_Linux\r\n#S = \"/\"\r\nCompilerEndIf\r\nDebug #S",
       kLinux, "Debug \"/\""},
      // Words in any letter case, also from a single-word macro; only at the start of a
      // statement.
      {"compilerif #pb_compiler_os = #pb_os_linux\r\n#S = \"/\"\r\ncompilerelse\r\n#S = \"\\\"\r\n"
       "compilerendif\r\nDebug #S",
       kLinux, "Debug \"/\""},
      {"Macro CIf : CompilerIf : EndMacro\r\nCIf Not #PB_Compiler_OS <> #PB_OS_Windows\r\n"
       "#S = \"\\\"\r\nCompilerElse\r\n#S = \"/\"\r\nCompilerEndIf\r\nDebug #S",
       kLinux, "Debug \"/\""},
      // A closer or branch word outside every block changes nothing.
      {"CompilerEndIf\r\nCompilerElse\r\n#A = \"x\"\r\n#A = \"y\"", kLinux,
       "C:\\src\\main.pb:4: Constant already defined:#A"},
  };
  for (const Case& c : cases) {
    Project project;
    project.run.target = c.target;
    EXPECT_EQ(LastLine(project, c.source), c.last) << c.source;
  }
}

TEST(CompilerBlocks, ABlockLeftOpenEndsWithItsFile) {
  for (const TargetSystem target : {kWindows, kLinux}) {
    Project project;
    project.run.target = target;
    project.File(kMaster, "XIncludeFile \"win.pbi\"\r\n#X = \"m\"\r\nDebug #X")
        .File("C:\\src\\win.pbi", "CompilerIf #PB_Compiler_OS = #PB_OS_Windows\r\n#X = \"w\"");
    if (target == kWindows) {
      EXPECT_FALSE(project.Translate());
      EXPECT_EQ(project.Error(), "C:\\src\\main.pb:2: Constant already defined:#X");
    } else {
      ASSERT_TRUE(project.Translate()) << project.Error();
      EXPECT_EQ(project.Output(),
                "XIncludeFile \"C:\\out\\win.pbi\"\r\n#X = \"m\"\r\nDebug \"m\" \r\n");
    }
  }
}

}  // namespace
}  // namespace tessalin
