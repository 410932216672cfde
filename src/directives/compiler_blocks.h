#pragma once

#include <cstdint>
#include <vector>

#include "directives/condition.h"

namespace tessalin {

// How a branch of a CompilerIf or CompilerSelect block is translated for the target system.
enum class Branch : std::uint8_t {
  // Never compiled for the target: its constant definitions and includes are left alone.
  Inactive,
  // May be compiled, or may not: translated as every branch is when nothing is known.
  Possible,
  // Compiled whenever the code around the block is: read as if no block were there.
  Active,
};

// The open CompilerIf/CompilerSelect blocks of one file and the branch being read in each.
// Outside every block the code is Active.
class CompilerBlocks {
 public:
  // The branch that the code at the cursor lies in.
  Branch Current() const { return blocks_.empty() ? Branch::Active : blocks_.back().branch; }
  int Depth() const { return static_cast<int>(blocks_.size()); }

  // CompilerIf with its condition.
  void OpenIf(Truth condition);
  // CompilerSelect with its subject. The code before the first case is Possible (Inactive
  // inside an inactive branch).
  void OpenSelect(const SelectSubject& subject);
  // CompilerElseIf or CompilerCase with its condition, CompilerElse or CompilerDefault
  // (`otherwise`, whose condition is that no earlier branch was taken; `condition` is not read).
  // Ignored outside every block.
  void EnterBranch(Truth condition, bool otherwise = false);
  // CompilerEndIf or CompilerEndSelect; ignored outside every block.
  void Close();

  // False when the condition of the next branch decides nothing (the block lies in an inactive
  // branch, or an earlier branch was taken for sure): it need not be evaluated.
  bool NextConditionCounts() const;
  // The subject of the innermost block when it is a CompilerSelect.
  const SelectSubject& Subject() const;

 private:
  struct Block {
    Branch enclosing = Branch::Active;  // the branch the block lies in
    Branch branch = Branch::Possible;   // the branch being read
    bool taken = false;            // an earlier branch's condition is known true, or it is active
    bool earlierPossible = false;  // an earlier branch is possible
    int branches = 0;              // branches met so far (the code before a first case is none)
    SelectSubject subject;
  };
  std::vector<Block> blocks_;
};

}  // namespace tessalin
