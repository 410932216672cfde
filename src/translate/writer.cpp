#include "translate/writer.h"

#include <algorithm>
#include <cstring>

#include "lexer/keywords.h"
#include "lexer/text.h"

namespace tessalin {
namespace {

constexpr std::string_view kConstructorsHeader =
    "; ------------------------------- OOP Constructors, etc. "
    "-------------------------------\r\n\r\n";

// Texts written without a space after them (spacing rule 2).
bool IsGlueText(std::string_view text) {
  switch (text.size()) {
    case 1: {
      const char c = text[0];
      return c == '@' || c == '.' || c == '\\' || c == '(' || c == '[' || c == '{';
    }
    case 6:
      return text == "*this\\";
    case 7:
      return text == "*thisM\\";
    case 11:
      return text == "FreeMemory(";
    default:
      return false;
  }
}

// Texts that take no space before them (spacing rule 5).
bool IsTightNext(std::string_view next) {
  if (next.size() == 1) {
    const char c = next[0];
    return c == ',' || c == '.' || c == ')' || c == '[' || c == ']' || c == '{' || c == '}';
  }
  return next == "])" || next == "))";
}

std::string_view TrimSpaces(std::string_view text) {
  const std::size_t begin = text.find_first_not_of(' ');
  if (begin == std::string_view::npos) return {};
  const std::size_t end = text.find_last_not_of(' ');
  return text.substr(begin, end - begin + 1);
}

void AppendIndent(std::string& out, int level) {
  if (level > 0) out.append(static_cast<std::size_t>(level) * 2, ' ');
}

// Appends the token at `p` to the line by the spacing rules; the first rule that applies decides.
// The searches for generated header texts run only on texts long enough to hold them.
// `sets` are the keyword sets of `text`; `next` and `nextKind` are the text and kind of the
// token at p + 1.
void AppendSpaced(std::string& line, const TokenStream& tokens, std::int64_t p,
                  std::string_view text, std::uint8_t sets, std::string_view next,
                  TokenKind nextKind) {
  if ((next.empty() && tokens.TextOf(p + 2).empty() &&
       Contains(tokens.TextOf(p + 3), "(*this.s")) ||
      (next.size() >= 11 && Contains(next, ") : *thisM."))) {
    line.append(TrimSpaces(text));
    return;
  }
  if (IsGlueText(text)) {
    line.append(text);
    return;
  }
  if (text == "#") {
    line.append(text);
    if (IsLanguageKeyword(next)) line.push_back(' ');
    return;
  }
  if (next == "#" || next == "\\" || next == "(") {
    line.append(text);
    if ((sets & kLanguageKeyword) != 0) line.push_back(' ');
    return;
  }
  if (IsTightNext(next) || nextKind == TokenKind::LineEnd) {
    line.append(text);
    return;
  }
  line.append(text);
  line.push_back(' ');
}

}  // namespace

std::string IndentText(int level) {
  std::string out;
  AppendIndent(out, level);
  return out;
}

bool NeedsUtf8Mark(std::string_view output) {
  // Eight bytes at a time: one high bit anywhere is enough.
  std::uint64_t high = 0;
  std::size_t i = 0;
  for (; i + 8 <= output.size(); i += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, output.data() + i, 8);
    high |= word;
  }
  for (; i < output.size(); ++i) high |= static_cast<unsigned char>(output[i]);
  return (high & 0x8080808080808080ULL) != 0;
}

namespace {

// Writes the output into `out`.
void WriteLines(const TokenStream& tokens, std::string_view constructorCode, std::string& out) {
  std::string line;

  int indentLevel = 0;
  bool openerSeen = false;
  bool closerSeen = false;
  bool selectPending = false;
  bool endSelectSeen = false;
  bool endMacroSeen = false;
  int macroLevel = 0;

  const std::int64_t count = tokens.Count();
  std::int64_t p = 0;
  // The token at p, and the one after it, which the spacing rules and the trailer test read; it
  // becomes the current token of the next round.
  TokenStream::Reader reader(tokens);
  std::string_view text;
  TokenKind kind = reader.Next(text);
  while (p <= count) {
    std::string_view next;
    const TokenKind nextKind = reader.Next(next);  // the token at p + 1
    if (kind == TokenKind::AsmLine) {
      AppendIndent(out, indentLevel);
      out.append(text);
      ++p;
      text = next;
      kind = nextKind;
      continue;
    }
    // Every word tested by name below is a keyword, so a text outside the keyword sets needs
    // no more than the one lookup (and the search for a generated structure end).
    const bool mayBeKeyword = text.size() >= 2 && ((text[0] >= 'a' && text[0] <= 'z') ||
                                                   (text[0] >= 'A' && text[0] <= 'Z'));
    const std::uint8_t sets = mayBeKeyword ? KeywordSets(text) : 0;
    const KeywordWord word = KeywordWordOf(sets);
    if ((sets & kBlockOpener) != 0) {
      openerSeen = true;
      if (word == KeywordWord::Select) selectPending = true;
    }
    if ((sets & kBlockCloser) != 0 || (text.size() >= 15 && Contains(text, "EndStructure : "))) {
      if (word == KeywordWord::Case && selectPending) {
        closerSeen = false;  // the first Case after a Select stays at the Select's level + 1
        selectPending = false;
      } else if (word == KeywordWord::EndSelect) {
        closerSeen = true;
        endSelectSeen = true;
      } else {
        closerSeen = true;
      }
    }
    if (word == KeywordWord::EndMacro) {
      endMacroSeen = true;
    } else if (word == KeywordWord::Macro) {
      macroLevel = indentLevel;
    }

    if (kind == TokenKind::LineEnd || p == count) {
      if (closerSeen) {
        --indentLevel;
        if (endSelectSeen) {
          --indentLevel;
          endSelectSeen = false;
        }
      }
      if (endMacroSeen) {
        endMacroSeen = false;
        indentLevel = macroLevel;
      }
      AppendIndent(out, indentLevel);
      out.append(line);
      out.append("\r\n");
      if (openerSeen) ++indentLevel;
      line.clear();
      openerSeen = false;
      closerSeen = false;
    } else if (!text.empty()) {
      AppendSpaced(line, tokens, p, text, sets, next, nextKind);
    }

    if (p >= count) break;
    ++p;
    text = next;
    kind = nextKind;
    if (kind == TokenKind::Comment) {
      if (StartsWith(text, "; jaPBe Version") || StartsWith(text, "; IDE Options")) break;
    }
  }

  if (!constructorCode.empty()) {
    out.append(kConstructorsHeader);
    out.append(constructorCode);
  }
}

}  // namespace

std::string WriteOutput(const TokenStream& tokens, std::string_view constructorCode,
                        const TokenStream::LargeBufferAdvice& advice) {
  std::string out;
  const std::size_t capacity =
      tokens.SourceSize() + tokens.SourceSize() / 4 + constructorCode.size() + 128;
  out.reserve(capacity);
  if (advice) advice(out.data(), capacity);
  WriteLines(tokens, constructorCode, out);
  return out;
}

}  // namespace tessalin
