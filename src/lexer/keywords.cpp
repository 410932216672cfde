#include "lexer/keywords.h"

#include <array>
#include <cstddef>
#include <string_view>

#include "lexer/text.h"

namespace tessalin {
namespace {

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

constexpr std::string_view kOop[] = {"newobject", "deleteobject", "procedure", "endprocedure",
                                     "flex",      "base",         "force",     "abstract",
                                     "fixed",     "class",        "endclass",  "this"};

constexpr std::size_t kMaxKeywordLength = 17;  // "compilerendselect", "endstructureunion"
constexpr std::size_t kSlots = 512;            // power of two, well above the ~110 words

// A cheap hash of a lower-cased word of 1..17 letters: its length and three of its letters
// spread the ~110 words well enough; collisions are probed past.
constexpr std::size_t HashWord(const char* lower, std::size_t length) {
  return (static_cast<std::size_t>(lower[0]) * 7U +
          static_cast<std::size_t>(lower[length - 1]) * 31U +
          static_cast<std::size_t>(lower[length / 2]) * 131U + length * 17U) &
         (kSlots - 1);
}

// An open-addressing table over the union of the sets, built at compile time.
class KeywordTable {
 public:
  constexpr KeywordTable() {
    Add(kLanguage, kLanguageKeyword);
    Add(kOpeners, kBlockOpener);
    Add(kClosers, kBlockCloser);
    Add(kOop, kOopKeyword);
    Mark("select", KeywordWord::Select);
    Mark("case", KeywordWord::Case);
    Mark("endselect", KeywordWord::EndSelect);
    Mark("macro", KeywordWord::Macro);
    Mark("endmacro", KeywordWord::EndMacro);
  }

  // Lower-cases and compares in one pass; the writer asks this for most words.
  std::uint8_t Lookup(std::string_view text) const {
    const std::size_t length = text.size();
    if (length < 2 || length > kMaxKeywordLength) return 0;
    std::array<char, kMaxKeywordLength> lower{};
    for (std::size_t i = 0; i < length; ++i) {
      const auto c = static_cast<char>(text[i] | 0x20);  // ASCII letters only, checked next
      if (c < 'a' || c > 'z') return 0;                  // every keyword is made of letters only
      lower[i] = c;
    }
    for (std::size_t slot = HashWord(lower.data(), length);; slot = (slot + 1) & (kSlots - 1)) {
      const Entry& entry = entries_[slot];
      if (entry.length == 0) return 0;
      if (entry.length == length && Same(entry.word.data(), lower.data(), length)) {
        return entry.sets;
      }
    }
  }

 private:
  struct Entry {
    std::array<char, kMaxKeywordLength> word{};
    std::size_t length = 0;
    std::uint8_t sets = 0;
  };

  static constexpr bool Same(const char* a, const char* b, std::size_t length) {
    for (std::size_t i = 0; i < length; ++i) {
      if (a[i] != b[i]) return false;
    }
    return true;
  }

  constexpr Entry& Find(std::string_view word) {
    for (std::size_t slot = HashWord(word.data(), word.size());; slot = (slot + 1) & (kSlots - 1)) {
      Entry& entry = entries_[slot];
      if (entry.length == 0) {
        for (std::size_t i = 0; i < word.size(); ++i) entry.word[i] = word[i];
        entry.length = word.size();
        return entry;
      }
      if (entry.length == word.size() && Same(entry.word.data(), word.data(), word.size())) {
        return entry;
      }
    }
  }

  template <std::size_t N>
  constexpr void Add(const std::string_view (&words)[N], std::uint8_t set) {
    for (const std::string_view word : words) {
      Entry& entry = Find(word);
      entry.sets = static_cast<std::uint8_t>(entry.sets | set);
    }
  }

  constexpr void Mark(std::string_view word, KeywordWord which) {
    Entry& entry = Find(word);
    entry.sets = static_cast<std::uint8_t>(entry.sets | (static_cast<unsigned>(which) << 4U));
  }

  std::array<Entry, kSlots> entries_{};
};

constexpr KeywordTable kKeywordTable;

}  // namespace

std::uint8_t KeywordSets(std::string_view text) {
  return kKeywordTable.Lookup(text);
}

}  // namespace tessalin
