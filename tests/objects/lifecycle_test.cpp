/*
 * Feeds NewObject and DeleteObject statements to the object pass and compares the translated text,
 * the token texts or the reported error. The fixture registers the same four classes before each
 * test, so a source needs no class definitions of its own. Translate returns the written output,
 * whereas Texts shows the tokens left behind by the latest run and must be called after it.
 */
#include <string>
#include <vector>

#include "objects/object_fixture.h"

namespace tessalin::objects_test {
namespace {

class Lifecycle : public ObjectPass {
 protected:
  // Prepares two ways of being abstract: Blob is flagged as a class, Half through the index of one
  // method. The index counts from 0, so 1 selects Area, the name expected in the error text.
  Lifecycle() {
    AddClass("Shape", {{"Draw", ""}});
    AddClass("Circle", {{"Draw", ""}, {"Circle", ""}}, "Shape");
    AddClass("Blob", {{"Draw", ""}}).isAbstract = true;
    AddClass("Half", {{"Draw", ""}, {"Area", ""}}).abstractMethod = 1;
  }

  // The output separates lines with CR LF although the sources use a bare LF. Without a separator
  // find returns npos and the whole output is kept.
  std::string FirstLine(const std::string& source) {
    const std::string out = Translate(source);
    return out.substr(0, out.find("\r\n"));
  }
};

struct Case {
  std::string source;
  std::string expected;
};

TEST_F(Lifecycle, NewObjectCallsTheConstructionProcedure) {
  // Arguments are carried over, and a missing list becomes "()". The class is found in any letter
  // case, but its name is copied as written: "shape" gives constructshape.
  const std::vector<Case> cases = {
      {"obj.Shape = NewObject Shape(1, 2)", "obj.Shape = constructShape(1, 2)"},
      {"*p = NewObject Circle", "*p = constructCircle()"},
      {"x = NewObject shape", "x = constructshape()"},
      {"x = NewObject Shape : y = 1", "x = constructShape() : y = 1"},
      {"x = NewObject Shape ; made", "x = constructShape() ; made"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    // The extra line puts a line end behind the statement, so the result has no trailing blank;
    // the check after the loop covers the other situation.
    EXPECT_EQ(FirstLine(c.source + "\nz = 0"), c.expected);
  }
  // The last line of a file has no line end after the class name.
  EXPECT_EQ(Translate("x = NewObject Shape"), "x = constructShape() \r\n");
  EXPECT_TRUE(platform.boxes.empty());
}

TEST_F(Lifecycle, NewObjectErrors) {
  // An assignment must precede NewObject, and nothing but arguments may follow the class within
  // the statement. "NewObject This" lacks the assignment yet reports the keyword, so the name is
  // tested first.
  const std::vector<Case> cases = {
      {"NewObject Shape", "Syntax error!"},
      {"Foo(NewObject Shape)", "Syntax error!"},
      {"x = NewObject Shape + 1", "Syntax error!"},
      {"x = NewObject", "Syntax error!"},
      {"x = NewObject 5", "Syntax error!"},
      {"x = NewObject Base", "Its not allowed to use OOP keywords as class names: Base"},
      {"NewObject This", "Its not allowed to use OOP keywords as class names: This"},
      {"x = NewObject Unknown", "Class not found:Unknown"},
      {"x = NewObject Blob",
       "Directly creating an instance from the abstract class 'Blob' is Not allowed."},
      {"x = NewObject half",
       "Directly creating an instance from the class half which gots the abstract method 'Area' "
       "is Not allowed."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(ErrorOf("z = 0\n" + c.source + "\nz = 1"), c.expected);
    EXPECT_EQ(ErrorLine(), 2);
  }
}

// Looking up Shape must not disturb the cursor, since the current class gives a method body its
// context.
TEST_F(Lifecycle, NewObjectKeepsTheCurrentClass) {
  ClassRecord* circle = run.classes.FindClass("Circle");
  run.classes.MoveCursorTo(*circle);
  Translate("x = NewObject Shape");
  EXPECT_EQ(run.classes.Current(), circle);
}

TEST_F(Lifecycle, DeleteObjectReleasesFreesAndClears) {
  // Release comes before FreeStructure because it still needs the object, and the variable is
  // zeroed last because both calls use it. The operand is written out three times.
  const std::vector<Case> cases = {
      {"DeleteObject obj", "obj\\Release() : FreeStructure(obj) : obj = 0"},
      {"DeleteObject *p", "*p\\Release() : FreeStructure(*p) : *p = 0"},
      {"DeleteObject *p\\child", "*p\\child\\Release() : FreeStructure(*p\\child) : *p\\child = 0"},
      {"DeleteObject This\\child",
       "*this\\child\\Release() : FreeStructure(*this\\child) : *this\\child = 0"},
      {"DeleteObject this->child",
       "*this\\child\\Release() : FreeStructure(*this\\child) : *this\\child = 0"},
      {"DeleteObject ->child",
       "*this\\child\\Release() : FreeStructure(*this\\child) : *this\\child = 0"},
      // Only a leading "->" names the current object.
      {"DeleteObject a->b", "a\\b\\Release() : FreeStructure(a\\b) : a\\b = 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    Translate(c.source);
    const std::vector<std::string> texts = Texts();
    EXPECT_EQ(texts[0], c.expected);
    // The whole replacement sits in the first token and the others are emptied, not removed, so
    // token indexes stay valid.
    for (std::size_t i = 1; i < texts.size(); ++i) EXPECT_EQ(texts[i], "") << "token " << i;
  }
}

TEST_F(Lifecycle, DeleteObjectStopsAtTheEndOfTheStatement) {
  EXPECT_EQ(Translate("DeleteObject obj : n - 1"),
            "obj\\Release() : FreeStructure(obj) : obj = 0 : n - 1 \r\n");
  EXPECT_EQ(Translate("DeleteObject obj ; done\nx = 1"),
            "obj\\Release() : FreeStructure(obj) : obj = 0 ; done\r\nx = 1 \r\n");
  // DeleteObject and obj are tokens 0 and 1; the comment keeps index 2 and its text.
  EXPECT_EQ(Texts()[2], "; done");
}

TEST_F(Lifecycle, DeleteObjectErrors) {
  for (const std::string source : {"DeleteObject 5", "DeleteObject", "DeleteObject (x)"}) {
    SCOPED_TRACE(source);
    EXPECT_EQ(ErrorOf("z = 0\n" + source), "bSyntax error!");
    EXPECT_EQ(ErrorLine(), 2);
  }
}

// Combines the steps: the header opens the method, and "->child" in its body becomes a path on
// *this.
TEST_F(Lifecycle, InsideAMethod) {
  EXPECT_EQ(Translate("Procedure Circle.Draw()\n"
                      "*c.Circle = NewObject Circle\n"
                      "DeleteObject ->child\n"
                      "EndProcedure"),
            "Procedure Circle_Draw(*this.sCircle ) : Protected *thisM.Circle = *this\r\n"
            "  *c.Circle = constructCircle()\r\n"
            "  *this\\child\\Release() : FreeStructure(*this\\child) : *this\\child = 0 \r\n"
            "EndProcedure \r\n");
}

}  // namespace
}  // namespace tessalin::objects_test
