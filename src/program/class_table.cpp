/*
 * Keeps class records in an ordered sequence with a name index over it, and each record's methods
 * with an index from name to positions. A new record goes in right after the cursor and becomes
 * the cursor itself, so successive additions stay in order. FindClass sees it only once SetName
 * has indexed it. The index stores iterators, so insertions must leave them valid.
 */
#include "program/class_table.h"

namespace tessalin {

MethodSlot& ClassRecord::AddMethod(MethodSlot slot) {
  AddMethodNamed(std::move(slot));
  return methods.back();
}

const std::vector<std::size_t>& ClassRecord::AddMethodNamed(MethodSlot slot) {
  methods.push_back(std::move(slot));
  // The name is read back from the stored element because `slot` has been moved from. If a name is
  // already at position 1 and is added again at 4, the result is {1, 4}.
  std::vector<std::size_t>& named = methodIndex_[methods.back().name];
  named.push_back(methods.size() - 1);
  return named;
}

MethodSlot& ClassRecord::AddReleaseSlot() {
  MethodSlot slot;
  slot.name = "Release";
  slot.declared = true;
  hasRelease = true;
  return AddMethod(std::move(slot));
}

void ClassRecord::AddAttribute(AttributeSlot slot) {
  // Must precede the move, which takes the name out of `slot`.
  if (slot.container) containers_.insert(slot.name);
  attributes.push_back(std::move(slot));
}

const std::vector<std::size_t>& ClassRecord::MethodsNamed(std::string_view methodName) const {
  static const std::vector<std::size_t> kNone;
  const auto found = methodIndex_.find(methodName);
  return found == methodIndex_.end() ? kNone : found->second;
}

ClassRecord* ClassTable::FindClass(std::string_view name) {
  const auto found = index_.find(name);
  return found == index_.end() ? nullptr : &*found->second;
}

void ClassTable::MoveCursorTo(ClassRecord& record) {
  const auto named = index_.find(record.name);
  if (named == index_.end() || &*named->second != &record) return;
  cursor_ = named->second;
  cursorSet_ = true;
}

ClassRecord& ClassTable::AddClassRecord() {
  const Position where = cursorSet_ ? std::next(cursor_) : records_.begin();
  cursor_ = records_.emplace(where);
  cursorSet_ = true;
  return *cursor_;
}

void ClassTable::SetName(ClassRecord& record, std::string name) {
  record.name = std::move(name);
  if (cursorSet_ && &*cursor_ == &record) {
    // An existing entry wins: a later record of the same name stays in the sequence, but lookups
    // still give the first.
    index_.try_emplace(record.name, cursor_);
    return;
  }
  for (Position it = records_.begin(); it != records_.end(); ++it) {
    if (&*it == &record) {
      index_.try_emplace(record.name, it);
      return;
    }
  }
}

void ClassTable::SetBaseCursor(ClassRecord& record) {
  const auto named = index_.find(record.name);
  if (named != index_.end() && &*named->second == &record) {
    base_ = named->second;
    baseSet_ = true;
    return;
  }
  // Finds by address a record that the index doesn't lead to, such as a duplicate name.
  for (Position it = records_.begin(); it != records_.end(); ++it) {
    if (&*it == &record) {
      base_ = it;
      baseSet_ = true;
      return;
    }
  }
}

void ClassTable::MoveCursorToLast() {
  if (records_.empty()) return;
  cursor_ = std::prev(records_.end());
  cursorSet_ = true;
}

}  // namespace tessalin
