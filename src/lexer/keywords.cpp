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

std::size_t HashLower(std::string_view lower) {
  std::size_t hash = 2166136261U;
  for (const char c : lower) {
    hash = (hash ^ static_cast<unsigned char>(c)) * 16777619U;
  }
  return hash & (kSlots - 1);
}

// An open-addressing table over the union of the sets, built once.
class KeywordTable {
 public:
  KeywordTable() {
    Add(kLanguage, kLanguageKeyword);
    Add(kOpeners, kBlockOpener);
    Add(kClosers, kBlockCloser);
    Add(kOop, kOopKeyword);
  }

  // Lower-cases and hashes in one pass; the writer asks this for every token.
  std::uint8_t Lookup(std::string_view text) const {
    if (text.size() < 2 || text.size() > kMaxKeywordLength) return 0;
    std::array<char, kMaxKeywordLength> buffer;
    std::size_t hash = 2166136261U;
    for (std::size_t i = 0; i < text.size(); ++i) {
      const char c = AsciiLower(text[i]);
      if (c < 'a' || c > 'z') return 0;  // every keyword is made of letters only
      buffer[i] = c;
      hash = (hash ^ static_cast<unsigned char>(c)) * 16777619U;
    }
    const std::string_view lower(buffer.data(), text.size());
    for (std::size_t slot = hash & (kSlots - 1);; slot = (slot + 1) & (kSlots - 1)) {
      const Entry& entry = entries_[slot];
      if (entry.word.empty()) return 0;
      if (entry.word == lower) return entry.sets;
    }
  }

 private:
  struct Entry {
    std::string_view word;
    std::uint8_t sets = 0;
  };

  template <std::size_t N>
  void Add(const std::string_view (&words)[N], std::uint8_t set) {
    for (const std::string_view word : words) {
      for (std::size_t slot = HashLower(word);; slot = (slot + 1) & (kSlots - 1)) {
        Entry& entry = entries_[slot];
        if (entry.word.empty()) entry.word = word;
        if (entry.word == word) {
          entry.sets = static_cast<std::uint8_t>(entry.sets | set);
          break;
        }
      }
    }
  }

  std::array<Entry, kSlots> entries_{};
};

}  // namespace

std::uint8_t KeywordSets(std::string_view text) {
  static const KeywordTable table;
  return table.Lookup(text);
}

}  // namespace tessalin
