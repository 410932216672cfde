/*
 * Checks what the walk records and rewrites inside a class body: header, methods, attributes and
 * collections, and the errors that stop it. A test walks a short source, then looks at the tokens
 * left on a source line, which show the interface and structure text put in place of the class
 * syntax, and at the ClassRecord, which holds what was learned about the class. Many sources
 * declare a base first, since override links, name prefixes and the inheritance errors depend on
 * classes already in the run's table. Error tests compare both the message and the line it was
 * reported at.
 */
#include <string>
#include <vector>

#include "class_fixture.h"

namespace tessalin {
namespace {

using ClassDeclarations = ClassWalk;

TEST_F(ClassDeclarations, AbstractHeaderBlanksTheModifierAndRecordsTheClass) {
  Walk("Class Abstract Shape\nDraw()\nEndClass");
  // The blanked modifier stays in the stream as an empty token, which shows as two bars in a row.
  EXPECT_EQ(LineTokens(1), "Interface||Shape|");
  const ClassRecord& shape = Record("Shape");
  EXPECT_TRUE(shape.isAbstract);
  ASSERT_EQ(shape.methodCount(), 2U);  // Draw, then the Release added at EndClass
  // Draw carries no modifier of its own; the abstract header alone makes it both flexible and
  // abstract.
  EXPECT_TRUE(shape.methods[0].flexible);
  EXPECT_TRUE(shape.methods[0].abstract);
  ASSERT_TRUE(shape.abstractMethod.has_value());
  EXPECT_EQ(*shape.abstractMethod, 0U);  // slot 0 is not "none"
  // The added Release is exempt from the abstract header, so a derived class is not obliged to
  // override it.
  EXPECT_FALSE(shape.methods[1].abstract);
  EXPECT_EQ(LineTokens(2), "Draw|(|)|");
}

// Only the separate statement is accepted: an abstract class that names its base in the header
// line is refused, as the error table further down shows.
TEST_F(ClassDeclarations, AbstractClassMayNameItsBaseInAnExtendsStatement) {
  Walk("Class Root\nEndClass\nClass Abstract Shape\nExtends Root\nEndClass");
  EXPECT_EQ(Record("Shape").baseName, "Root");
  EXPECT_TRUE(Record("Shape").isAbstract);
}

TEST_F(ClassDeclarations, HeaderWithExtendsBecomesAnInterfaceThatExtends) {
  Walk("Class Shape\nEndClass\nClass Circle Extends Shape\nEndClass");
  EXPECT_EQ(LineTokens(3), "Interface|Circle|Extends|Shape|");
  EXPECT_EQ(Record("Circle").baseName, "Shape");
  EXPECT_EQ(pass->currentBase, "");  // cleared at EndClass
}

TEST_F(ClassDeclarations, MethodsKeepTheirReturnTypeAndParameterText) {
  Walk("Class Shape\nDraw()\nArea.d(scale.d)\nMove(a.l, b.s = 5)\nEndClass");
  const ClassRecord& shape = Record("Shape");
  ASSERT_EQ(shape.methodCount(), 4U);
  EXPECT_EQ(shape.methods[0].name, "Draw");
  EXPECT_EQ(shape.methods[0].returnType, "");  // none written
  EXPECT_EQ(shape.methods[0].params, "");
  EXPECT_EQ(shape.methods[1].name, "Area");
  EXPECT_EQ(shape.methods[1].returnType, "d");
  EXPECT_EQ(shape.methods[1].params, "scale.d");
  // The text is put together from the tokens, so the blanks around the comma and the equals sign
  // are gone while the default value stays.
  EXPECT_EQ(shape.methods[2].params, "a.l,b.s=5");
  EXPECT_TRUE(shape.methods[2].declared);
  // A declaration in the class body sets only declared; defined stays false until an
  // implementation is met.
  EXPECT_FALSE(shape.methods[2].defined);
  EXPECT_EQ(shape.methods[3].name, "Release");
  EXPECT_FALSE(shape.hasConstructor);
  EXPECT_FALSE(shape.abstractMethod.has_value());
}

TEST_F(ClassDeclarations, ParameterTextStopsAtTheEndOfTheStream) {
  // The closing bracket never comes. Gathering the parameters ends with the stream, keeps what it
  // has and raises no error.
  EXPECT_EQ(WalkError("Class Shape\nDraw(a.l, b"), "");
  EXPECT_EQ(Record("Shape").methods[0].params, "a.l,b");
  // EndClass was not reached, so the class is still open when the walk ends.
  EXPECT_TRUE(pass->inClass);
}

TEST_F(ClassDeclarations, ConstructorAndDeclaredReleaseAreNoted) {
  Walk("Class Point\nPoint(x.l, y.l)\nrelease()\nx.l\nEndClass\nClass Empty\nEmpty()\nEndClass");
  const ClassRecord& point = Record("Point");
  EXPECT_TRUE(point.hasConstructor);
  // The source writes release() in lower case: the name is recognised whatever its case, and no
  // second slot is added for it.
  EXPECT_TRUE(point.hasRelease);
  ASSERT_EQ(point.methodCount(), 2U);  // no second Release
  // The text that closes the interface and opens the structure is put in front of the attribute
  // inside the same token, so "x" has no bar before it. Release() is missing from it because the
  // class declared its own.
  EXPECT_EQ(LineTokens(4), "EndInterface : Structure sPoint : *vt.l : x|.|l|");
  EXPECT_EQ(point.constructorParams, "x.l,y.l");
  EXPECT_TRUE(Record("Empty").hasConstructor);
  // An index of -1 marks a constructor without parameters; hasConstructor has to be asked to tell
  // this from a class with no constructor.
  EXPECT_EQ(Record("Empty").constructorParamIndex, -1);
}

TEST_F(ClassDeclarations, FirstAttributeOpensTheStructure) {
  Walk(
      "Class Point\nMove(dx.l, dy.l)\nx.l\ny.l\nEndClass\n"
      "Class Shape\nEndClass\n"
      "Class Circle Extends Shape\ntitle$\n*next\nEndClass\n"
      "Class Node\n*next : count.l\nEndClass");
  EXPECT_EQ(LineTokens(3), "Release() : EndInterface : Structure sPoint : *vt.l : x|.|l|");
  EXPECT_EQ(LineTokens(4), "y|.|l|");
  // For a derived class the added Release carries the prefix, and the structure extends that of
  // the base instead of starting with a *vt field.
  EXPECT_EQ(LineTokens(9),
            "overloaded_Release() : EndInterface : Structure sCircle Extends sShape : title$|");
  EXPECT_EQ(LineTokens(10), "*next|");
  // Before a pointer attribute the field is written *vt, whereas before the typed x of Point it is
  // *vt.l. The second attribute on the line, after the colon, keeps its own tokens.
  EXPECT_EQ(LineTokens(13),
            "Release() : EndInterface : Structure sNode : *vt : *next|:|count|.|l|");

  const ClassRecord& circle = Record("Circle");
  ASSERT_EQ(circle.attributeCount(), 2U);
  EXPECT_EQ(circle.attributes[0].name, "title$");
  // The $ stays in the name and is also recorded as type "s"; in the same way a pointer keeps its
  // * in the name and gets "*" as type.
  EXPECT_EQ(circle.attributes[0].type, "s");
  EXPECT_EQ(circle.attributes[1].name, "*next");
  EXPECT_EQ(circle.attributes[1].type, "*");
  // The record counts only Circle's own slots; the Release of Shape is not copied into it.
  ASSERT_EQ(circle.methodCount(), 1U);
  EXPECT_EQ(circle.methods[0].name, "Release");
  EXPECT_EQ(circle.methods[0].returnType, "");  // the added Release: none written
  EXPECT_TRUE(circle.hasRelease);
  EXPECT_EQ(Record("Node").attributes[1].type, "l");
}

TEST_F(ClassDeclarations, TypedAttributeForms) {
  Walk("Class Item\ncount.l\nname.s{32}\nlist.l[10]\n*items[4]\nlabel$[2]\nother.Item\nEndClass");
  const ClassRecord& item = Record("Item");
  std::vector<std::string> seen;
  for (const AttributeSlot& slot : item.attributes) seen.push_back(slot.name + ":" + slot.type);
  // Sizes in braces or square brackets belong to neither name nor type: name.s{32} is recorded as
  // name and s, list.l[10] as list and l.
  EXPECT_EQ(seen, (std::vector<std::string>{"count:l", "name:s", "list:l", "*items:*", "label$:s",
                                            "other:Item"}));
  ASSERT_EQ(item.methodCount(), 1U);  // only the Release the first attribute added
}

TEST_F(ClassDeclarations, AttributeFollowedByACommentIsAnAttribute) {
  Walk("Class Item\ncount.l ; how many\ntitle$ ; shown\nEndClass");
  const ClassRecord& item = Record("Item");
  ASSERT_EQ(item.attributeCount(), 2U);
  EXPECT_EQ(item.attributes[0].name, "count");
  EXPECT_EQ(item.attributes[1].name, "title$");
  // The comment remains a token of its own behind the attribute and takes no part in deciding what
  // the line declares.
  EXPECT_EQ(LineTokens(2),
            "Release() : EndInterface : Structure sItem : *vt.l : count|.|l|; how many|");
}

TEST_F(ClassDeclarations, ReleaseSlotIsAddedWhenTheFirstAttributeEndsTheMethods) {
  Walk("Class Item\nDraw()\nx.l\nEndClass\nClass Plain\ny.l\nEndClass");
  const ClassRecord& item = Record("Item");
  // Release goes behind the declared methods at the moment the first attribute ends them, so Draw
  // keeps slot 0 and Release gets slot 1.
  ASSERT_EQ(item.methodCount(), 2U);
  EXPECT_EQ(item.methods[0].name, "Draw");
  EXPECT_EQ(item.methods[1].name, "Release");
  ASSERT_EQ(Record("Plain").methodCount(), 1U);
  EXPECT_EQ(Record("Plain").methods[0].name, "Release");
}

TEST_F(ClassDeclarations, OverrideIsFoundByExactName) {
  Walk(
      "Class Shape\nFlex Draw()\nArea()\nEndClass\n"
      "Class Circle Extends Shape\ndraw()\nEndClass\n"
      "Class Square Extends Shape\nDraw()\nEndClass");
  EXPECT_EQ(LineTokens(2), "|Draw|(|)|");  // the modifier is blanked
  // "draw" differs from the base's "Draw" in case, so it counts as a new method: it gets no prefix
  // and no link.
  EXPECT_EQ(LineTokens(6), "draw|(|)|");
  EXPECT_EQ(LineTokens(9), "overloaded_Draw|(|)|");
  const ClassRecord& shape = Record("Shape");
  // The link is kept on both sides: the base's method names the overriding class, and the
  // overriding method names the base.
  EXPECT_EQ(shape.methods[0].overrideLink, "Square");
  EXPECT_EQ(shape.methods[1].overrideLink, "");
  EXPECT_EQ(Record("Circle").methods[0].overrideLink, "");
  EXPECT_EQ(Record("Square").methods[0].name, "Draw");  // the name without the interface prefix
  EXPECT_EQ(Record("Square").methods[0].overrideLink, "Shape");
}

TEST_F(ClassDeclarations, ModifiersSetTheirFlags) {
  Walk(
      "Class Shape\nFlex Draw()\nAbstract Area.d()\nFixed Name.s()\nPlain()\nEndClass\n"
      "Class Circle Extends Shape\nForce Plain()\nFixed Draw()\nEndClass");
  const ClassRecord& shape = Record("Shape");
  EXPECT_TRUE(shape.methods[0].flexible);
  EXPECT_FALSE(shape.methods[0].abstract);
  // Abstract implies flexible, since a method without an implementation has to be open to
  // overriding.
  EXPECT_TRUE(shape.methods[1].flexible);
  EXPECT_TRUE(shape.methods[1].abstract);
  // The index is that of the slot, counted from zero over all methods: Area follows Draw, which is
  // flexible but not abstract.
  EXPECT_EQ(shape.abstractMethod, std::optional<std::size_t>(1));
  EXPECT_TRUE(shape.methods[2].fixed);
  EXPECT_FALSE(shape.methods[3].flexible);
  const ClassRecord& circle = Record("Circle");
  // Plain is not flexible in Shape, so only Force lets Circle replace it and link to it.
  EXPECT_TRUE(circle.methods[0].forced);
  EXPECT_EQ(circle.methods[0].overrideLink, "Shape");
  // Fixed may override a method that the base declared flexible; here it sets fixed on Circle's
  // own slot.
  EXPECT_TRUE(circle.methods[1].fixed);
  EXPECT_EQ(LineTokens(8), "|overloaded_Plain|(|)|");
  EXPECT_EQ(LineTokens(9), "|overloaded_Draw|(|)|");
}

TEST_F(ClassDeclarations, FlexInAnAbstractClassIsAbstract) {
  Walk("Class Abstract Shape\nFlex Draw()\nEndClass");
  EXPECT_TRUE(Record("Shape").methods[0].abstract);
}

TEST_F(ClassDeclarations, ForceWithoutBaseDoesNotMoveTheCursorToAnOlderSavedPosition) {
  // "Other" is found last by the duplicate test of the header of "Shape"; a restore after the
  // Force check would put the cursor back on it.
  EXPECT_EQ(WalkError("Class Other\nEndClass\nClass Shape\nForce Draw()\nEndClass"),
            "For overriding the method 'Draw()' the Class 'Shape' must inherit a baseclass "
            "inlcuding a method 'Draw()' .");
  EXPECT_EQ(run.classes.Current()->name, "Shape");
}

TEST_F(ClassDeclarations, CursorStaysOnTheDeclaredClassThroughBaseLookups) {
  Walk(
      "Class Shape\nFlex Draw()\nArea()\nEndClass\n"
      "Class Circle Extends Shape\nForce Area()\nFixed Draw()\nr.l\nEndClass\n"
      "Class Square\nEndClass");
  std::vector<std::string> order;
  for (const ClassRecord& record : run.classes.Records()) order.push_back(record.name);
  // A new class is inserted after the cursor. Had a base lookup for Force or Fixed left it on
  // Shape, Square would come before Circle.
  EXPECT_EQ(order, (std::vector<std::string>{"Shape", "Circle", "Square"}));
  // The attribute follows the two base lookups, so it lands in Circle only if the cursor came
  // back.
  EXPECT_EQ(Record("Circle").attributeCount(), 1U);
}

TEST_F(ClassDeclarations, NoLimitOnMethodsAndAttributes) {
  std::string source = "Class Big\n";
  for (int i = 0; i < 300; ++i) source += "M" + std::to_string(i) + "()\n";
  for (int i = 0; i < 300; ++i) source += "a" + std::to_string(i) + ".l\n";
  source += "EndClass";
  Walk(source);
  // The 300 declared methods take slots 0 to 299, and the Release added at the first attribute
  // takes slot 300.
  EXPECT_EQ(Record("Big").methodCount(), 301U);
  EXPECT_EQ(Record("Big").attributeCount(), 300U);
  EXPECT_EQ(Record("Big").methods[300].name, "Release");
}

// One failing source with the exact message expected and the source line, counted from 1, at which
// it must be reported.
struct ErrorCase {
  const char* source;
  const char* message;
  int line;
};

// ClassWalk is already a gtest Test, so only the parameter interface is mixed in; TestWithParam
// would bring in a second Test base.
class ClassDeclarationErrors : public ClassWalk, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(ClassDeclarationErrors, ReportsTheMessageAtItsLine) {
  // No source line is -1, so a walk that raises no error fails on the line as well as on the
  // message.
  int line = -1;
  EXPECT_EQ(WalkError(GetParam().source, &line), GetParam().message);
  EXPECT_EQ(line, GetParam().line);
}

// Base classes are found whatever their case, and messages about them quote the recorded spelling:
// "Extends SHAPE" finds Shape, which already inherits from a, so a third level is refused. Force
// and Fixed also find the base's method regardless of case, unlike a plain override, which needs
// the exact name.
INSTANTIATE_TEST_SUITE_P(
    Messages, ClassDeclarationErrors,
    ::testing::Values(
        ErrorCase{"Class Shape\nEndClass\nClass Abstract Circle Extends Shape\nEndClass",
                  "A master class which inherits a baseclass can't be declared as abstract!", 3},
        ErrorCase{"Class This\nEndClass",
                  "A class can't have the same name as an OOP keyword: This", 1},
        ErrorCase{"Class Abstract Flex\nEndClass",
                  "A class can't have the same name as an OOP keyword: Flex", 1},
        ErrorCase{"Class 12\nEndClass", "Syntax Error!", 1}, ErrorCase{"Class", "Syntax Error!", 1},
        ErrorCase{"Class Shape\nEndClass\nClass shape\nEndClass", "Class already defined:shape", 3},
        ErrorCase{"Class Shape\nExtends Base\nEndClass",
                  "Its not allowed to use OOP keywords as class names: Base", 2},
        ErrorCase{"Class A\nEndClass\nClass B\nEndClass\nClass C Extends A\nExtends B\nEndClass",
                  "Class already inherits: A\r\nSorry no multiple inheritance supported", 6},
        ErrorCase{"Class Circle Extends Shape\nEndClass", "Class not found: Shape", 1},
        ErrorCase{"Class A\nEndClass\nClass Shape Extends a\nEndClass\n"
                  "Class Circle Extends SHAPE\nEndClass",
                  "The inherited Class 'Shape' already inherits: a\r\nSorry no multiple "
                  "inheritance supported",
                  5},
        ErrorCase{"Class Shape\nProcedure Draw()\nEndClass",
                  "Method declaration within a class structure is not allowed", 2},
        ErrorCase{"Class Shape\ncount\nEndClass",
                  "An attribute of a class must be type specified: count", 2},
        ErrorCase{"Class Shape\nx.l : count : y.l\nEndClass",
                  "An attribute of a class must be type specified: count", 2},
        ErrorCase{"Class Shape\nThis.l\nEndClass",
                  "Its not allowed to use OOP keywords as attribute names: This", 2},
        ErrorCase{"Class Shape\nShape.l(a.l, b.l)\nEndClass",
                  "Constructors and destructors can't come with an individual return type : "
                  "Shape.l(a.l,b.l)",
                  2},
        ErrorCase{"Class Shape\nRELEASE.i() ; gone\nEndClass",
                  "Constructors and destructors can't come with an individual return type : "
                  "RELEASE.i()",
                  2},
        ErrorCase{"Class Shape\nForce()\nEndClass",
                  "A method can't have the same name as an OOP keyword: Force", 2},
        ErrorCase{"Class Shape\nFixed.l()\nEndClass",
                  "A method can't have the same name as an OOP keyword: Fixed", 2},
        ErrorCase{"Class Shape\nDraw()\nEndClass\nClass Circle Extends Shape\nFlex Draw()\n"
                  "EndClass",
                  "Virtual methods in a masterclass are not allowed.", 5},
        ErrorCase{"Class Shape\nFixed Draw()\nEndClass\nClass Circle Extends shape\n"
                  "Force draw()\nEndClass",
                  "The method 'Draw()' is fixed in class'Shape' and can't be overloaded.", 5},
        ErrorCase{"Class Shape\nEndClass\nClass Circle Extends Shape\nForce Draw()\nEndClass",
                  "For overriding the method 'Draw()' the Class 'Circle' must inherit a "
                  "baseclass inlcuding a method 'Draw()' .",
                  4},
        ErrorCase{"Class Shape\nDraw()\nEndClass\nClass Circle Extends shape\nFixed draw()\n"
                  "EndClass",
                  "As 'Draw()' is fixed, it can't be overloaded by 'Draw()' of class 'Shape'.", 5},
        ErrorCase{"Class Shape\nEndClass\nClass Circle Extends Shape\nAbstract Draw()\nEndClass",
                  "Abstract methods in a masterclass are not allowed.", 4}));

TEST_F(ClassDeclarations, MistakesInAClassBodyStopAtTheirLine) {
  struct Case {
    std::string source;
    std::string message;
    int line;
  };
  const std::vector<Case> cases = {
      {"Class Shape\nDraw()\nClass Circle\nEndClass", "EndClass is missing for the class Shape", 1},
      {"x = 1\n\nEndClass", "EndClass without Class", 3},
      {"Class Shape\nDraw()\nArea.d()\nDRAW(x.l)\nEndClass",
       "The method 'DRAW()' is already declared in the class Shape", 4},
      {"Class Shape\nRelease()\nrelease()\nEndClass",
       "The method 'release()' is already declared in the class Shape", 3},
      {"Class Shape\nFlx Draw()\nEndClass",
       "Unknown method modifier: Flx (Flex, Force, Fixed or Abstract)", 2},
      {"Class Shape\nFinal Name.s()\nEndClass",
       "Unknown method modifier: Final (Flex, Force, Fixed or Abstract)", 2},
      {"Class Shape\nDraw()\nx.l\nArea.d()\nEndClass",
       "The methods of a class come before its attributes: Area()", 4},
      {"Class Shape\nList items.s()\nDraw()\nEndClass",
       "The methods of a class come before its attributes: Draw()", 3},
  };
  // The cases share the run's class table, so each names its class apart.
  int index = 0;
  for (const Case& c : cases) {
    const std::string suffix = std::to_string(++index);
    // Adds the case number to each "Shape" in the source and the expected message alike, so the
    // first case declares Shape1 and expects Shape1 in its message. The text is taken by value,
    // which leaves the table of cases unchanged.
    const auto named = [&suffix](std::string text) {
      for (std::size_t at = text.find("Shape"); at != std::string::npos;
           at = text.find("Shape", at + 1)) {
        // The number goes in behind the five letters of the name. The search resumes one character
        // further on and cannot find the same name again, so the loop ends.
        text.insert(at + 5, suffix);
      }
      return text;
    };
    SCOPED_TRACE(c.source);
    int line = 0;
    // A failed case may leave its class open, but that does not reach the next one: each walk
    // starts with a new FileTranslation, and only the run is shared.
    EXPECT_EQ(WalkError(named(c.source), &line), named(c.message));
    EXPECT_EQ(line, c.line);
  }
}

TEST_F(ClassDeclarations, CollectionsAreAttributes) {
  Walk("Class Shape\nDraw()\nlist *items.Shape()\nMAP byName.i()\nArray cells.l(2, 3)\nEndClass");
  const ClassRecord& shape = Record("Shape");
  ASSERT_EQ(shape.attributeCount(), 3U);
  // A collection is recorded without the * of its source text, whereas a pointer attribute keeps
  // it in the name.
  EXPECT_EQ(shape.attributes[0].name, "items");
  EXPECT_EQ(shape.attributes[0].type, "Shape");
  EXPECT_EQ(shape.attributes[2].name, "cells");
  // Container names are matched without regard to case: items is found as ITEMS and byName as
  // byname.
  for (const char* name : {"ITEMS", "byname", "cells"}) EXPECT_TRUE(shape.HasContainer(name));
  EXPECT_FALSE(shape.HasContainer("Draw"));
  EXPECT_EQ(shape.methodCount(), 2U);  // Draw and Release: no collection became a method
  // A collection can be the first attribute, so its keyword is the token that receives the text
  // closing the interface. The brackets after the type do not make it a method.
  EXPECT_EQ(LineTokens(3),
            "Release() : EndInterface : Structure sShape : *vt.l : list|*items|.|Shape|(|)|");
  EXPECT_EQ(LineTokens(5), "Array|cells|.|l|(|2|,|3|)|");
}

TEST_F(ClassDeclarations, MembersMayBeDeclaredPerSystem) {
  // Each branch may declare the method in its own way; the compiler reads one of them.
  EXPECT_EQ(WalkError("Class Shape\nCompilerIf #PB_Compiler_OS = #PB_OS_Windows\nHandle.i()\n"
                      "CompilerElse\nHandle.l()\nCompilerEndIf\nDraw()\n"
                      "CompilerSelect #PB_Compiler_OS\nCompilerCase #PB_OS_Linux\nx.l\n"
                      "CompilerDefault\nx.q\nCompilerEndSelect\nEndClass\n"
                      "CompilerIf #PB_Compiler_OS = #PB_OS_Windows\nProcedure.i Shape.Handle()\n"
                      "EndProcedure\nCompilerElse\nProcedure.l Shape.Handle()\nEndProcedure\n"
                      "CompilerEndIf"),
            "");
  const ClassRecord& shape = Record("Shape");
  // Both declarations are kept as slots of their own, so a lookup by name can give more than one
  // index.
  EXPECT_EQ(shape.MethodsNamed("Handle").size(), 2U);
  // x.l and x.q count as two attributes, one for each branch.
  EXPECT_EQ(shape.attributeCount(), 2U);
}

}  // namespace
}  // namespace tessalin
