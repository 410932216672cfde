#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "lexer/token.h"

namespace tessalin {

// The meaning of a token's text, decided once when the token is made (and again when a step
// rewrites its text): the keywords of the language and of the class extension, the words that
// name a step, and the few texts the steps and the writer treat specially. A text is compared in
// lower case. Every other name is `Name`; every text that is no name (an operator, a number, a
// string, a comment, a line end) is `None`.
//
// X(Name, "text", sets): one row per word, in the order of the enum. The module words name steps
// only: they open and close no block of the indentation and take no keyword spacing.
#define TESSALIN_KEYWORDS(X)                                     \
  X(Abstract, "abstract", kOop)                                  \
  X(And, "and", kLanguage)                                       \
  X(As, "as", kLanguage)                                         \
  X(Base, "base", kOop)                                          \
  X(Break, "break", kLanguage)                                   \
  X(CallDebugger, "calldebugger", kLanguage)                     \
  X(Case, "case", kLanguage | kOpener | kCloser)                 \
  X(Class, "class", kOop)                                        \
  X(CompilerCase, "compilercase", kLanguage | kOpener)           \
  X(CompilerDefault, "compilerdefault", kLanguage | kOpener)     \
  X(CompilerElse, "compilerelse", kLanguage | kOpener | kCloser) \
  X(CompilerElseIf, "compilerelseif", kOpener | kCloser)         \
  X(CompilerEndIf, "compilerendif", kLanguage | kCloser)         \
  X(CompilerEndSelect, "compilerendselect", kLanguage | kCloser) \
  X(CompilerError, "compilererror", kLanguage)                   \
  X(CompilerIf, "compilerif", kLanguage | kOpener)               \
  X(CompilerSelect, "compilerselect", kLanguage | kOpener)       \
  X(Continue, "continue", kLanguage)                             \
  X(Data, "data", kLanguage)                                     \
  X(DataSection, "datasection", kLanguage | kOpener)             \
  X(Debug, "debug", kLanguage)                                   \
  X(DebugLevel, "debuglevel", kLanguage)                         \
  X(Declare, "declare", kLanguage)                               \
  X(DeclareCDll, "declarecdll", kLanguage)                       \
  X(DeclareDll, "declaredll", kLanguage)                         \
  X(DeclareModule, "declaremodule", 0)                           \
  X(Default, "default", kLanguage | kOpener | kCloser)           \
  X(Define, "define", kLanguage)                                 \
  X(Defined, "defined", 0)                                       \
  X(DeleteObject, "deleteobject", kOop)                          \
  X(Dim, "dim", kLanguage)                                       \
  X(DisableDebugger, "disabledebugger", kLanguage)               \
  X(DisableExplicit, "disableexplicit", kLanguage)               \
  X(Else, "else", kLanguage | kOpener | kCloser)                 \
  X(ElseIf, "elseif", kLanguage | kOpener | kCloser)             \
  X(EnableDebugger, "enabledebugger", kLanguage)                 \
  X(EnableExplicit, "enableexplicit", kLanguage)                 \
  X(End, "end", kLanguage)                                       \
  X(EndClass, "endclass", kLanguage | kOop)                      \
  X(EndDataSection, "enddatasection", kLanguage | kCloser)       \
  X(EndDeclareModule, "enddeclaremodule", 0)                     \
  X(EndEnumeration, "endenumeration", kLanguage | kCloser)       \
  X(EndIf, "endif", kLanguage | kCloser)                         \
  X(EndImport, "endimport", kLanguage | kCloser)                 \
  X(EndInterface, "endinterface", kLanguage | kCloser)           \
  X(EndMacro, "endmacro", kLanguage | kCloser)                   \
  X(EndModule, "endmodule", 0)                                   \
  X(EndProcedure, "endprocedure", kLanguage | kCloser | kOop)    \
  X(EndSelect, "endselect", kLanguage | kCloser)                 \
  X(EndStructure, "endstructure", kLanguage | kCloser)           \
  X(EndStructureUnion, "endstructureunion", kLanguage | kCloser) \
  X(EndWith, "endwith", kLanguage | kCloser)                     \
  X(Enumeration, "enumeration", kLanguage | kOpener)             \
  X(Extends, "extends", kLanguage)                               \
  X(Fixed, "fixed", kOop)                                        \
  X(Flex, "flex", kOop)                                          \
  X(For, "for", kLanguage | kOpener)                             \
  X(ForEach, "foreach", kLanguage | kOpener)                     \
  X(Force, "force", kOop)                                        \
  X(ForEver, "forever", kLanguage)                               \
  X(Global, "global", kLanguage)                                 \
  X(Gosub, "gosub", kLanguage)                                   \
  X(Goto, "goto", kLanguage)                                     \
  X(If, "if", kLanguage | kOpener)                               \
  X(Import, "import", kLanguage | kOpener)                       \
  X(ImportC, "importc", kLanguage | kOpener)                     \
  X(IncludeBinary, "includebinary", kLanguage)                   \
  X(IncludeFile, "includefile", kLanguage)                       \
  X(IncludePath, "includepath", kLanguage)                       \
  X(Interface, "interface", kLanguage | kOpener)                 \
  X(Macro, "macro", kLanguage | kOpener)                         \
  X(Module, "module", 0)                                         \
  X(NewList, "newlist", kLanguage)                               \
  X(NewObject, "newobject", kOop)                                \
  X(Next, "next", kLanguage | kCloser)                           \
  X(Not, "not", kLanguage)                                       \
  X(OffsetOf, "offsetof", kLanguage)                             \
  X(Or, "or", kLanguage)                                         \
  X(Procedure, "procedure", kLanguage | kOpener | kOop)          \
  X(ProcedureC, "procedurec", kLanguage | kOpener)               \
  X(ProcedureCDll, "procedurecdll", kLanguage | kOpener)         \
  X(ProcedureDll, "proceduredll", kLanguage | kOpener)           \
  X(ProcedureReturn, "procedurereturn", kLanguage)               \
  X(Prototype, "prototype", kLanguage)                           \
  X(PrototypeC, "prototypec", kLanguage)                         \
  X(Read, "read", kLanguage)                                     \
  X(ReDim, "redim", kLanguage)                                   \
  X(Repeat, "repeat", kLanguage | kOpener)                       \
  X(Restore, "restore", kLanguage)                               \
  X(Return, "return", kLanguage)                                 \
  X(Select, "select", kLanguage | kOpener)                       \
  X(Shared, "shared", kLanguage)                                 \
  X(SizeOf, "sizeof", kLanguage)                                 \
  X(Static, "static", kLanguage)                                 \
  X(Step, "step", kLanguage)                                     \
  X(Structure, "structure", kLanguage | kOpener)                 \
  X(StructureUnion, "structureunion", kLanguage | kOpener)       \
  X(Swap, "swap", kLanguage)                                     \
  X(This, "this", kOop)                                          \
  X(To, "to", kLanguage)                                         \
  X(Until, "until", kLanguage | kCloser)                         \
  X(Wend, "wend", kLanguage | kCloser)                           \
  X(While, "while", kLanguage | kOpener)                         \
  X(With, "with", kLanguage | kOpener)                           \
  X(XIncludeFile, "xincludefile", kLanguage)                     \
  X(Xor, "xor", kLanguage)

// The sets a keyword belongs to.
enum WordSet : std::uint8_t {
  kLanguage = 1U << 0U,  // a keyword of the language
  kOpener = 1U << 1U,    // opens a block for the indentation
  kCloser = 1U << 2U,    // closes a block for the indentation
  kOop = 1U << 3U,       // a word of the class extension, which may not be used as a name
};

enum class Word : std::uint8_t {
  None,            // a text that is no name
  Name,            // any other name, or the empty text of a token that a step emptied
  ConstantName,    // a name with "#" in front
  Arrow,           // the operator "->"
  StarThis,        // the pointer name "*this"
  StarThisPath,    // "*this\": the current object's structure, as the steps write it
  StarThisMPath,   // "*thisM\": the current object's interface, as the steps write it
  FreeMemoryCall,  // "FreeMemory(", which the writer binds to what follows
  ModuleOperator,  // the operator "::", which binds to both sides (`M::Proc()`)
  Foreign,         // a text outside ASCII that is no other word (a name or not)
  Marked,          // a text that carries marks (TextMark), kept by the stream beside the token
#define TESSALIN_WORD_ENUM(name, text, sets) name,
  TESSALIN_KEYWORDS(TESSALIN_WORD_ENUM)
#undef TESSALIN_WORD_ENUM
};

// Marks of texts that the writer treats specially. The steps set them on the texts they
// generate; a source text that contains one of the texts below carries the mark as well, since
// that is how the writer has always read such texts.
enum TextMark : std::uint8_t {
  kClosesBlock = 1U << 0U,      // contains "EndStructure : ": the line closes a block
  kMethodParen = 1U << 1U,      // contains "(*this.s": a method header's parenthesis
  kHeaderEnd = 1U << 2U,        // contains ") : *thisM."
  kBaseConstructor = 1U << 3U,  // contains "*this\base() : " in any letter case
};

// The marks that a text carries by what it contains (for a text that a step did not mark).
std::uint8_t MarksOf(std::string_view text);

// The word of a text, whatever token it is: `Marked` for a text that carries marks.
Word WordOf(std::string_view text);

// The same for a token just cut by the token rules, knowing its kind: the lexer's quicker ways to
// the same answer. A name of the token rules is ASCII, and nearly every one is no keyword: most
// are turned away by their length and first and last letters before the table is asked. Inline:
// the lexer asks for every name.
namespace detail {
struct NameFilter {
  // A bit for every length that a keyword with these first and last letters (without case) has.
  std::uint32_t lengths[32][32] = {};
  static constexpr std::size_t kLongest = 31;
  static constexpr std::size_t Row(char c) { return static_cast<unsigned char>(c) & 31U; }
  constexpr bool MayBeKeyword(std::string_view text) const {
    return text.size() <= kLongest &&
           ((lengths[Row(text.front())][Row(text.back())] >> text.size()) & 1U) != 0;
  }
};
extern const NameFilter kNameFilter;
Word FindKeyword(std::string_view text);
}  // namespace detail

inline Word WordOfName(std::string_view text) {  // a name (TokenKind::Identifier)
  switch (text[0]) {
    case '#':
      return Word::ConstantName;
    case '*':
      return text.size() == 5 && WordOf(text) == Word::StarThis ? Word::StarThis : Word::Name;
    default:
      return detail::kNameFilter.MayBeKeyword(text) ? detail::FindKeyword(text) : Word::Name;
  }
}
// A token of any kind.
Word WordOfToken(std::string_view text, TokenKind kind);

// The sets of a word; 0 for every word that is no keyword. Inline: the writer asks it for every
// token.
namespace detail {
struct WordSets {
  std::uint8_t sets[256] = {};
  constexpr WordSets() {
#define TESSALIN_WORD_SETS(name, text, wordSets) \
  sets[static_cast<std::uint8_t>(Word::name)] = static_cast<std::uint8_t>(wordSets);
    TESSALIN_KEYWORDS(TESSALIN_WORD_SETS)
#undef TESSALIN_WORD_SETS
  }
};
inline constexpr WordSets kWordSets;
}  // namespace detail
inline std::uint8_t SetsOf(Word word) {
  return detail::kWordSets.sets[static_cast<std::uint8_t>(word)];
}
// The keywords follow every other word.
constexpr bool IsKeyword(Word word) {
  return word > Word::Marked;
}

// The words that open, turn or close a CompilerIf or CompilerSelect block.
constexpr bool IsCompilerBlockWord(Word word) {
  switch (word) {
    case Word::CompilerIf:
    case Word::CompilerElseIf:
    case Word::CompilerElse:
    case Word::CompilerEndIf:
    case Word::CompilerSelect:
    case Word::CompilerCase:
    case Word::CompilerDefault:
    case Word::CompilerEndSelect:
      return true;
    default:
      return false;
  }
}

// Membership of a whole text, lower-cased, in the keyword sets.
inline bool IsLanguageKeyword(std::string_view text) {
  return (SetsOf(WordOf(text)) & kLanguage) != 0;
}
inline bool IsBlockOpener(std::string_view text) {
  return (SetsOf(WordOf(text)) & kOpener) != 0;
}
inline bool IsBlockCloser(std::string_view text) {
  return (SetsOf(WordOf(text)) & kCloser) != 0;
}
inline bool IsOopKeyword(std::string_view text) {
  return (SetsOf(WordOf(text)) & kOop) != 0;
}

}  // namespace tessalin
