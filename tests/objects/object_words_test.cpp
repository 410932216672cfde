/*
 * Checks how the object step rewrites This, Base, "->" and Class.Method() inside a method body,
 * and which uses it refuses. Most tests wrap a line in a Circle.Draw procedure, send it through
 * the whole pass and compare the written line or the error message. The class table and the pass
 * belong to the fixture and last for a whole test, while each translation starts again with a new
 * stream and no current method. One test skips the walk and calls the rewrite step on a single
 * token.
 */
#include <string>
#include <vector>

#include "objects/object_fixture.h"
#include "objects/object_steps.h"

namespace tessalin::objects_test {
namespace {

// A method of «Circle», whose base is «Shape».
class ObjectWords : public ObjectPass {
 protected:
  // Both classes declare Draw, so Shape.Draw() in a Circle body must pick the method of the class
  // it names.
  ObjectWords() {
    AddClass("Shape", {{"Draw", ""}});
    AddClass("Circle", {{"Draw", ""}}, "Shape");
  }

  // The body line as written out, without its indentation.
  std::string BodyLine(const std::string& line) {
    // The procedure header is the first line written, so the body starts after the first line end.
    // EndProcedure follows it because the writer leaves a blank after the last line, which would
    // otherwise end up in the result. Only the first line of a longer body is returned.
    const std::string out = Translate("Procedure Circle.Draw()\n" + line + "\nEndProcedure");
    const std::size_t begin = out.find("\r\n") + 2;
    const std::string written = out.substr(begin, out.find("\r\n", begin) - begin);
    return written.substr(written.find_first_not_of(' '));
  }
};

// In Errors, the second text is the expected message.
struct Rewrite {
  std::string written;
  std::string becomes;
};

TEST_F(ObjectWords, SummaryOfTheRewrites) {
  // A name followed by a parenthesis goes through *thisM, any other through *this. A direct call
  // gets *this as its first argument, with a comma only when others follow.
  const std::vector<Rewrite> cases = {
      {"This\\r = 1", "*this\\r = 1"},
      {"*this\\r = 1", "*this\\r = 1"},
      {"->r = 1", "*this\\r = 1"},
      {"This\\Draw()", "*thisM\\Draw()"},
      {"*this\\Draw()", "*thisM\\Draw()"},
      {"This->Draw()", "*thisM\\Draw()"},
      {"->Draw()", "*thisM\\Draw()"},
      {"x = ->r * 2", "x = *this\\r * 2"},
      {"If ->r > 0", "If *this\\r > 0"},
      {"obj->Draw()", "obj\\Draw()"},
      {"This\\Base(1, 2)", "*thisM\\Shape(1, 2)"},
      // The writer puts a blank between a rewritten call's name and its parenthesis.
      {"Shape.Draw(5)", "Shape_Draw (*this, 5)"},
      {"Shape.Draw()", "Shape_Draw (*this)"},
  };
  for (const Rewrite& c : cases) {
    SCOPED_TRACE(c.written);
    EXPECT_EQ(BodyLine(c.written), c.becomes);
  }
}

TEST_F(ObjectWords, DirectCallTokens) {
  BodyLine("Shape.Draw(5)");
  const std::vector<std::string> texts = Texts();
  // The header and its line end take tokens 0 to 6, so the call starts at 7. Its six tokens stay
  // six: the class name and the dot are emptied, not removed.
  const std::vector<std::string> call(texts.begin() + 7, texts.begin() + 13);
  EXPECT_EQ(call, (std::vector<std::string>{"", "", "Shape_Draw", "(*this,", "5", ")"}));
  EXPECT_EQ(pass.stream().KindOf(7), TokenKind::Operator);
}

TEST_F(ObjectWords, MoreForms) {
  // Makes a.l(3) below an array access; the name is matched without regard to case, as A.L(3)
  // shows.
  run.arrays.AddIfNew("a", "l");
  // No class here declares count, so the parenthesis alone makes it a method call. A comparison
  // with This inside an expression is no assignment.
  const std::vector<Rewrite> cases = {
      {"If ->x", "If *this\\x"},
      {"y = (->x)", "y =(*this\\x)"},  // no blank between an operator and "("
      {"*this\\count = 0", "*this\\count = 0"},
      {"*this\\count(1)", "*thisM\\count(1)"},
      {"Base\\Draw()", "Base\\Draw()"},
      {"This\\Base(Str(id))", "*thisM\\Shape(Str(id))"},
      {"shapes()->Draw()", "shapes()\\Draw()"},
      {"*this\\items[0]->Draw()", "*this\\items[0]\\Draw()"},
      {"If This = *other", "If *this = *other"},
      {"r = Bool(*this = *p)", "r = Bool(*this = *p)"},
      {"shape.draw(x)", "shape_draw (*this, x)"},
      // Arrays, lists and maps are declared and used with «name.type(»; no call is made there.
      {"a.l(3) = 1", "a.l(3) = 1"},
      {"A.L(3) = 1", "A.L(3) = 1"},
      {"Dim b.l(10)", "Dim b.l(10)"},
      {"ReDim b.l(20)", "ReDim b.l(20)"},
      {"NewList items.s()", "NewList items.s()"},
      {"Global NewMap names.s()", "Global NewMap names.s()"},
  };
  for (const Rewrite& c : cases) {
    SCOPED_TRACE(c.written);
    EXPECT_EQ(BodyLine(c.written), c.becomes);
  }
}

TEST_F(ObjectWords, BaseWithoutABaseClassIsCopied) {
  AddClass("Solo", {{"Draw", ""}});
  EXPECT_EQ(Translate("Procedure Solo.Draw()\nBase(1)\nEndProcedure"),
            "Procedure Solo_Draw(*this.sSolo ) : Protected *thisM.Solo = *this\r\n"
            "  Base(1)\r\n"
            "EndProcedure \r\n");
}

TEST_F(ObjectWords, NothingHappensOutsideMethods) {
  // Outside a method "->" still becomes a backslash, but This stays and Base may be assigned.
  EXPECT_EQ(Translate("x = This\\x\nBase = 1\ny = a->b"),
            "x = This\\x\r\nBase = 1\r\ny = a\\b \r\n");
  EXPECT_TRUE(platform.boxes.empty());
}

TEST_F(ObjectWords, Errors) {
  const std::string typed =
      "'this' and '*this' are reserved for OOP usage and can't be type defined as 'Protected', "
      "'Global', 'Shared', or 'Static'";
  const std::string assigned =
      "'this' and '*this' are reserved for OOP usage and can't receive values manually";
  const std::string base = "'Base' is reserved for OOP language and can't be used as variable name";
  // A colon starts a new statement, so an assignment after it is caught too. A missing method is
  // reported with the class name as declared and the method name as written.
  const std::vector<Rewrite> cases = {
      {"Protected *this", typed},
      {"Global this", typed},
      {"Shared This", typed},
      {"Static *THIS", typed},
      {"This = 0", assigned},
      {"*this = 0", assigned},
      {"x = 1 : this = 2", assigned},
      {"Base = 1", base},
      {"x = Base", base},
      {"Base.Draw()", "Class not defined: Base"},
      {"Nothing.Draw()", "Class not defined: Nothing"},
      {"Shape.Area()", "Shape does not contain a method named Area"},
      {"shape.area()", "Shape does not contain a method named area"},
  };
  for (const Rewrite& c : cases) {
    SCOPED_TRACE(c.written);
    EXPECT_EQ(ErrorOf("Procedure Circle.Draw()\nx = 0\n" + c.written + "\nEndProcedure"),
              c.becomes);
    EXPECT_EQ(ErrorLine(), 3);
  }
}

TEST_F(ObjectWords, GeneratedBaseCallNamesTheBase) {
  Load("x");
  // Set after Load, which clears both.
  pass.inMethod = true;
  pass.currentBase = "Shape";
  // One token holds two calls, and both must be rewritten, whatever their case.
  pass.stream().SetText("*this\\BASE() : *this\\base()");
  RewriteMethodToken(pass);
  EXPECT_EQ(pass.stream().Text(), "*thisM\\Shape() : *thisM\\Shape()");
}

TEST_F(ObjectWords, DirectCallLeavesTheClassCursorAlone) {
  ClassRecord* circle = run.classes.FindClass("Circle");
  BodyLine("Shape.Draw()");
  // Looking up Shape for the call must not leave it as the current class while Circle's method is
  // being translated.
  EXPECT_EQ(run.classes.Current(), circle);
}

}  // namespace
}  // namespace tessalin::objects_test
