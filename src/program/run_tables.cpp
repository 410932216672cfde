/*
 * Records macros and rewrites names through them, and finds unused names for output files. Macro
 * entries are only appended, so a position stored in either index stays valid, and ascending
 * positions give the order in which macros apply.
 */
#include "program/run_tables.h"

#include <algorithm>

namespace tessalin {

void MacroTable::Define(std::string_view name, std::string_view body) {
  const auto found = exact_.find(std::string(name));
  if (found != exact_.end()) {
    entries_[found->second].body = std::string(body);
    return;
  }
  const std::string lowered = LowerCase(name);
  if (lowered.empty()) {
    emptyName_ = true;
  } else if (IsAscii(lowered)) {
    // A name "Max" sets bit 3 in the slot for 'm'. A name of 67 letters would share that bit, so a
    // set bit means only that a match is possible.
    asciiNames_[static_cast<unsigned char>(lowered[0])] |= std::uint64_t{1}
                                                           << (lowered.size() & 63U);
  }
  entries_.push_back(MacroEntry{std::string(name), std::string(body)});
  exact_.emplace(std::string(name), entries_.size() - 1);
  byLowerName_[std::string(name)].push_back(entries_.size() - 1);
}

std::optional<std::string> MacroTable::Apply(std::string_view text) const {
  std::optional<std::string> result;
  std::string current(text);
  std::size_t next = 0;  // the first table position still to try
  for (;;) {
    // The earliest macro at or after `next` whose name matches the text, or the text without
    // a trailing "#".
    std::size_t best = entries_.size();
    auto consider = [&](std::string_view key) {
      const auto found = byLowerName_.find(key);
      if (found == byLowerName_.end()) return;
      const auto& positions = found->second;
      // Positions were pushed in ascending order, which this binary search relies on.
      const auto at = std::lower_bound(positions.begin(), positions.end(), next);
      if (at != positions.end()) best = std::min(best, *at);
    };
    consider(current);
    if (!current.empty() && current.back() == '#') {
      consider(std::string_view(current).substr(0, current.size() - 1));
    }
    if (best == entries_.size()) break;
    current = entries_[best].body;
    result = current;
    // Moving past the entry just used ends the loop even when a macro's body is its own name.
    next = best + 1;
  }
  return result;
}

std::string IncludeTable::FreeOutputName(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  const std::string_view stem = dot == std::string_view::npos ? name : name.substr(0, dot);
  const std::string_view extension = dot == std::string_view::npos ? "" : name.substr(dot);
  // A reference into the map, so the increments below outlast the call: if "a_2.pb" is taken,
  // "a_3.pb" is returned and the next call for "a.pb" starts at 3.
  unsigned& suffix = nextSuffix_.try_emplace(std::string(name), 2U).first->second;
  for (;; ++suffix) {
    std::string candidate =
        std::string(stem) + "_" + std::to_string(suffix) + std::string(extension);
    if (!OutputNameTaken(candidate)) return candidate;
  }
}

}  // namespace tessalin
