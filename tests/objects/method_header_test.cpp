/*
 * Tests the rewriting of "Procedure Class.Method(...)" into a plain procedure that takes the
 * object as its first parameter. Each test registers its classes first, since a header is checked
 * against the declared methods, parameters and return types. The step then marks the method as
 * defined, moves the class cursor and opens the method; EndProcedure closes it again. Constructors
 * and Release of derived classes also get a call to the base class in the header line. Errors are
 * read back together with their line.
 */
#include <string>
#include <vector>

#include "lexer/line_lexer.h"
#include "objects/object_fixture.h"
#include "objects/object_steps.h"

namespace tessalin::objects_test {
namespace {

class MethodHeader : public ObjectPass {};

TEST_F(MethodHeader, CircleDrawBecomesAProcedureOnTheObject) {
  AddClass("Shape", {{"Draw", "x,y"}});
  ClassRecord& circle = AddClass("Circle", {{"Draw", "x,y"}}, "Shape");

  Load("Procedure Circle.Draw(x, y)\nEndProcedure");
  TokenStream& tokens = pass.stream();
  // Calling the step directly, without the walk, makes the state between header and EndProcedure
  // visible.
  TranslateMethodHeader(pass, file.methods);  // the Procedure token alone: the body is still open

  const std::vector<std::string> texts = Texts();
  // Nine tokens run from Procedure to the closing parenthesis. Class and method merge into the
  // second, leaving the dot and "Draw" empty; the opening parenthesis takes the object parameter,
  // with a comma because x and y follow; the closing one takes the declaration of *thisM.
  const std::vector<std::string> header(texts.begin(), texts.begin() + 9);
  EXPECT_EQ(header,
            (std::vector<std::string>{"Procedure", "Circle_Draw", "", "", "(*this.sCircle,", "x",
                                      ",", "y", ") : Protected *thisM.Circle = *this"}));
  EXPECT_TRUE(pass.inMethod);
  EXPECT_EQ(pass.currentBase, "Shape");
  EXPECT_EQ(file.methods.headerOffset, 0);
  EXPECT_EQ(run.classes.Current(), &circle);
  // ASSERT is needed here, as the next check dereferences the pointer.
  ASSERT_NE(run.classes.Base(), nullptr);
  EXPECT_EQ(run.classes.Base()->name, "Shape");
  EXPECT_TRUE(circle.methods[0].defined);
  EXPECT_EQ(tokens.GetIndex(), 0);  // the step reads ahead and leaves the cursor

  // The Procedure token is already translated, so the walk has to start behind it.
  tokens.Next();
  WalkTokens(file);
  EXPECT_FALSE(pass.inMethod);
  EXPECT_EQ(pass.currentBase, "");
  EXPECT_EQ(run.classes.Current(), &circle);  // EndProcedure leaves the cursor alone
  EXPECT_EQ(WriteOutput(tokens, ""),
            "Procedure Circle_Draw(*this.sCircle, x, y ) : Protected *thisM.Circle = *this\r\n"
            "EndProcedure \r\n");
}

// A method named like its class is the constructor. Shape's constructor takes no parameters, so
// the call can be added to the header line without help from the source, ahead of the first
// statement of the body.
TEST_F(MethodHeader, DerivedConstructorCallsTheBaseConstructorFirst) {
  AddClass("Shape", {{"Shape", ""}});
  AddClass("Circle", {{"Circle", "r.l"}}, "Shape");
  EXPECT_EQ(Translate("Procedure Circle.Circle(r.l)\nThis\\radius = r\nEndProcedure"),
            "Procedure Circle_Circle(*this.sCircle, r.l ) : Protected *thisM.Circle = *this : "
            "*thisM\\Shape()\r\n"
            "  *this\\radius = r\r\n"
            "EndProcedure \r\n");
}

TEST_F(MethodHeader, HeaderForms) {
  AddClass("Shape", {{"Draw", ""}, {"Name", "n.l", "s"}, {"Move", "dx.l,dy.l"}});
  struct Case {
    std::string source;
    std::string firstLine;
    int headerOffset;
  };
  // Dot and backslash both separate class and method. A written return type shifts the class name
  // by two tokens, hence headerOffset 2 for "Procedure.s" and 0 elsewhere.
  const std::vector<Case> cases = {
      {"Procedure Shape.Draw()",
       "Procedure Shape_Draw(*this.sShape ) : Protected *thisM.Shape = *this", 0},
      {"Procedure Shape\\Draw()",
       "Procedure Shape_Draw(*this.sShape ) : Protected *thisM.Shape = *this", 0},
      {"Procedure.s Shape.Name(n.l)",
       "Procedure.s Shape_Name(*this.sShape, n.l ) : Protected *thisM.Shape = *this", 2},
      // Blanks and letter case do not matter when the parameters are compared.
      {"Procedure Shape.Move(DX.L,dy.l)",
       "Procedure Shape_Move(*this.sShape, DX.L, dy.l ) : Protected *thisM.Shape = *this", 0},
      // The names keep the case in which the header writes them.
      {"Procedure shape.move(dx.l, dy.l)",
       "Procedure shape_move(*this.sshape, dx.l, dy.l ) : Protected *thisM.shape = *this", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    const std::string out = Translate(c.source + "\nEndProcedure");
    EXPECT_EQ(out.substr(0, out.find("\r\n")), c.firstLine);
    EXPECT_EQ(file.methods.headerOffset, c.headerOffset);
  }
}

TEST_F(MethodHeader, Errors) {
  AddClass("Shape", {{"Shape", ""},
                     {"Move", "dx.l,dy.l"},
                     {"Draw", ""},
                     {"Release", ""},
                     {"Area", "", "d"},
                     {"Count", "", "I"}});
  // Names a base class that is not registered, which is reported when a method of Orphan is
  // translated, not here.
  AddClass("Orphan", {{"Draw", ""}}, "Missing");
  ClassRecord& point = AddClass("Point", {{"Point", "x.l"}});
  // Set by hand to describe a base constructor that needs arguments. Pixel can then not get an
  // automatic call, because the values to pass are known only to the source.
  point.constructorParamIndex = 5;
  point.constructorParams = "x.l";
  AddClass("Pixel", {{"Pixel", ""}}, "Point");

  struct Case {
    std::string source;
    std::string message;
  };
  // Each row breaks one rule. Names are looked up in any letter case, but a message may mix both
  // spellings: 'SHAPE.Draw()' is quoted from the header and "class Shape" comes from the
  // declaration. The constructor row adds "x = 1" as the first command, which is not the required
  // base call; the error is still placed on the header's line.
  const std::vector<Case> cases = {
      {"Procedure Flex.Draw()", "620 A class can't have the same name as an OOP keyword: Flex"},
      {"Procedure Shape.Fixed()", "A method can't have the same name as an OOP keyword: Fixed"},
      {"Procedure.l Shape.Shape()",
       "Constructors and destructors can't return a value : Procedure.lShape.Shape()"},
      {"Procedure.l Shape.Release()",
       "Constructors and destructors can't return a value : Procedure.lShape.Release()"},
      {"Procedure Nowhere.Draw()", "Class not found:Nowhere"},
      {"Procedure Orphan.Draw()", "Can't catch the element of the inherited class Missing"},
      {"Procedure shape.Resize(w)", "Method Resize() has Not been declared in Class Shape"},
      {"Procedure Shape.Move(dx, dy)",
       "The arguments of the method 'Move(dx,dy)' do not match with their declaration in the "
       "class Shape above."},
      // The return type is compared as PureBasic compares a Declare with its Procedure: none
      // written is .i, letter case does not matter.
      {"Procedure Shape.Area()",
       "The return type of the method 'Shape.Area()' does not match its declaration in the "
       "class Shape above."},
      {"Procedure.l SHAPE.Draw()",
       "The return type of the method 'SHAPE.Draw()' does not match its declaration in the "
       "class Shape above."},
      {"Procedure.s Shape.Count()",
       "The return type of the method 'Shape.Count()' does not match its declaration in the "
       "class Shape above."},
      {"Procedure Pixel.Pixel()\nx = 1",
       "The first command of the constructor 'Pixel.Pixel' is forced to call the constructor "
       "of\r\nthe inherited Class Point using its parameters: 'This\\BASE(x.l)'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(ErrorOf("\n" + c.source + "\nEndProcedure"), c.message);
    EXPECT_EQ(ErrorLine(), 2);
  }
}

TEST_F(MethodHeader, MatchingReturnTypesAreAccepted) {
  // The third string of a method is its return type; left out, it counts as .i. "D" therefore
  // matches "d", and for Count a header with no type matches the declared "I".
  AddClass("Shape", {{"Area", "", "d"}, {"Count", "", "I"}, {"Draw", ""}});
  for (const char* source : {"Procedure.D Shape.Area()", "Procedure Shape.Count()",
                             "Procedure.i Shape.Count()", "Procedure.i Shape.Draw()"}) {
    SCOPED_TRACE(source);
    Translate(std::string(source) + "\nEndProcedure");
    // Count is implemented by two of the sources without the "already implemented" error, so what
    // one Translate has marked as defined does not carry over to the next.
    EXPECT_TRUE(platform.boxes.empty());
  }
}

TEST_F(MethodHeader, AMethodIsImplementedOnce) {
  AddClass("Shape", {{"Draw", ""}});
  EXPECT_EQ(ErrorOf("Procedure Shape.Draw()\nEndProcedure\n\nProcedure Shape.Draw()\nEndProcedure"),
            "The method 'Shape.Draw()' is already implemented");
  EXPECT_EQ(ErrorLine(), 4);
}

TEST_F(MethodHeader, OrdinaryProceduresAreNotTested) {
  // Keywords are allowed as names here because the name is not followed by a dot or backslash.
  // ProcedureC is left alone even with "Shape.Draw" behind it: only Procedure introduces a method.
  const std::string source =
      "Procedure Force(Flex)\nEndProcedure\nProcedure.l Abstract(x)\nEndProcedure\n"
      "ProcedureC Shape.Draw()\nEndProcedure";
  // A second, untouched stream serves as the reference, since the pass changes token texts in
  // place.
  const auto original = StreamOfText("src/main.pb", source);
  Load(source);
  Walk();
  EXPECT_TRUE(platform.boxes.empty());
  for (int i = 0; i < original->Count(); ++i) {
    EXPECT_EQ(pass.stream().TextOf(i), original->TextOf(i)) << "token " << i;
  }
}

// While a method is open, a Procedure token is read as a method header whatever follows. In the
// second source the offset is still 2 from "Procedure.l": counted from Procedure, the class is
// read at token 3, "a", and the method at token 5, "Fixed", which leads to the keyword error.
TEST_F(MethodHeader, AnOpenMethodTakesTheNextProcedureForAHeader) {
  AddClass("Shape", {{"Draw", ""}, {"Area", "", "l"}});
  EXPECT_EQ(ErrorOf("Procedure Shape.Draw()\nx = 1\nProcedure Helper()\nEndProcedure"),
            "Class not found:Helper");
  EXPECT_EQ(ErrorLine(), 3);
  // The positions are those of the last form recognised: with a return type, the class name
  // is read two tokens further on.
  EXPECT_EQ(ErrorOf("Procedure.l Shape.Area()\nProcedure Helper(a, Fixed)\nEndProcedure"),
            "A method can't have the same name as an OOP keyword: Fixed");
}

TEST_F(MethodHeader, BaseConstructorCallAtTheStartOfTheBodyIsNotRepeated) {
  AddClass("Shape", {{"Shape", ""}});
  AddClass("Circle", {{"Circle", ""}}, "Shape");
  // The header without an added call; rows in which the source already calls the base must produce
  // exactly this.
  const std::string header =
      "Procedure Circle_Circle(*this.sCircle ) : Protected *thisM.Circle = *this";
  struct Case {
    std::string body;
    std::string headerLine;
  };
  // The call is recognised through This, *this or a leading arrow, and by Base or the name of the
  // base class in any letter case. Comments and empty lines are passed over in the search for the
  // first command; any other command makes the step add the call.
  const std::vector<Case> cases = {
      {"This\\Base()", header},
      {"*this\\Shape()", header},
      {"This->Base()", header},
      {"->Base()", header},
      {"->shape()", header},
      {"; the base first\n\nThis\\Base()", header},
      {"x = 1", header + " : *thisM\\Shape()"},
      {"; no call\nx = 1", header + " : *thisM\\Shape()"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    const std::string out = Translate("Procedure Circle.Circle()\n" + c.body + "\nEndProcedure");
    EXPECT_EQ(out.substr(0, out.find("\r\n")), c.headerLine);
  }
}

TEST_F(MethodHeader, BaseConstructorWithParametersMayBeCalledExplicitly) {
  ClassRecord& point = AddClass("Point", {{"Point", "x.l"}});
  point.constructorParamIndex = 5;
  point.constructorParams = "x.l";
  AddClass("Pixel", {{"Pixel", "c.l"}}, "Point");
  // The written call satisfies the rule whose violation the Errors test reports. It stays in its
  // own line with its arguments, Base is replaced by Point, and the header gets no second call.
  EXPECT_EQ(Translate("Procedure Pixel.Pixel(c.l)\nThis\\Base(Str(c))\nEndProcedure"),
            "Procedure Pixel_Pixel(*this.sPixel, c.l ) : Protected *thisM.Pixel = *this\r\n"
            "  *thisM\\Point(Str(c))\r\n"
            "EndProcedure \r\n");
}

// The base Release runs before the statements of the derived one. CompilerIf Defined guards the
// call at compile time, so the output still compiles when no procedure Shape_Release exists.
TEST_F(MethodHeader, DerivedReleaseCallsTheBaseReleaseBehindTheHeader) {
  AddClass("Shape", {{"Draw", ""}, {"Release", ""}});
  AddClass("Circle", {{"Release", ""}}, "Shape");
  EXPECT_EQ(Translate("Procedure Circle.Release()\n->x = 0\nEndProcedure"),
            "Procedure Circle_Release(*this.sCircle ) : Protected *thisM.Circle = *this : "
            "CompilerIf Defined(Shape_Release, #PB_Procedure) : Shape_Release(*this) : "
            "CompilerEndIf\r\n"
            "  *this\\x = 0\r\n"
            "EndProcedure \r\n");

  // An empty body still ends the method at its EndProcedure.
  Translate("Procedure Circle.Release()\nEndProcedure\nx = This");
  EXPECT_FALSE(pass.inMethod);
  // "This" outside a method keeps its spelling; had the method stayed open, it would have been
  // turned into *this.
  EXPECT_EQ(pass.stream().TextOf(pass.stream().Count() - 1), "This");
}

TEST_F(MethodHeader, EveryMethodSlotOfTheNameIsDefined) {
  // The two slots differ only in letter case and parameters, so "draw" matches both. The header
  // with b.s fits the second slot and is accepted, while the later one with a.l fits the first
  // slot and is refused.
  ClassRecord& shape = AddClass("Shape", {{"Draw", "a.l"}, {"DRAW", "b.s"}});
  Translate("Procedure Shape.draw(b.s)\nEndProcedure");
  EXPECT_TRUE(platform.boxes.empty());
  EXPECT_TRUE(shape.methods[0].defined);
  EXPECT_TRUE(shape.methods[1].defined);
  // The parameters of the last slot of that name are the ones compared.
  EXPECT_EQ(ErrorOf("Procedure Shape.draw(a.l)\nEndProcedure"),
            "The arguments of the method 'draw(a.l)' do not match with their declaration in the "
            "class Shape above.");
}

// A new class is inserted behind the cursor, not at the end of the list. Translating a method of A
// leaves the cursor on A, so C lands between A and B; the order of the records shows where the
// cursor was.
TEST_F(MethodHeader, TheCursorStaysOnTheMethodsClass) {
  AddClass("A", {{"Draw", ""}});
  AddClass("B");
  Translate("Procedure A.Draw()\nEndProcedure");
  AddClass("C");
  std::vector<std::string> order;
  for (const ClassRecord& record : run.classes.Records()) order.push_back(record.name);
  EXPECT_EQ(order, (std::vector<std::string>{"A", "C", "B"}));
}

}  // namespace
}  // namespace tessalin::objects_test
