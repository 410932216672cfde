#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "support/text.h"

namespace tessalin {

// The two blocks of a module: its public part and its implementation.
enum class ModuleBlock { None, Declare, Implementation };

// Where a module block was opened, for the message when its end is missing.
struct OpenModule {
  ModuleBlock block = ModuleBlock::None;
  std::string name;
  std::string file;  // as the translation named it
  int line = 0;
  bool inMaster = false;
  int depth = 0;  // how deep the file that opened it is included: only that file closes it
};

// What the run knows of one module.
struct ModuleRecord {
  // The construction procedures of the module's classes that ended since its last `EndModule`,
  // in the order in which they ended, written as they would stand at the end of the master.
  std::string pendingCode;
};

// The run-wide state of modules: the block the walk stands in (a file included inside a block
// stands in it too) and what every module met so far still needs.
class ModuleTable {
 public:
  const OpenModule& Current() const { return current_; }
  bool InModule() const { return current_.block != ModuleBlock::None; }
  // Whether the walk stands in a block of the module `name` (any letter case).
  bool InModuleNamed(std::string_view name) const {
    return InModule() && EqualsIgnoreCase(current_.name, name);
  }
  void Open(OpenModule block) { current_ = std::move(block); }
  void Close() { current_ = OpenModule{}; }

  // The record of a module, made on first use.
  ModuleRecord& Record(std::string_view name) { return records_[std::string(name)]; }

 private:
  OpenModule current_;
  std::unordered_map<std::string, ModuleRecord, LowerHash, LowerEqual> records_;
};

}  // namespace tessalin
