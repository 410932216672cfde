/*
 * Tells, for a word in any letter case, which keyword sets it belongs to, packed into one byte.
 * The four word lists overlap, and the table's constructor merges them during compilation into one
 * hash table with a single entry per distinct word; five words also get a number in the upper half
 * of the byte. At run time LookUpKeywordSets hashes the word, probes the table and returns that
 * byte, or 0 for a word in none of the lists. A filter is built from the same lists, also during
 * compilation, so both rest on one source of words.
 */
#include "lexer/keywords.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

namespace tessalin {
namespace {

// The words in these lists have to be lower case and 2 to 17 letters long: a lookup folds the case
// of the text alone, so a capital in a list would never match. Their order is free, since each
// word is hashed into place.
constexpr std::string_view kLanguage[] = {"and",
                                          "as",
                                          "break",
                                          "calldebugger",
                                          "case",
                                          "compilercase",
                                          "compilerdefault",
                                          "compilerelse",
                                          "compilerendif",
                                          "compilerendselect",
                                          "compilererror",
                                          "compilerif",
                                          "compilerselect",
                                          "continue",
                                          "data",
                                          "datasection",
                                          "debug",
                                          "debuglevel",
                                          "declare",
                                          "declarecdll",
                                          "declaredll",
                                          "default",
                                          "define",
                                          "dim",
                                          "disabledebugger",
                                          "disableexplicit",
                                          "else",
                                          "elseif",
                                          "enabledebugger",
                                          "enableexplicit",
                                          "end",
                                          "endclass",
                                          "enddatasection",
                                          "endenumeration",
                                          "endif",
                                          "endimport",
                                          "endinterface",
                                          "endmacro",
                                          "endprocedure",
                                          "endselect",
                                          "endstructure",
                                          "endstructureunion",
                                          "endwith",
                                          "enumeration",
                                          "extends",
                                          "for",
                                          "foreach",
                                          "forever",
                                          "global",
                                          "gosub",
                                          "goto",
                                          "if",
                                          "import",
                                          "importc",
                                          "includebinary",
                                          "includefile",
                                          "includepath",
                                          "interface",
                                          "macro",
                                          "newlist",
                                          "next",
                                          "not",
                                          "or",
                                          "offsetof",
                                          "procedure",
                                          "procedurec",
                                          "procedurecdll",
                                          "proceduredll",
                                          "procedurereturn",
                                          "prototype",
                                          "prototypec",
                                          "read",
                                          "redim",
                                          "repeat",
                                          "restore",
                                          "return",
                                          "select",
                                          "shared",
                                          "sizeof",
                                          "static",
                                          "step",
                                          "structure",
                                          "structureunion",
                                          "swap",
                                          "to",
                                          "until",
                                          "wend",
                                          "while",
                                          "with",
                                          "xincludefile",
                                          "xor"};

// Words such as else, case and default stand both here and in kClosers, because they end one
// branch and begin the next; a lookup returns both flags for them.
constexpr std::string_view kOpeners[] = {"compilercase",
                                         "compilerdefault",
                                         "compilerif",
                                         "compilerselect",
                                         "datasection",
                                         "enumeration",
                                         "for",
                                         "foreach",
                                         "if",
                                         "import",
                                         "importc",
                                         "interface",
                                         "macro",
                                         "procedure",
                                         "procedurec",
                                         "procedurecdll",
                                         "proceduredll",
                                         "repeat",
                                         "select",
                                         "structure",
                                         "structureunion",
                                         "while",
                                         "with",
                                         "else",
                                         "elseif",
                                         "default",
                                         "case",
                                         "compilerelse",
                                         "compilerelseif"};

constexpr std::string_view kClosers[] = {"compilerendif",
                                         "compilerendselect",
                                         "default",
                                         "enddatasection",
                                         "endenumeration",
                                         "endif",
                                         "endimport",
                                         "endinterface",
                                         "endmacro",
                                         "endprocedure",
                                         "endselect",
                                         "endstructure",
                                         "endstructureunion",
                                         "endwith",
                                         "next",
                                         "until",
                                         "wend",
                                         "else",
                                         "elseif",
                                         "case",
                                         "compilerelse",
                                         "compilerelseif"};

// Procedure and endprocedure are ordinary language words too, so their entries carry this flag on
// top of the others. Words such as flex and this are found in this list alone.
constexpr std::string_view kOop[] = {"newobject", "deleteobject", "procedure", "endprocedure",
                                     "flex",      "base",         "force",     "abstract",
                                     "fixed",     "class",        "endclass",  "this"};

// Also the size of the text in an entry. A longer word in a list would write past that array
// during constant evaluation, which stops the build.
constexpr std::size_t kMaxKeywordLength = 17;  // "compilerendselect", "endstructureunion"
// The filter takes in the same words as the table, so its own limit has to reach the longest of
// them.
static_assert(kMaxKeywordLength <= KeywordFilter::kLongest);
// Masking with kSlots - 1 wraps hashes and probe steps, which works only for a power of two. Some
// slots must also stay empty, because the probe for an absent word ends only at an empty one.
constexpr std::size_t kSlots = 512;  // power of two, well above the ~110 words

// A cheap hash of a word of 2..17 letters from its length and three of its letters, taken
// lower-cased: a word is hashed before it is known to be made of letters at all. It spreads
// the ~110 words well enough; collisions are probed past.
constexpr std::size_t HashWord(const char* word, std::size_t length) {
  // The cast to unsigned char makes bytes above 127 hash alike whether plain char is signed or
  // not.
  auto lower = [](char c) {
    return static_cast<std::size_t>(static_cast<unsigned char>(c | 0x20));
  };
  // For "If" as for "if" this is 105 * 7 + 102 * 31 + 102 * 131 + 2 * 17 = 17293, and the mask
  // leaves 397 as the first slot to probe. The length must be at least 1, or word[length - 1]
  // would read outside the word.
  return (lower(word[0]) * 7U + lower(word[length - 1]) * 31U + lower(word[length / 2]) * 131U +
          length * 17U) &
         (kSlots - 1);
}

// An open-addressing table over the union of the sets, built at compile time.
class KeywordTable {
 public:
  // Each step only ORs bits into entries, so the order of the calls can change where colliding
  // words land but not what a lookup returns.
  constexpr KeywordTable() {
    Add(kLanguage, kLanguageKeyword);
    Add(kOpeners, kBlockOpener);
    Add(kClosers, kBlockCloser);
    Add(kOop, kOopKeyword);
    // The five marked words are already in kLanguage, so marking adds a number to an existing
    // entry and creates none.
    Mark("select", KeywordWord::Select);
    Mark("case", KeywordWord::Case);
    Mark("endselect", KeywordWord::EndSelect);
    Mark("macro", KeywordWord::Macro);
    Mark("endmacro", KeywordWord::EndMacro);
  }

  // The writer asks this for most words: a word that is none probes an empty slot at once,
  // and a keyword is compared without case against the one entry of its length it meets.
  std::uint8_t Lookup(std::string_view text) const {
    const std::size_t length = text.size();
    // The lower bound is needed as well as the upper: the shortest comparison reads two bytes, and
    // the hash of an empty text would read before its start.
    if (length < 2 || length > kMaxKeywordLength) return 0;
    // This has to follow the same path as Find: start at the hash, go up one slot at a time, wrap
    // from 511 to 0. Entries are never removed, so the first empty slot proves that the word is
    // absent.
    for (std::size_t slot = HashWord(text.data(), length);; slot = (slot + 1) & (kSlots - 1)) {
      const Entry& entry = entries_[slot];
      if (entry.length == 0) return 0;
      // Equal lengths are checked first, so the comparison stays inside both words and the text
      // needs no terminating zero.
      if (entry.length == length && SameWithoutCase(entry.word.data(), text.data(), length)) {
        return entry.sets;
      }
    }
  }

 private:
  // A length of 0 marks a free slot. The word is not zero-terminated when it fills all 17
  // characters, so it is read by its length.
  struct Entry {
    std::array<char, kMaxKeywordLength> word{};
    std::size_t length = 0;
    // The set flags belong in the low four bits, the KeywordWord number in the high four.
    std::uint8_t sets = 0;
  };

  // `word` is lower-case letters: OR-ing 0x20 into a byte gives one of them only for the same
  // letter in either case. The word is compared in pieces of eight, four or two bytes that
  // together cover it, the last piece overlapping the one before.
  template <typename Piece>
  static bool SamePiece(const char* word, const char* text) {
    Piece a;
    Piece b;
    // Copying the bytes allows a text that starts at any address, where reading through a cast
    // pointer would break alignment and aliasing rules. Byte order does not matter, as both sides
    // are loaded the same way.
    std::memcpy(&a, word, sizeof a);
    std::memcpy(&b, text, sizeof b);
    // The cast cuts the mask to the width of the piece, 0x2020 for two bytes.
    constexpr auto kCaseBits = static_cast<Piece>(0x2020202020202020ULL);
    return a == static_cast<Piece>(b | kCaseBits);
  }
  static bool SameWithoutCase(const char* word, const char* text, std::size_t length) {
    if (length >= 8) {
      std::size_t i = 0;
      // The loop stops while 1 to 8 bytes are left, and the final piece covers them. For length 17
      // it compares bytes 0-7 and 8-15, then the last piece takes 9-16; for length 8 it does not
      // run at all.
      for (; i + 8 < length; i += 8) {
        if (!SamePiece<std::uint64_t>(word + i, text + i)) return false;
      }
      return SamePiece<std::uint64_t>(word + length - 8, text + length - 8);
    }
    // Lengths 4 to 7: "macro" is compared as bytes 0-3 and 1-4.
    if (length >= 4) {
      return SamePiece<std::uint32_t>(word, text) &&
             SamePiece<std::uint32_t>(word + length - 4, text + length - 4);
    }
    // Only lengths 2 and 3 get here, given the check in Lookup. A length of 1 would make length -
    // 2 wrap around.
    return SamePiece<std::uint16_t>(word, text) &&
           SamePiece<std::uint16_t>(word + length - 2, text + length - 2);
  }

  // Find runs during compilation, where std::memcpy cannot be evaluated, so it compares letter by
  // letter. Both sides are lower case there and need no folding.
  static constexpr bool Same(const char* a, const char* b, std::size_t length) {
    for (std::size_t i = 0; i < length; ++i) {
      if (a[i] != b[i]) return false;
    }
    return true;
  }

  // Returns the entry of the word, claiming the first empty slot on its probe path if it has none
  // yet. A repeated word therefore meets its earlier entry instead of taking a second slot.
  constexpr Entry& Find(std::string_view word) {
    for (std::size_t slot = HashWord(word.data(), word.size());; slot = (slot + 1) & (kSlots - 1)) {
      Entry& entry = entries_[slot];
      if (entry.length == 0) {
        for (std::size_t i = 0; i < word.size(); ++i) entry.word[i] = word[i];
        // Setting the length is what marks the slot as taken.
        entry.length = word.size();
        return entry;
      }
      if (entry.length == word.size() && Same(entry.word.data(), word.data(), word.size())) {
        return entry;
      }
    }
  }

  // Not a template over the list's length: clang evaluates the table before it would
  // instantiate one.
  constexpr void Add(std::span<const std::string_view> words, std::uint8_t set) {
    for (const std::string_view word : words) {
      Entry& entry = Find(word);
      // OR keeps the flags from earlier lists: else is added three times and ends with three flags
      // in one entry.
      entry.sets = static_cast<std::uint8_t>(entry.sets | set);
    }
  }

  // The number has to fit in four bits, as the cast back to a byte drops anything above. A second,
  // different number for the same word would be ORed into the first and garble it.
  constexpr void Mark(std::string_view word, KeywordWord which) {
    Entry& entry = Find(word);
    entry.sets = static_cast<std::uint8_t>(entry.sets | (static_cast<unsigned>(which) << 4U));
  }

  // The empty braces give every slot length 0, the free state that Find relies on.
  std::array<Entry, kSlots> entries_{};
};

constexpr KeywordTable kKeywordTable;

// These must stay the same four lists that the KeywordTable constructor adds, or filter and table
// would disagree about what a keyword is.
constexpr KeywordFilter MakeKeywordFilter() {
  KeywordFilter filter;
  // Spans let arrays of different lengths stand in one braced list.
  for (const std::span<const std::string_view> words :
       {std::span<const std::string_view>(kLanguage), std::span<const std::string_view>(kOpeners),
        std::span<const std::string_view>(kClosers), std::span<const std::string_view>(kOop)}) {
    for (const std::string_view word : words) filter.Add(word);
  }
  return filter;
}

}  // namespace

// With constinit the build fails if the filter can no longer be computed during compilation, so
// code that runs during start-up finds it ready.
constinit const KeywordFilter kKeywordFilter = MakeKeywordFilter();

std::uint8_t LookUpKeywordSets(std::string_view text) {
  return kKeywordTable.Lookup(text);
}

}  // namespace tessalin
