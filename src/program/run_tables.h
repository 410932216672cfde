#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "lexer/words.h"
#include "platform/platform.h"
#include "support/text.h"

namespace tessalin {

// A recorded string constant.
struct ConstantEntry {
  std::string name;        // as written in its definition, with the "#"
  std::string value;       // the literal, with its double quotes
  bool ambiguous = false;  // defined again inside a compiler conditional: no longer replaced
};

// Run-wide string constants, one entry per name compared without case.
class ConstantTable {
 public:
  ConstantEntry* Find(std::string_view name) {
    if (!MayHold(name)) return nullptr;
    const auto found = entries_.find(name);
    return found == entries_.end() ? nullptr : &found->second;
  }
  // The value that stands for a recorded constant's name; null for a name not recorded, or
  // recorded but made ambiguous by a conditional second definition.
  const std::string* ValueOf(std::string_view name) const {
    if (!MayHold(name)) return nullptr;
    const auto found = entries_.find(name);
    if (found == entries_.end() || found->second.ambiguous) return nullptr;
    return &found->second.value;
  }
  ConstantEntry& Add(std::string name, std::string value) {
    NoteName(name);
    std::string key = name;
    return entries_
        .insert_or_assign(std::move(key), ConstantEntry{std::move(name), std::move(value)})
        .first->second;
  }

 private:
  // Most names looked up are constants that no string definition recorded (#True, #PB_Any):
  // the last letter and the length of every name recorded turn them away before the hash of
  // the lower-cased text. Lower-casing changes lengths and letters only outside ASCII, where
  // every name is looked up.
  bool MayHold(std::string_view name) const {
    if (name.empty() || foreign_ || !IsAscii(name)) return true;
    return ((lengths_[static_cast<unsigned char>(AsciiLower(name.back()))] >> (name.size() & 63U)) &
            1U) != 0;
  }
  void NoteName(std::string_view name) {
    if (name.empty() || !IsAscii(name)) {
      foreign_ = true;
      return;
    }
    lengths_[static_cast<unsigned char>(AsciiLower(name.back()))] |= std::uint64_t{1}
                                                                     << (name.size() & 63U);
  }

  std::unordered_map<std::string, ConstantEntry, LowerHash, LowerEqual> entries_;
  std::array<std::uint64_t, 128> lengths_{};  // by the last letter, lower-cased: a bit per length
  bool foreign_ = false;                      // a name outside ASCII was recorded
};

struct ArrayEntry {
  std::string name;
  std::string type;
};

// Run-wide arrays declared with Dim: the first declaration of a name wins.
class ArrayTable {
 public:
  const ArrayEntry* Find(std::string_view name) const {
    const auto found = entries_.find(name);
    return found == entries_.end() ? nullptr : &found->second;
  }
  void AddIfNew(std::string_view name, std::string_view type) {
    entries_.try_emplace(std::string(name), ArrayEntry{std::string(name), std::string(type)});
  }

 private:
  std::unordered_map<std::string, ArrayEntry, LowerHash, LowerEqual> entries_;
};

struct MacroEntry {
  std::string name;
  std::string body;
};

// Run-wide single-word macros in the order of their first definition. Names that differ only in
// letter case are separate entries, but uses are matched without case: the index maps a
// lower-cased name to the entries that carry it, in table order.
class MacroTable {
 public:
  bool Empty() const { return entries_.empty(); }
  // Records `name` (exact) with `body`; a second definition of the same exact name replaces the
  // body and keeps the entry's place.
  void Define(std::string_view name, std::string_view body);
  // Applies the macros in table order to `text` and returns the result, or nothing when no
  // macro matched. Each macro compares with the text as the macros before it left it.
  std::optional<std::string> Apply(std::string_view text) const;
  // False when Apply would surely find no macro for `text`, a name whose word is `word`: a quick
  // test, which the walk asks of nearly every name of a file once a macro exists. Inline for it.
  bool MayApply(std::string_view text, Word word) const {
    if (text.empty()) return emptyName_;
    // Lower-casing may turn a text outside ASCII into anything.
    if (word == Word::Foreign || word == Word::Marked) return true;
    const std::uint64_t lengths =
        asciiNames_[static_cast<unsigned char>(AsciiLower(text[0])) & 127U];
    if (((lengths >> (text.size() & 63U)) & 1U) != 0) return true;
    // "Name#" is a use of the macro Name too.
    if (text.back() != '#') return false;
    if (text.size() == 1) return emptyName_;
    return ((lengths >> ((text.size() - 1) & 63U)) & 1U) != 0;
  }
  const std::vector<MacroEntry>& Entries() const { return entries_; }

 private:
  // The names are kept lower-cased, as Apply compares them. For the quick test, the names of
  // ASCII are noted by their first byte and their length: an ASCII text lower-cases to a text of
  // the same length whose first byte is its own lower-cased, so only a name noted there can
  // match it. A text outside ASCII may lower-case to anything and always goes to Apply.
  std::array<std::uint64_t, 128> asciiNames_{};  // by first byte: a bit for every length (mod 64)
  bool emptyName_ = false;
  std::vector<MacroEntry> entries_;
  std::unordered_map<std::string, std::size_t> exact_;
  std::unordered_map<std::string, std::vector<std::size_t>, LowerHash, LowerEqual> byLowerName_;
};

// Run-wide list of included files: the lower-cased file names that were included, the files
// translated (by identity) with their outputs, the passes running, and the output names given
// out.
class IncludeTable {
 public:
  struct IdentityHash {
    std::size_t operator()(const FileIdentity& identity) const {
      return std::hash<std::uint64_t>{}(identity.device * 0x9E3779B97F4A7C15ULL ^ identity.file);
    }
  };
  // Lists the file name; false when it was listed already.
  bool List(std::string_view fileName) { return names_.insert(std::string(fileName)).second; }

  // Notes that `file` is translated as an include into `outputPath`; the first note stays.
  void NoteTranslation(const FileIdentity& file, const std::string& outputPath) {
    translations_.try_emplace(file, outputPath);
  }
  // The output path of `file`'s translation as an include; null when it has none.
  const std::string* TranslationOf(const FileIdentity& file) const {
    const auto found = translations_.find(file);
    return found == translations_.end() ? nullptr : &found->second;
  }

  // The passes running: the master's and those of the includes that lead from it to the pass
  // at work, each as the file it reads. A file may be read by more than one of them.
  void StartPass(const FileIdentity& file) { ++running_[file]; }
  void EndPass(const FileIdentity& file) {
    if (const auto found = running_.find(file); found != running_.end() && --found->second == 0) {
      running_.erase(found);
    }
  }
  bool Running(const FileIdentity& file) const { return running_.count(file) != 0; }

  // Output file names in use, compared lower-cased.
  bool OutputNameTaken(std::string_view name) const { return outputNames_.count(name) != 0; }
  void TakeOutputName(std::string_view name) { outputNames_.insert(std::string(name)); }
  // The first of name_2.ext, name_3.ext, ... that no output uses yet (the suffix goes before
  // the extension, or at the end of a name without one). Does not take it.
  std::string FreeOutputName(std::string_view name);

 private:
  std::unordered_set<std::string, LowerHash, LowerEqual> names_;
  std::unordered_map<FileIdentity, std::string, IdentityHash> translations_;
  std::unordered_map<FileIdentity, int, IdentityHash> running_;
  std::unordered_set<std::string, LowerHash, LowerEqual> outputNames_;
  // Per lower-cased name: the suffix number to try first, every smaller one being taken.
  std::unordered_map<std::string, unsigned, LowerHash, LowerEqual> nextSuffix_;
};

}  // namespace tessalin
