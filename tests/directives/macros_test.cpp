/*
 * Checks the table of macros that replace a word, and what the walk does with Macro and Dim
 * statements. The table tests call Define, Apply and MayApply directly: Apply gives the
 * replacement or nothing, and MayApply is a quick filter that must not turn away a word that Apply
 * would replace. The other tests walk a source text and look at the output, the error or the
 * tables that the walk filled in the run.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "directives/directive_fixture.h"
#include "program/run_tables.h"

namespace tessalin {
namespace {

// Apply goes through the table once, in order of definition, and hands each replacement on to the
// entries after it. In the first table x becomes y and then z; in the second the entry for y has
// had its turn before x becomes y.
TEST(MacroTable, MacrosApplyInTableOrder) {
  MacroTable forward;
  forward.Define("x", "y");
  forward.Define("y", "z");
  EXPECT_EQ(forward.Apply("x"), "z");
  // A # at the end of a use is not part of the name and does not come back in the result.
  EXPECT_EQ(forward.Apply("X#"), "z");
  EXPECT_EQ(forward.Apply("w"), std::nullopt);

  MacroTable reversed;
  reversed.Define("y", "z");
  reversed.Define("x", "y");
  EXPECT_EQ(reversed.Apply("x"), "y");
}

// Define finds an existing entry by exact spelling, while Apply ignores case. Apply("x") therefore
// meets the entry X first and gets its new body 3, and by the time the entry x has its turn the
// text no longer matches.
TEST(MacroTable, ARedefinitionKeepsItsPlaceAndOtherLetterCaseIsAnotherEntry) {
  MacroTable table;
  table.Define("X", "1");
  table.Define("a", "2");
  table.Define("X", "3");
  table.Define("x", "4");
  ASSERT_EQ(table.Entries().size(), 3U);
  EXPECT_EQ(table.Entries()[0].name, "X");
  EXPECT_EQ(table.Entries()[0].body, "3");
  EXPECT_EQ(table.Entries()[2].name, "x");
  EXPECT_EQ(table.Apply("x"), "3");
}

TEST(MacroTable, UsesMatchWithoutCaseBeyondAsciiAndOnlyAtTheNamesLength) {
  MacroTable table;
  table.Define("\xC3\x84ndern", "1");  // Ändern
  table.Define("Z\xC3\xA4hler", "2");  // Zähler
  table.Define("Feld", "3");
  EXPECT_EQ(table.Apply("\xC3\xA4NDERN"), "1");   // äNDERN
  EXPECT_EQ(table.Apply("z\xC3\x84HLER#"), "2");  // zÄHLER#
  EXPECT_EQ(table.Apply("FELD#"), "3");
  EXPECT_EQ(table.Apply("Felder"), std::nullopt);
  EXPECT_EQ(table.Apply("Fel"), std::nullopt);
  EXPECT_EQ(table.Apply("Zahler"), std::nullopt);
  EXPECT_EQ(table.Apply("#"), std::nullopt);
  EXPECT_EQ(table.Apply(""), std::nullopt);
}

TEST(MacroTable, TheQuickTestLetsThroughEveryUseThatApplyWouldReplace) {
  MacroTable table;
  EXPECT_FALSE(table.MayApply("x", WordOf("x")));
  table.Define("\xD0\xA0\xD1\x83\xD0\xBA\xD0\xB0", "1");  // Рука: р starts with another byte
  table.Define("Feld", "2");
  table.Define("_n", "3");
  // With a # after it, a use of this name is 64 bytes long, and the filter must still let it
  // through.
  table.Define(std::string(63, 'q'), "4");
  const char* const replaced[] = {
      "\xD1\x80\xD1\x83\xD0\xBA\xD0\xB0",
      "\xD1\x80\xD1\x83\xD0\xBA\xD0\xB0#",
      "feld",
      "FELD#",
      "_N",
      "_n#",
      "QQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQ#"};
  for (const char* text : replaced) {
    // Apply is checked first, so that a text that would not be replaced can't stay in the list
    // unnoticed.
    ASSERT_NE(table.Apply(text), std::nullopt) << text;
    EXPECT_TRUE(table.MayApply(text, WordOf(text))) << text;
  }
  // Another first letter, or another length, is turned away at once.
  EXPECT_FALSE(table.MayApply("Gold", WordOf("Gold")));
  EXPECT_FALSE(table.MayApply("Fel", WordOf("Fel")));
  EXPECT_FALSE(table.MayApply("Felder", WordOf("Felder")));
  EXPECT_FALSE(table.MayApply("", WordOf("")));
  // A macro without a name is used by an empty text and by "#" alone.
  table.Define("", "5");
  EXPECT_TRUE(table.MayApply("", WordOf("")));
  EXPECT_TRUE(table.MayApply("#", WordOf("#")));
  EXPECT_EQ(table.Apply("#"), "5");
}

// A macro is recorded when it has no parameters and its body is a single word, so New and Two are
// in the table and Sum is not. Two is replaced even among the arguments of Sum.
TEST(Macros, SingleWordMacrosAreRecordedAndApplied) {
  Project project;
  EXPECT_EQ(project.Walk("Macro New : NewObject : EndMacro\r\nMacro Two\r\n  2\r\nEndMacro\r\n"
                         "Macro Sum(a, b)\r\n  a + b\r\nEndMacro\r\nx = Two + Sum(Two, 1)"),
            "Macro New : NewObject : EndMacro\r\nMacro Two\r\n  2\r\nEndMacro\r\n"
            "Macro Sum(a, b)\r\n  a + b\r\nEndMacro\r\nx = 2 + Sum(2, 1) \r\n");
  ASSERT_EQ(project.run.macros.Entries().size(), 2U);
  EXPECT_EQ(project.run.macros.Entries()[0].name, "New");
  EXPECT_EQ(project.run.macros.Entries()[0].body, "NewObject");
}

// The #C set inside the macro is not recorded, so the Debug after it keeps the name. Shape is
// registered first, so SizeOf(Shape) stays as it is although it names a known class.
TEST(Macros, NothingInsideAMacroIsTranslated) {
  Project project;
  project.run.classes.SetName(project.run.classes.AddClassRecord(), "Shape");
  EXPECT_EQ(project.Walk("Macro M\r\n  SizeOf(Shape) : #C = \"c\" ; Class\r\nEndMacro\r\nDebug #C"),
            "Macro M\r\n  SizeOf (Shape) : #C = \"c\" ; Class\r\nEndMacro\r\nDebug #C \r\n");
  EXPECT_EQ(project.Error(), "");
}

// Without EndMacro the lines after the name are walked as ordinary code: #C is recorded and Debug
// gets its value, unlike in the test before.
TEST(Macros, AMacroWithoutEndMacroLeavesTheRestToTheWalk) {
  Project project;
  EXPECT_EQ(project.Walk("Macro M\r\n#C = \"c\"\r\nDebug #C"),
            "Macro M\r\n  #C = \"c\"\r\n  Debug \"c\" \r\n");
  EXPECT_EQ(project.Walk("x = 1\r\nMacro"), "x = 1\r\nMacro \r\n");
  EXPECT_EQ(project.Error(), "");
}

// Errors about the macro's name, This or -> give the line of the Macro statement, even where ->
// stands on the line below it. A class keyword in a body of several words is reported at its own
// line.
TEST(Macros, ClassWordsThatAMacroCannotCarry) {
  struct Case {
    std::string source;
    std::string error;
  };
  const std::vector<Case> cases = {
      {"Macro Class\r\nx\r\nEndMacro",
       "C:\\src\\main.pb:1: A Macro can't have the same name as an OOP keyword: Class"},
      {"x = 1\r\nMacro M\r\nThis\r\nEndMacro",
       "C:\\src\\main.pb:2: Accessing methods or attributes of an object within a macro is not "
       "allowed This"},
      {"Macro M(this)\r\nx\r\nEndMacro",
       "C:\\src\\main.pb:1: Accessing methods or attributes of an object within a macro is not "
       "allowed this"},
      {"Macro Get(o)\r\no->Value\r\nEndMacro",
       "C:\\src\\main.pb:1: Accessing methods or attributes of an object within a macro is not "
       "allowed ->"},
      {"Macro M\r\na + Class\r\nEndMacro",
       "C:\\src\\main.pb:2: Only support of OOP keywords inside single word macros: Class"},
      {"Macro M\r\nx = 1\r\nProcedure\r\nEndMacro",
       "C:\\src\\main.pb:3: Only support of OOP keywords inside single word macros: Procedure"},
      // Without EndMacro the scan runs on to the end of the file.
      {"Macro M\r\ny = 2\r\nEndProcedure",
       "C:\\src\\main.pb:3: Only support of OOP keywords inside single word macros: "
       "EndProcedure"},
      {"Dim This(3)",
       "C:\\src\\main.pb:1: Its not allowed to use OOP keywords as array names: This"},
      {"Dim class(3)",
       "C:\\src\\main.pb:1: Its not allowed to use OOP keywords as array names: class"},
  };
  for (const Case& c : cases) {
    Project project;
    EXPECT_EQ(project.Walk(c.source), "<aborted>") << c.source;
    EXPECT_EQ(project.Error(), c.error) << c.source;
  }
}

// Dim A.w finds the entry a, since case is ignored, and leaves its name and its type l alone. The
// star belongs to the name, and a dot with no type after it counts as no type.
TEST(Arrays, TheFirstDimOfANameIsRecordedWithItsType) {
  Project project;
  project.Walk("Dim a.l(10)\r\nDim b(5)\r\nDim A.w(3)\r\nDim *p.Point(2)\r\nDim c.(1)");
  ASSERT_NE(project.run.arrays.Find("A"), nullptr);
  EXPECT_EQ(project.run.arrays.Find("A")->name, "a");
  EXPECT_EQ(project.run.arrays.Find("a")->type, "l");
  EXPECT_EQ(project.run.arrays.Find("b")->type, "");
  EXPECT_EQ(project.run.arrays.Find("*p")->type, "Point");
  EXPECT_EQ(project.run.arrays.Find("c")->type, "");
}

// Each unclosed macro would scan to the end of the file again: without the memo of the
// first scan this file takes minutes instead of milliseconds. (One line, so that the writer's
// indentation, which every Macro raises, stays flat.)
TEST(Macros, UnclosedMacrosStayLinear) {
  std::string source;
  for (int i = 0; i < 40000; ++i) source += "Macro M" + std::to_string(i) + " : x = 1 : ";
  Project project;
  const auto start = std::chrono::steady_clock::now();
  const std::string output = project.Walk(source);
  const auto elapsed = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(project.Error(), "");
  // The bound lies between the milliseconds and the minutes named above, so a slow machine does
  // not fail the test.
  EXPECT_LT(std::chrono::duration_cast<std::chrono::seconds>(elapsed).count(), 20);
}

}  // namespace
}  // namespace tessalin
