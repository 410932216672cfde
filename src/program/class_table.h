#pragma once

#include <cstddef>
#include <list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "support/text.h"

namespace tessalin {

struct MethodSlot {
  std::string name;
  // The type written after the name in the declaration, "" when none is written (which the
  // language reads as an integer).
  std::string returnType;
  std::string overrideLink;
  std::string params;
  bool declared = false;
  bool defined = false;
  bool flexible = false;
  bool abstract = false;
  bool fixed = false;
  bool forced = false;
  // Declared inside a CompilerIf or CompilerSelect block: another declaration of the name may be
  // meant for another branch.
  bool declaredInBlock = false;
  // An implementation was met outside every CompilerIf or CompilerSelect block.
  bool implementedOutsideBlocks = false;
  int line = 0;  // where it is declared, in the file of its class
};

struct AttributeSlot {
  std::string name;
  std::string type;
  // A `List`, `Map` or `Array` attribute: `This\items()` reaches it in the structure.
  bool container = false;
};

struct ClassRecord {
  std::string name;
  std::string baseName;
  std::vector<MethodSlot> methods;
  std::vector<AttributeSlot> attributes;
  bool hasConstructor = false;
  bool hasRelease = false;
  bool isAbstract = false;
  std::optional<std::size_t> abstractMethod;  // none: no abstract method
  std::string constructorParams;
  int constructorParamIndex = -1;
  std::string file;           // the file that declares the class, as the translation named it
  bool inMaster = false;      // and whether that is the master
  int masterIncludeLine = 0;  // otherwise the master's include statement that leads to it
  int endLine = 0;            // the line of its EndClass in that file
  // The module whose block declares the class, as its block names it; "" for the main code.
  std::string module;
  bool publicInModule = false;  // declared in the module's DeclareModule block
  // Its construction procedure waits for the module's next `EndModule`.
  bool codePending = false;

  std::size_t methodCount() const { return methods.size(); }
  std::size_t attributeCount() const { return attributes.size(); }

  // Adds a method slot and indexes it by its lower-cased name.
  MethodSlot& AddMethod(MethodSlot slot);
  // The same, answering the slots of that name, the new one last.
  const std::vector<std::size_t>& AddMethodNamed(MethodSlot slot);
  // Adds the `Release` slot that a class's interface gets when the programmer declared none.
  MethodSlot& AddReleaseSlot();
  // The slots whose names equal `name` without regard to case, in slot order.
  const std::vector<std::size_t>& MethodsNamed(std::string_view methodName) const;

  // Adds an attribute slot; a container is also indexed by its lower-cased name.
  void AddAttribute(AttributeSlot slot);
  // Whether the class has a `List`, `Map` or `Array` attribute of that name, in any letter case.
  bool HasContainer(std::string_view attributeName) const {
    return !containers_.empty() && containers_.count(attributeName) != 0;
  }
  bool HasContainers() const { return !containers_.empty(); }

 private:
  std::unordered_map<std::string, std::vector<std::size_t>, LowerHash, LowerEqual> methodIndex_;
  std::unordered_set<std::string, LowerHash, LowerEqual> containers_;
};

// The run-wide table of declared classes. Records keep the order in which they were inserted
// (after the cursor, which need not be the last record), and are found by name in any letter case
// through a hash index. No record is ever removed. Finding a record never moves the cursor: only
// the calls that say so do.
class ClassTable {
 public:
  using Position = std::list<ClassRecord>::iterator;

  bool Empty() const { return records_.empty(); }
  std::size_t Size() const { return records_.size(); }

  // The record under the cursor; null when the cursor designates nothing (an empty table).
  ClassRecord* Current() { return cursorSet_ ? &*cursor_ : nullptr; }
  ClassRecord* Base() { return baseSet_ ? &*base_ : nullptr; }

  // The record of that name in any letter case, or null.
  ClassRecord* FindClass(std::string_view name);
  // Makes a record of the table (one that has its name) the current one: a method
  // implementation's class stays current for the rest of the method, and the next class
  // declared is inserted after it.
  void MoveCursorTo(ClassRecord& record);
  // Inserts an empty record after the cursor (at the head when there is none) and makes it the
  // cursor.
  ClassRecord& AddClassRecord();
  // Gives the record its name, under which `FindClass` finds it from now on; the first record of
  // a name keeps it.
  void SetName(ClassRecord& record, std::string name);
  // Points the base cursor at the record (one that has its name).
  void SetBaseCursor(ClassRecord& record);

  // Walking in table order.
  std::list<ClassRecord>& Records() { return records_; }
  // A walk that ends normally leaves the cursor on the last record.
  void MoveCursorToLast();

 private:
  std::list<ClassRecord> records_;
  std::unordered_map<std::string, Position, LowerHash, LowerEqual> index_;
  Position cursor_{};
  bool cursorSet_ = false;
  Position base_{};
  bool baseSet_ = false;
};

}  // namespace tessalin
