#include "directives/compiler_blocks.h"

#include <utility>

namespace tessalin {

void CompilerBlocks::OpenIf(Truth condition) {
  Block block;
  block.enclosing = Current();
  blocks_.push_back(std::move(block));
  EnterBranch(condition);
}

void CompilerBlocks::OpenSelect(std::vector<ConditionToken> subject) {
  Block block;
  block.enclosing = Current();
  block.branch = block.enclosing == Branch::Inactive ? Branch::Inactive : Branch::Possible;
  block.subject = std::move(subject);
  blocks_.push_back(std::move(block));
}

void CompilerBlocks::EnterBranch(Truth condition, bool otherwise) {
  if (blocks_.empty()) return;
  Block& block = blocks_.back();
  // CompilerElse and CompilerDefault are taken when every branch before them was not; one
  // with no branch before it (a CompilerSelect without cases) knows nothing of its subject.
  if (otherwise) condition = block.branches > 0 ? Truth::True : Truth::Unknown;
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

const std::vector<ConditionToken>& CompilerBlocks::Subject() const {
  static const std::vector<ConditionToken> kNone;
  return blocks_.empty() ? kNone : blocks_.back().subject;
}

}  // namespace tessalin
