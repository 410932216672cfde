#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classes/class_steps.h"

namespace tessalin {
namespace {

TEST(Modules, GeneratedCodeJoinedOnOneLine) {
  struct Case {
    std::string code;
    std::string line;
  };
  const std::vector<Case> cases = {
      // Indentation, comments and empty lines go; the statements stay in their order.
      {"Procedure ConstructA()\r\n  x = 1 ; note\r\n\r\nEndProcedure\r\n\r\n",
       "Procedure ConstructA() : x = 1 : EndProcedure"},
      // The blank that ends a generated line goes with it.
      {"\r\nProcedure A_Release(*this)\r\nEndProcedure \r\n\r\n",
       "Procedure A_Release(*this) : EndProcedure"},
      // A ";" inside a string, a character constant or an escaped string starts no comment.
      {"Procedure ConstructA(s.s = \"a;b\", c = ';')\r\n",
       "Procedure ConstructA(s.s = \"a;b\", c = ';')"},
      {"Procedure ConstructA(s.s = ~\"a\\\";b\") ; c\r\n",
       "Procedure ConstructA(s.s = ~\"a\\\";b\")"},
      {"", ""},
      {"\r\n  \r\n", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(JoinedOnOneLine(c.code), c.line) << c.code;
}

}  // namespace
}  // namespace tessalin
