/*
 * Checks how class names inside SizeOf, OffsetOf and Defined are rewritten when source text is
 * translated. Two tests walk a source through a Project and compare what the writer makes of it;
 * the third calls the SizeOf step alone on a token stream. The classes have to be in the run's
 * class table before the walk, since the names are looked up there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "directives/directive_fixture.h"
#include "directives/directive_steps.h"

namespace tessalin {
namespace {

struct Case {
  std::string source;
  std::string output;
};

// A run that knows the classes Other and MyClass, with the cursor on MyClass.
void AddClasses(Project& project) {
  ClassTable& classes = project.run.classes;
  classes.SetName(classes.AddClassRecord(), "Other");
  // MyClass comes last so that the cursor rests on it; a lookup of Other that moved the cursor
  // would then be noticed.
  classes.SetName(classes.AddClassRecord(), "MyClass");
}

// The "s" goes before the name as written, so myclass gives smyclass. OffsetOf changes a class
// only before a field: MyClass\x is rewritten, MyClass\Get() is not.
TEST(CompileTime, ClassNamesBecomeTheirStructures) {
  const std::vector<Case> cases = {
      {"x = SizeOf(MyClass) + SizeOf(myclass) + SizeOf(Long)",
       "x = SizeOf (sMyClass) + SizeOf (smyclass) + SizeOf (Long) \r\n"},
      {"x = SizeOf(Long) + Other", "x = SizeOf (Long) + Other \r\n"},
      {"x = SizeOf(MyClass, Other\r\nOther", "x = SizeOf (sMyClass, sOther\r\nOther \r\n"},
      {"x = SizeOf(\r\nOther", "x = SizeOf (\r\nOther \r\n"},
      {"x = SizeOf(SizeOf(MyClass))", "x = SizeOf (SizeOf (sMyClass)) \r\n"},
      {"x = SizeOf", "x = SizeOf \r\n"},
      {"x = OffsetOf(MyClass\\x)", "x = OffsetOf (sMyClass\\x) \r\n"},
      {"x = OffsetOf(MyClass\\Get())", "x = OffsetOf (MyClass\\Get()) \r\n"},
      {"x = OffsetOf(Point\\x)", "x = OffsetOf (Point\\x) \r\n"},
      {"x = Defined(MyClass, #PB_Class)", "x = Defined(MyClass, #PB_Interface) \r\n"},
      {"x = Defined(MyClass, #pb_class)", "x = Defined(MyClass, #PB_Interface) \r\n"},
      {"x = Defined(x, #PB_Structure)", "x = Defined(x, #PB_Structure) \r\n"},
      {"x = Defined(a\\b, #PB_Class)", "x = Defined(a\\b, #PB_Class) \r\n"},
  };
  for (const Case& c : cases) {
    Project project;
    AddClasses(project);
    EXPECT_EQ(project.Walk(c.source), c.output) << c.source;
    // The lookups leave the class table's cursor where it was.
    ASSERT_NE(project.run.classes.Current(), nullptr);
    EXPECT_EQ(project.run.classes.Current()->name, "MyClass") << c.source;
  }
}

TEST(CompileTime, SizeOfScansItsOwnLine) {
  Project project;
  AddClasses(project);
  PassState pass(project.run, kMaster, false);
  DirectiveState state;
  pass.tokens =
      TokenStream::FromFileText(kMaster, "a = 1\r\nx = SizeOf(MyClass, MyClass\r\nMyClass)");
  // Counting from 0, the tokens before SizeOf are a, =, 1, the line end, x and =, which puts it at
  // 6.
  ASSERT_TRUE(pass.stream().SetIndex(6));
  ASSERT_EQ(pass.stream().Text(), "SizeOf");
  TranslateSizeOf(pass, state);
  // TextAt counts from the current token: "(" is 1, the names are 2 and 4, and the line end is 5.
  EXPECT_EQ(pass.stream().TextAt(2), "sMyClass");
  EXPECT_EQ(pass.stream().TextAt(4), "sMyClass");
  EXPECT_EQ(pass.stream().TextAt(6), "MyClass");  // the next line is not the SizeOf's
  EXPECT_EQ(pass.stream().GetIndex(), 6);
}

TEST(CompileTime, WithoutClassesNothingChanges) {
  Project project;
  EXPECT_EQ(project.Walk("x = SizeOf(MyClass) + OffsetOf(MyClass\\x)"),
            "x = SizeOf (MyClass) + OffsetOf (MyClass\\x) \r\n");
}

}  // namespace
}  // namespace tessalin
