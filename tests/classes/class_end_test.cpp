/*
 * Checks what closing a class produces: the text that replaces the EndClass line and the
 * construction procedure added to the run's generated code. The tests on ClassEnd walk small
 * sources through the fixture, then compare the tokens of a line, the generated code, the class
 * records or the error. Expected procedure text is built with Lines and Entry, while TableOf reads
 * the virtual-table entries back out of the generated code, so that tests about slot order need
 * not spell out whole procedures. ParamListToArgList is tested by itself, without a walk.
 */
#include <string>
#include <vector>

#include "class_fixture.h"
#include "classes/class_steps.h"

namespace tessalin {
namespace {

using ClassEnd = ClassWalk;

// Ends each line with CRLF, the last one too, so an empty string in the list stands for a blank
// line. The generated code uses CRLF even though the walked sources are joined with LF.
std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// One slot of the table takes three lines, because the PokeI is guarded: a method whose procedure
// does not exist at compile time leaves its slot unwritten instead of breaking the build.
std::string Entry(const std::string& className, const std::string& method,
                  const std::string& procedure) {
  return Lines({"    CompilerIf Defined(" + procedure + ", #PB_Procedure)",
                "      PokeI(_VT_" + className + " + OffsetOf(" + className + "\\" + method +
                    "()), @" + procedure + "())",
                "    CompilerEndIf"});
}

// The virtual-table entries of one class's construction procedure, as "Method=Procedure".
std::vector<std::string> TableOf(const std::string& code, const std::string& className) {
  std::vector<std::string> entries;
  // The bracket after the name keeps a search for class A from matching the procedure of a class
  // whose name merely begins with A.
  const std::size_t start = code.find("Procedure Construct" + className + "(");
  if (start == std::string::npos) return entries;
  const std::size_t end = code.find("EndProcedure", start);
  // The marker names the constructed class even for inherited slots, since offsets are taken in
  // its own interface; only the procedure after the @ tells whose implementation is used.
  const std::string marker = "OffsetOf(" + className + "\\";
  // npos is the largest size_t, so the test at < end also stops the loop when no marker is left.
  for (std::size_t at = code.find(marker, start); at < end; at = code.find(marker, at + 1)) {
    const std::size_t nameStart = at + marker.size();
    const std::size_t nameEnd = code.find("()", nameStart);
    // For "OffsetOf(Point\Move()), @Point_Move()" the name runs up to the first "()" and the
    // procedure from behind the @ to the next "()", which gives "Move=Point_Move".
    const std::size_t procStart = code.find('@', nameEnd) + 1;
    const std::size_t procEnd = code.find("()", procStart);
    entries.push_back(code.substr(nameStart, nameEnd - nameStart) + "=" +
                      code.substr(procStart, procEnd - procStart));
  }
  return entries;
}

TEST_F(ClassEnd, PointExample) {
  Walk("Class Point\nPoint(x.l, y.l)\nMove(dx.l, dy.l)\nx.l\ny.l\nEndClass");
  // The first attribute, x.l, has already closed the interface and opened the structure, so
  // EndClass has only the structure left to close before the declarations.
  EXPECT_EQ(LineTokens(6),
            "EndStructure : Declare ConstructPoint(x.l,y.l) : Declare Point_Release(*this): "
            "Global _VT_Point|");
  // The order matters: the table is allocated and filled only while _VT_Point is still zero, its
  // address is then stored in the object, and the constructor is called after that, with the
  // parameter names stripped of their types.
  EXPECT_EQ(
      run.generatedCode,
      Lines({"Procedure ConstructPoint(x.l,y.l)",
             "  Protected *this.sPoint = AllocateStructure(sPoint)",
             "  Protected *thisM.Point = *this", "  If Not *this : ProcedureReturn #False : EndIf",
             "  If Not _VT_Point And SizeOf(Point)",
             "    _VT_Point = AllocateMemory(SizeOf(Point)) ; Global virtual table"}) +
          Entry("Point", "Point", "Point_Point") + Entry("Point", "Move", "Point_Move") +
          Entry("Point", "Release", "Point_Release") +
          Lines({"  EndIf", "  *this\\vt = _VT_Point",
                 "  CompilerIf Defined(Point_Point, #PB_Procedure) = #True",
                 "    Point_Point(*this, x, y)", "  CompilerEndIf", "  ProcedureReturn *this",
                 "EndProcedure", ""}));
  EXPECT_FALSE(pass->inClass);
  EXPECT_FALSE(file->classes.structureOpen);
  // The record stays current after EndClass, although the pass is no longer inside the class.
  EXPECT_EQ(run.classes.Current()->name, "Point");
}

TEST_F(ClassEnd, ClassWithoutAttributesClosesEverythingAtEndClass) {
  Walk("Class A\nEndClass");
  // With no attribute to do it earlier, EndClass itself adds Release, closes the interface and
  // opens the structure with its *vt field.
  EXPECT_EQ(LineTokens(2),
            "Release() : EndInterface : Structure sA : *vt : EndStructure : Declare ConstructA() "
            ": Declare A_Release(*this): Global _VT_A|");
  // The constructor call is written even though A declares none; the CompilerIf around it drops
  // the call when no A_A procedure exists.
  EXPECT_NE(run.generatedCode.find(
                Lines({"  CompilerIf Defined(A_A, #PB_Procedure) = #True", "    A_A(*this)"})),
            std::string::npos);
  EXPECT_EQ(TableOf(run.generatedCode, "A"), (std::vector<std::string>{"Release=A_Release"}));
}

TEST_F(ClassEnd, DerivedClassWithoutAttributes) {
  Walk("Class Shape\nEndClass\nClass Circle Extends Shape\nCircle()\nEndClass");
  // The base already has a Release, so the added one gets the prefix. The structure has no *vt of
  // its own, as it extends sShape.
  EXPECT_EQ(LineTokens(5),
            "overloaded_Release() : EndInterface : Structure sCircle Extends sShape : "
            "EndStructure : Declare ConstructCircle() : Declare Circle_Release(*this): Global "
            "_VT_Circle|");
  EXPECT_NE(run.generatedCode.find("    Circle_Circle(*this)\r\n"), std::string::npos);
}

TEST_F(ClassEnd, DeclaredReleaseIsNotAddedAgain) {
  Walk("Class A\nRelease()\nEndClass");
  EXPECT_EQ(LineTokens(3),
            "EndInterface : Structure sA : *vt : EndStructure : Declare ConstructA() : Declare "
            "A_Release(*this): Global _VT_A|");
  EXPECT_EQ(Record("A").methodCount(), 1U);
}

TEST_F(ClassEnd, VirtualTableOrderOfDerivedClasses) {
  Walk(
      "Class Shape\nFlex Draw()\nArea()\nEndClass\n"
      "Class Circle Extends Shape\nDraw()\nEndClass\n"
      "Class Square Extends Shape\nEndClass");
  const std::string& code = run.generatedCode;
  EXPECT_EQ(TableOf(code, "Shape"), (std::vector<std::string>{"Draw=Shape_Draw", "Area=Shape_Area",
                                                              "Release=Shape_Release"}));
  // Inherited entries come first, without Shape's Draw, which is flexible and overridden. Release
  // is listed twice for the same offset, so the later PokeI, that of Circle_Release, decides the
  // slot.
  EXPECT_EQ(TableOf(code, "Circle"),
            (std::vector<std::string>{"Area=Shape_Area", "Release=Shape_Release",
                                      "Draw=Circle_Draw", "Release=Circle_Release"}));
  EXPECT_EQ(TableOf(code, "Square"),
            (std::vector<std::string>{"Draw=Shape_Draw", "Area=Shape_Area", "Release=Shape_Release",
                                      "Release=Square_Release"}));
  EXPECT_EQ(run.classes.Base()->name, "Shape");
  EXPECT_EQ(run.classes.Current()->name, "Square");
}

TEST_F(ClassEnd, ForcedAndPlainOverridesOfAFixedSlot) {
  Walk(
      "Class Shape\nFlex Draw()\nArea()\nEndClass\n"
      "Class Circle Extends Shape\nForce Area()\nEndClass\n"
      "Class Ring Extends Shape\nArea()\nEndClass");
  const std::string& code = run.generatedCode;
  // Force removes the base's entry for Area although Shape did not declare it flexible, and
  // Circle's own entry takes its place.
  EXPECT_EQ(TableOf(code, "Circle"),
            (std::vector<std::string>{"Draw=Shape_Draw", "Release=Shape_Release",
                                      "Area=Circle_Area", "Release=Circle_Release"}));
  // A plain override of a method that is not flexible leaves the base's implementation.
  EXPECT_EQ(TableOf(code, "Ring"),
            (std::vector<std::string>{"Draw=Shape_Draw", "Area=Shape_Area", "Release=Shape_Release",
                                      "Release=Ring_Release"}));
}

TEST_F(ClassEnd, ConstructorParametersBecomeArguments) {
  Walk("Class Item\nItem(*p.Point, n.l = 10)\nEndClass");
  // The recorded text has lost the blanks of the source but keeps types and default values, which
  // the procedure header needs and the constructor call must not have.
  EXPECT_EQ(Record("Item").constructorParams, "*p.Point,n.l=10");
  EXPECT_NE(run.generatedCode.find("Procedure ConstructItem(*p.Point,n.l=10)\r\n"),
            std::string::npos);
  EXPECT_NE(run.generatedCode.find("    Item_Item(*this, *p, n)\r\n"), std::string::npos);
}

TEST_F(ClassEnd, DerivedClassNeedsAConstructorWhenItsBaseHasOne) {
  int line = 0;
  // The base is written "shape" in the source, but the message quotes the spelling of its record.
  EXPECT_EQ(
      WalkError("Class Shape\nShape()\nEndClass\nClass Circle Extends shape\nr.l\nEndClass", &line),
      "As the inherited class Shape gots a constructor also Circle needs a constructor");
  // The error falls on the EndClass line, because a constructor could still have been declared up
  // to there.
  EXPECT_EQ(line, 6);
}

TEST_F(ClassEnd, StrayEndClassIsRefused) {
  int line = 0;
  EXPECT_EQ(WalkError("x = 1\nEndClass", &line), "EndClass without Class");
  EXPECT_EQ(line, 2);
  EXPECT_EQ(run.generatedCode, "");
}

TEST_F(ClassEnd, ConstructionProceduresAccumulateInTheFileOrder) {
  Walk("Class A\nEndClass\nClass B\nEndClass");
  const std::string& code = run.generatedCode;
  EXPECT_LT(code.find("Procedure ConstructA()"), code.find("Procedure ConstructB()"));
  // The blank line between the two procedures comes from the empty line that ends each of them.
  EXPECT_NE(code.find("EndProcedure\r\n\r\nProcedure ConstructB()"), std::string::npos);
}

TEST(ParamListToArgList, Examples) {
  // Types and default values are dropped, a leading * is kept, and the names are joined with a
  // comma and a blank. Commas and brackets inside a string literal do not split the list, nor does
  // an escaped quote in a ~ string end the literal.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", ""},
      {"a", "a"},
      {"a,b", "a, b"},
      {"x.l,y.l", "x, y"},
      {"*p.Point,n.l=10", "*p, n"},
      {"a.s=\"x,y\",b.l", "a, b"},
      {"a.s=\"(x)\",b", "a, b"},
      {"a.s=~\"q\\\",\",b", "a, b"},
      {"a=Foo(1,2),b", "a, 2), b"},  // a call in a default value ends the blanking early
  };
  for (const auto& [params, args] : cases) {
    EXPECT_EQ(ParamListToArgList(params), args) << params;
  }
}

}  // namespace
}  // namespace tessalin
