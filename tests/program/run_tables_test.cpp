#include "program/run_tables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tessalin {
namespace {

// String constants are found by name in any letter case, including names outside ASCII, whose
// lower-cased forms may differ from them in length; other names are not found.
TEST(ConstantTable, FindsARecordedNameInAnyLetterCaseAndNoOther) {
  struct Row {
    std::vector<std::string> recorded;
    std::string name;
    bool found;
  };
  const std::vector<Row> rows = {
      {{"#Title$"}, "#TITLE$", true},
      {{"#Title$"}, "#title$", true},
      {{"#Title$"}, "#Titl$", false},
      {{"#Title$"}, "#Title", false},
      {{"#Title$"}, "#Tit1e$", false},
      {{"#A", "#Title$"}, "#a", true},
      {{"#A", "#Title$"}, "#B", false},
      // Outside ASCII: "Ä" and "ä" are the same letter; the Kelvin sign (three bytes) is "k".
      {{"#Ärger"}, "#äRGER", true},
      {{"#Ärger"}, "#Aerger", false},
      {{"#Title$", "#\xE2\x84\xAA"}, "#k", true},
      {{"#Title$", "#k"}, "#\xE2\x84\xAA", true},
      {{"#Title$"}, "#\xE2\x84\xAAitle$", false},
  };
  for (const Row& row : rows) {
    ConstantTable table;
    for (const std::string& name : row.recorded) table.Add(name, "\"" + name + "\"");
    SCOPED_TRACE(row.name);
    EXPECT_EQ(table.ValueOf(row.name) != nullptr, row.found);
    EXPECT_EQ(table.Find(row.name) != nullptr, row.found);
  }
}

}  // namespace
}  // namespace tessalin
