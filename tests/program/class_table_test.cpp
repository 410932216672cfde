/*
 * Checks the class table's ordered records, its lookup by name and its two cursors, current and
 * base. The tests build tables through Declare, whose new record becomes current, so the order of
 * declarations and cursor moves decides each expected result.
 */
#include "program/class_table.h"

#include <gtest/gtest.h>

#include <string>

namespace tessalin {
namespace {

ClassRecord& Declare(ClassTable& table, const std::string& name) {
  ClassRecord& record = table.AddClassRecord();
  table.SetName(record, name);
  return record;
}

// Each name is followed by a blank, the last one too, hence expected texts such as "A C B ".
std::string Order(ClassTable& table) {
  std::string names;
  for (const ClassRecord& record : table.Records()) names += record.name + " ";
  return names;
}

TEST(ClassTable, FindsInAnyLetterCaseWithoutMovingTheCursor) {
  ClassTable table;
  EXPECT_EQ(table.FindClass("Shape"), nullptr);
  EXPECT_EQ(table.Current(), nullptr);
  ClassRecord& shape = Declare(table, "Shape");
  ClassRecord& circle = Declare(table, "Circle");
  // The reference taken before Circle was added must still be the record's address.
  EXPECT_EQ(table.FindClass("SHAPE"), &shape);
  EXPECT_EQ(table.FindClass("circle"), &circle);
  EXPECT_EQ(table.FindClass("Square"), nullptr);
  EXPECT_EQ(table.Current(), &circle);  // neither lookup moved it
}

TEST(ClassTable, ANewRecordGoesAfterTheCursor) {
  // A and B are declared; an implementation of A's method makes A current; C lands after A.
  ClassTable table;
  ClassRecord& a = Declare(table, "A");
  Declare(table, "B");
  table.MoveCursorTo(a);
  EXPECT_EQ(table.Current(), &a);
  Declare(table, "C");
  EXPECT_EQ(Order(table), "A C B ");
  // Last means last in table order: B, although C was added later.
  table.MoveCursorToLast();
  EXPECT_EQ(table.Current()->name, "B");
}

TEST(ClassTable, BaseCursorAndMethodIndex) {
  ClassTable table;
  ClassRecord& shape = Declare(table, "Shape");
  MethodSlot draw;
  draw.name = "Draw";
  shape.AddMethod(draw);
  shape.AddReleaseSlot();
  // The same name again takes a slot of its own: Draw at 0, release at 1, Draw at 2.
  shape.AddMethod(draw);
  EXPECT_EQ(shape.MethodsNamed("DRAW"), (std::vector<std::size_t>{0, 2}));
  EXPECT_EQ(shape.MethodsNamed("release"), (std::vector<std::size_t>{1}));
  EXPECT_TRUE(shape.hasRelease);
  EXPECT_TRUE(shape.MethodsNamed("Area").empty());

  ClassRecord& circle = Declare(table, "Circle");
  EXPECT_EQ(table.Base(), nullptr);
  table.SetBaseCursor(shape);
  EXPECT_EQ(table.Base(), &shape);
  // Setting the base leaves the current record alone.
  EXPECT_EQ(table.Current(), &circle);
}

}  // namespace
}  // namespace tessalin
