#include "directives/compiler_blocks.h"

namespace tessalin {

void CompilerBlocks::OpenIf(Truth condition) {
  Block block;
  block.enclosing = Current();
  blocks_.push_back(block);
  EnterBranch(condition);
}

void CompilerBlocks::OpenSelect(const SelectSubject& subject) {
  Block block;
  block.enclosing = Current();
  block.branch = block.enclosing == Branch::Inactive ? Branch::Inactive : Branch::Possible;
  block.subject = subject;
  blocks_.push_back(block);
}

void CompilerBlocks::EnterBranch(Truth condition, bool otherwise) {
  if (blocks_.empty()) return;
  Block& block = blocks_.back();
  // CompilerElse and CompilerDefault are taken when every branch before them was not. One with
  // no branch before it (a CompilerSelect without cases) is always taken by the compiler, but
  // only a subject on the target system says that the block is one decided here.
  if (otherwise) {
    condition = block.branches > 0 || block.subject.mentionsTarget ? Truth::True : Truth::Unknown;
  }
  if (block.enclosing == Branch::Inactive || block.taken || condition == Truth::False) {
    block.branch = Branch::Inactive;
  } else if (block.enclosing == Branch::Active && !block.earlierPossible &&
             condition == Truth::True) {
    block.branch = Branch::Active;
  } else {
    block.branch = Branch::Possible;
  }
  ++block.branches;
  if (condition == Truth::True || block.branch == Branch::Active) block.taken = true;
  if (block.branch == Branch::Possible) block.earlierPossible = true;
}

void CompilerBlocks::Close() {
  if (!blocks_.empty()) blocks_.pop_back();
}

bool CompilerBlocks::NextConditionCounts() const {
  return !blocks_.empty() && blocks_.back().enclosing != Branch::Inactive && !blocks_.back().taken;
}

const SelectSubject& CompilerBlocks::Subject() const {
  static const SelectSubject kNone;
  return blocks_.empty() ? kNone : blocks_.back().subject;
}

}  // namespace tessalin
