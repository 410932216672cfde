/*
 * Checks how a piece of source text is classified: which keyword sets it belongs to, which Word it
 * stands for and which marks it carries. Four hand-written tables of lower-case words serve as the
 * reference, and the first test merges them with near misses to compare the set predicates with
 * the tables in three spellings. The later tests use rows of literal texts, among them mixed case,
 * stray blanks and non-ASCII bytes. WordOf, which gets the text alone, is in turn the yardstick
 * for WordOfName and WordOfToken. The tests share only the constant tables, so their order does
 * not matter.
 */
#include "lexer/words.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace tessalin {
namespace {

// Entries must be in lower case, because the first test derives the other spellings from them and
// looks the lower-case form up again. Membership here is independent of the other tables:
// compilerelseif opens and closes blocks without being listed here, and endclass is listed while
// class is found in kOop alone.
const std::set<std::string> kLanguage = {"and",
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

// The last six entries stand in the middle of a block: they end one branch and begin the next, so
// they are repeated in kClosers. compilercase and compilerdefault look alike but are openers only.
const std::set<std::string> kOpeners = {"compilercase",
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

// Holds the words that end a block plus the six branch words shared with kOpeners. A word added to
// one table for such a double role has to be added to the other as well, and the sizes asserted
// below change with it.
const std::set<std::string> kClosers = {"compilerendif",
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

// Overlaps the other tables on purpose of the check: procedure is also a language word and an
// opener, endprocedure a language word and a closer, endclass a language word. Entries carry no
// prefix, so "*this" is not covered by this.
const std::set<std::string> kOop = {"newobject", "deleteobject", "procedure", "endprocedure",
                                    "flex",      "base",         "force",     "abstract",
                                    "fixed",     "class",        "endclass",  "this"};

// Works on its own copy, so the table entry passed in keeps its lower case. The range test limits
// the change to ASCII letters whatever the locale: digits and the bytes of multi-byte characters
// pass through, and "forever2" becomes "FOREVER2".
std::string Upper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

// Raises the first letter only: "endif" gives "Endif", not "EndIf". Spellings with capitals inside
// the word are covered by the literal rows of the next test. The check for an empty text comes
// first so that no character is read from one.
std::string Capitalised(std::string text) {
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') {
    text[0] = static_cast<char>(text[0] - 'a' + 'A');
  }
  return text;
}

// Tests both directions: a listed word must be recognised, and a word from another table or from
// the near misses must be refused. For "procedure" the expected answers are true, true, false,
// true in the order language, opener, closer, OOP.
TEST(Keywords, SetsHoldExactlyTheirWordsInAnyLetterCase) {
  // A std::set drops duplicates silently, so a word typed twice or left out of a table shows up
  // only in its size. ASSERT stops the test here, before the loops would compare against a wrong
  // reference.
  ASSERT_EQ(kLanguage.size(), 91U);
  ASSERT_EQ(kOpeners.size(), 29U);
  ASSERT_EQ(kClosers.size(), 22U);
  ASSERT_EQ(kOop.size(), 12U);
  std::set<std::string> all;
  // The loop runs over pointers, so the sets are not copied. The union lets a word of one table be
  // tried on the other three predicates too.
  for (const auto* set : {&kLanguage, &kOpeners, &kClosers, &kOop})
    all.insert(set->begin(), set->end());
  // Words of no set, close to those of the sets.
  for (const char* other : {"forever2", "endclas", "classes", "thiss", "ifs", "compilerelsif",
                            "endselec", "new", "newmap", "array", "list", "map", "protected"}) {
    // These must be refused by all four predicates. "endclas" and "endselec" lack the last letter,
    // "forever2" and "thiss" have one character too many, and "compilerelsif" lacks one inside, so
    // a match on a prefix or on most letters would fail here.
    all.insert(other);
  }
  // Expectations are looked up with word, the lower-case form, and not with spelling: the tables
  // hold no capitals, so count("ENDIF") would be 0 and the check would demand the wrong answer.
  for (const std::string& word : all) {
    for (const std::string& spelling : {word, Upper(word), Capitalised(word)}) {
      EXPECT_EQ(IsLanguageKeyword(spelling), kLanguage.count(word) == 1) << spelling;
      EXPECT_EQ(IsBlockOpener(spelling), kOpeners.count(word) == 1) << spelling;
      EXPECT_EQ(IsBlockCloser(spelling), kClosers.count(word) == 1) << spelling;
      EXPECT_EQ(IsOopKeyword(spelling), kOop.count(word) == 1) << spelling;
    }
  }
}

// Complements the loop above with expectations written out by hand, so a mistake made in both a
// table and the predicates can still be noticed for the words that differ between the sets.
TEST(Keywords, DifferencesBetweenTheSets) {
  // The four flags stand in the order in which the loop checks them; the rows are filled by
  // position, so reordering the members changes the meaning of the whole table.
  struct Case {
    const char* text;
    bool language, opener, closer, oop;
  };
  // The text has to match as a whole. "EndIf " with a blank behind it, "EndIf:" with a colon, "
  // If" and "End Select" are in no set, nor is "*this", though "This" is an OOP keyword. The row
  // before the end begins with a dotless i, which must not be folded to the ASCII letter of "if".
  const std::vector<Case> cases = {
      {"Else", true, true, true, false},          {"ElseIf", true, true, true, false},
      {"Default", true, true, true, false},       {"Case", true, true, true, false},
      {"CompilerElse", true, true, true, false},  {"CompilerElseIf", false, true, true, false},
      {"CompilerCase", true, true, false, false}, {"CompilerDefault", true, true, false, false},
      {"ForEver", true, false, false, false},     {"Class", false, false, false, true},
      {"EndClass", true, false, false, true},     {"Extends", true, false, false, false},
      {"Procedure", true, true, false, true},     {"EndProcedure", true, false, true, true},
      {"This", false, false, false, true},        {"BASE", false, false, false, true},
      {"NewObject", false, false, false, true},   {"*this", false, false, false, false},
      {"ENDSELECT", true, false, true, false},    {"endselect", true, false, true, false},
      {"End Select", false, false, false, false}, {"EndIf ", false, false, false, false},
      {"EndIf:", false, false, false, false},     {" If", false, false, false, false},
      {"", false, false, false, false},           {"i", false, false, false, false},
      {"ıf", false, false, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsLanguageKeyword(c.text), c.language) << c.text;
    EXPECT_EQ(IsBlockOpener(c.text), c.opener) << c.text;
    EXPECT_EQ(IsBlockCloser(c.text), c.closer) << c.text;
    EXPECT_EQ(IsOopKeyword(c.text), c.oop) << c.text;
  }
}

// WordOf gives one value per text, while the predicates above may answer yes several times for the
// same text. A keyword yields its own Word in any letter case; other texts fall into general
// groups such as Name, None or Foreign.
TEST(Words, AWordIsDecidedByItsTextInAnyLetterCase) {
  struct Case {
    const char* text;
    Word word;
  };
  // Small differences decide the result. "#" alone is None, but "#Name" and even "#  x" with
  // blanks are ConstantName. "*This" is StarThis, whereas the blank in "* this" makes it a Name,
  // and a trailing backslash turns "*this" into StarThisPath. One non-ASCII character is enough
  // for Foreign, as in the second such row. The quoted "s" is None, yet a quoted text holding
  // "EndStructure : " is Marked. The empty text counts as Name.
  const std::vector<Case> cases = {
      {"Select", Word::Select},
      {"CASE", Word::Case},
      {"endselect", Word::EndSelect},
      {"Macro", Word::Macro},
      {"EndMacro", Word::EndMacro},
      {"CompilerSelect", Word::CompilerSelect},
      {"Defined", Word::Defined},
      {"XIncludeFile", Word::XIncludeFile},
      {"EndSelec", Word::Name},
      {"Macros", Word::Name},
      {"selectx", Word::Name},
      {"p-ascii", Word::Name},
      {"*p", Word::Name},
      {"_", Word::Name},
      {"#", Word::None},
      {"*", Word::None},
      {"=", Word::None},
      {"\"s\"", Word::None},
      {"\xC3\xA9", Word::Foreign},
      {"caf\xC3\xA9", Word::Foreign},
      {"#Name", Word::ConstantName},
      {"#  x", Word::ConstantName},
      {"->", Word::Arrow},
      {"*This", Word::StarThis},
      {"* this", Word::Name},
      {"*thisM", Word::Name},
      {"*this\\", Word::StarThisPath},
      {"*thisM\\", Word::StarThisMPath},
      {"\"EndStructure : \"", Word::Marked},
      {"", Word::Name},
  };
  for (const Case& c : cases) EXPECT_EQ(WordOf(c.text), c.word) << c.text;
  // A word names no set it is not in.
  EXPECT_TRUE(IsBlockOpener("Select"));
  EXPECT_FALSE(IsBlockCloser("Select"));
  EXPECT_TRUE(IsBlockCloser("EndMacro"));
  EXPECT_FALSE(IsOopKeyword("Macro"));
  // Having a Word of its own does not put a text into a set: Defined and Arrow are recognised
  // above but belong to none of the four, which SetsOf reports as 0.
  EXPECT_EQ(SetsOf(Word::Defined), 0);
  EXPECT_EQ(SetsOf(Word::Arrow), 0);
}

// Marks tell that a text contains certain fragments, wherever they stand in it. They are bits, so
// one text can carry several.
TEST(Words, MarksOfTexts) {
  struct Case {
    const char* text;
    std::uint8_t marks;
  };
  // The fragment must be complete: "(*this.s" sets kMethodParen, but "(*this." without the s gives
  // 0, and so does "(*This.s" with a capital. For kHeaderEnd, "Protected" between the colon and
  // *thisM is enough to prevent the mark. The quoted row holds two fragments and expects both bits
  // joined.
  const std::vector<Case> cases = {
      {"EndStructure : Declare X()", kClosesBlock},
      {"endstructure : ", 0},  // letter case exact
      {"(*this.sPoint,", kMethodParen},
      {"(*This.sPoint", 0},
      {"dy.l) : *thisM.Point = *this", kHeaderEnd},
      {") : Protected *thisM.Point = *this", 0},
      {"x = *THIS\\Base() : y", kBaseConstructor},  // any letter case
      {"\"EndStructure : (*this.s\"", kClosesBlock | kMethodParen},
      {"(*this.", 0},
      {"", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MarksOf(c.text), c.marks) << c.text;
    // Ties the two functions together: a text is Marked exactly when it has at least one mark. The
    // marks therefore take precedence over the group the text would otherwise fall into, and a new
    // mark must be known to both functions.
    EXPECT_EQ(WordOf(c.text) == Word::Marked, c.marks != 0) << c.text;
  }
}

// The lexer's quicker ways to a word give what the text alone gives.
TEST(Words, TheLexersWaysAgreeWithTheText) {
  // Names with a leading # or * are passed as identifiers as well, so the quick way has to tell
  // constants, *this and plain names apart just as WordOf does.
  for (const char* name : {"If", "ENDIF", "#C", "*this", "*p", "Defined", "x", "p-ascii", "_"}) {
    EXPECT_EQ(WordOfName(name), WordOf(name)) << name;
    EXPECT_EQ(WordOfToken(name, TokenKind::Identifier), WordOf(name)) << name;
  }
  // The last text is a non-ASCII character handed over as an operator; the kind must not hide that
  // WordOf calls it Foreign.
  for (const char* op : {"->", "=", "<>", "\xC3\xA9"}) {
    EXPECT_EQ(WordOfToken(op, TokenKind::Operator), WordOf(op)) << op;
  }
  EXPECT_EQ(WordOfToken("\n", TokenKind::LineEnd), WordOf("\n"));
  // The kind alone does not settle the word here. The comment contains "EndStructure : " and the
  // quoted character text, of kind Number, contains "(*this.s", so a shortcut that skipped the
  // search for marks in these kinds would disagree with WordOf.
  const std::pair<const char*, TokenKind> others[] = {
      {"\"s\"", TokenKind::String},      {"; EndStructure : x", TokenKind::Comment},
      {"'(*this.s'", TokenKind::Number}, {"! nop", TokenKind::AsmLine},
      {"1.5e3", TokenKind::Number},
  };
  for (const auto& [text, kind] : others) EXPECT_EQ(WordOfToken(text, kind), WordOf(text)) << text;
}

}  // namespace
}  // namespace tessalin
