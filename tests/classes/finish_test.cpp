/*
 * Checks the step that runs once the classes have been walked: FinishClasses writes a release
 * procedure for each class that has not implemented its own, and stops the run at the first
 * declared method left without an implementation. Each test walks its classes, marks methods as
 * implemented with Define where it needs to, and then calls Finish, which returns the text of the
 * error box or "" on success. Records are visited in the order of the class table, which need not
 * be the order of declaration.
 */
#include <string>
#include <vector>

#include "class_fixture.h"
#include "classes/class_steps.h"

namespace tessalin {
namespace {

// The final checks run on a walked source; implementations are marked by hand, as the method
// header step would mark them.
class FinalChecks : public ClassWalk {
 protected:
  // Marks every slot with this name, as a method declared once per compiler branch has several. An
  // unknown class throws, but an unknown method marks nothing.
  void Define(const std::string& className, const std::string& method) {
    ClassRecord& record = Record(className);
    for (const std::size_t index : record.MethodsNamed(method))
      record.methods[index].defined = true;
  }

  // Runs the checks and answers the box text of the failure, "" when all passed. A failure is
  // reported as the entry point reports it.
  std::string Finish() {
    // The walk has already written the construction procedures; clearing them leaves only what the
    // final step adds.
    run.generatedCode.clear();
    try {
      FinishClasses(*pass);
    } catch (const TranslationError& error) {
      const ErrorBox box = BoxOf(error);
      EXPECT_EQ(box.title, "PureBasic");
      EXPECT_EQ(box.icon, BoxIcon::Error);
      // These failures belong to no source line, so they must not be of the Source kind.
      EXPECT_NE(error.kind, ErrorKind::Source);
      ReportError(platform, run.editorWindow, error, true);
      return box.text;
    }
    return "";
  }
};

TEST_F(FinalChecks, ReleaseProceduresInTableOrder) {
  Walk("Class Shape\nEndClass\nClass Circle Extends Shape\nEndClass");
  EXPECT_EQ(Finish(), "");
  // The release of a derived class calls that of its base, guarded so that it compiles without
  // one; Shape has no base and gets an empty body.
  EXPECT_EQ(run.generatedCode,
            "\r\nProcedure Shape_Release(*this)\r\nEndProcedure \r\n\r\n"
            "\r\nProcedure Circle_Release(*this)\r\n"
            "  CompilerIf Defined(Shape_Release, #PB_Procedure) : Shape_Release(*this) : "
            "CompilerEndIf\r\nEndProcedure \r\n\r\n");
}

TEST_F(FinalChecks, ImplementedReleaseGetsNoProcedure) {
  Walk("Class Shape\nRelease()\nEndClass\nClass Item\nx.l\nEndClass");
  Define("Shape", "Release");
  EXPECT_EQ(Finish(), "");
  EXPECT_EQ(run.generatedCode, "\r\nProcedure Item_Release(*this)\r\nEndProcedure \r\n\r\n");
}

TEST_F(FinalChecks, ReleaseProceduresFollowTheTableNotTheDeclarationOrder) {
  Walk("Class A\nEndClass\nClass B\nEndClass");
  // An implementation of A's method leaves the cursor on A: the next class goes after it.
  ClassRecord* a = run.classes.FindClass("a");
  ASSERT_NE(a, nullptr);
  // Puts the cursor on A by hand, so that C is inserted between A and B.
  run.classes.MoveCursorTo(*a);
  Walk("Class C\nEndClass");
  EXPECT_EQ(Finish(), "");
  EXPECT_EQ(run.generatedCode,
            "\r\nProcedure A_Release(*this)\r\nEndProcedure \r\n\r\n"
            "\r\nProcedure C_Release(*this)\r\nEndProcedure \r\n\r\n"
            "\r\nProcedure B_Release(*this)\r\nEndProcedure \r\n\r\n");
  EXPECT_EQ(run.classes.Current()->name, "B");  // the walk leaves the cursor on the last record
}

TEST_F(FinalChecks, UndefinedMethodStopsTheRun) {
  Walk("Class Shape\nDraw()\nArea()\nEndClass");
  Define("Shape", "Area");
  // Area is marked as defined, so Draw is the one reported. Release is undefined too but is no
  // failure, since a procedure can be written for it.
  EXPECT_EQ(Finish(), "The declared method Draw() of class Shape has not been properly defined.");
  EXPECT_EQ(platform.events.back(),
            "box PureBasic|The declared method Draw() of class Shape has not been properly "
            "defined.|error");
}

TEST_F(FinalChecks, FirstFailureInTableAndSlotOrderIsReported) {
  Walk("Class A\nOne()\nTwo()\nEndClass\nClass B\nThree()\nEndClass");
  // Three methods lack an implementation, yet only the first slot of the first class is named,
  // because the error ends the checks.
  EXPECT_EQ(Finish(), "The declared method One() of class A has not been properly defined.");
}

TEST_F(FinalChecks, AbstractMethodMustBeOverriddenOrDefined) {
  Walk("Class Abstract Shape\nDraw()\nEndClass");
  EXPECT_EQ(Finish(),
            "The declared abstract method Draw() of class Shape must be overloaded or defined.");
}

TEST_F(FinalChecks, AbstractMethodOverriddenByADerivedClassPasses) {
  Walk(
      "Class Shape\nAbstract Draw()\nEndClass\n"
      "Class Circle Extends Shape\nDraw()\nEndClass\n"
      "Class Square Extends Shape\nEndClass");
  // Circle's override satisfies the abstract Draw of Shape, but it needs an implementation itself.
  // Square neither overrides nor defines Draw, and that is accepted.
  Define("Circle", "Draw");
  EXPECT_EQ(Finish(), "");
}

TEST_F(FinalChecks, DefinedAbstractMethodPasses) {
  Walk("Class Abstract Shape\nDraw()\nEndClass");
  Define("Shape", "Draw");
  EXPECT_EQ(Finish(), "");
}

TEST_F(FinalChecks, TheDeclarationInTheMasterIsSelected) {
  run.editorWindow = 77;
  platform.lineEndPosition = 9;
  Walk("Class Shape\nDraw()\nEndClass");
  EXPECT_NE(Finish(), "");
  // The whole event list is compared, so the order counts too: the messages to window 77 come
  // before the box, and the window is brought forward after it. The 9 in the third message is the
  // line end position set above.
  EXPECT_EQ(platform.events,
            (std::vector<std::string>{"send 77 2024 1 0", "send 77 2136 1 0", "send 77 2026 9 0",
                                      "box PureBasic|The declared method Draw() of class Shape "
                                      "has not been properly defined.|error",
                                      "foreground 77"}));
}

}  // namespace
}  // namespace tessalin
