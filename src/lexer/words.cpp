#include "lexer/words.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "support/text.h"

namespace tessalin {
namespace {

struct Entry {
  std::string_view text;
  Word word;
  std::uint8_t sets;
};

constexpr Entry kKeywords[] = {
#define TESSALIN_WORD_ENTRY(name, text, sets) {text, Word::name, static_cast<std::uint8_t>(sets)},
    TESSALIN_KEYWORDS(TESSALIN_WORD_ENTRY)
#undef TESSALIN_WORD_ENTRY
};

constexpr std::size_t kWordCount = static_cast<std::size_t>(Word::Xor) + 1;
static_assert(kWordCount <= 128, "the words fit in a byte, with room to spare");

constexpr std::size_t kMaxLength = 17;  // "compilerendselect", "endstructureunion"
constexpr std::size_t kSlots = 512;     // power of two, well above the ~100 words

// A cheap hash of a word of 2..17 letters from its length and three of its letters, taken
// lower-cased: a name is hashed before it is known to be made of letters at all. It spreads the
// words well enough; collisions are probed past.
constexpr std::size_t HashWord(const char* word, std::size_t length) {
  auto lower = [](char c) {
    return static_cast<std::size_t>(static_cast<unsigned char>(c | 0x20));
  };
  return (lower(word[0]) * 7U + lower(word[length - 1]) * 31U + lower(word[length / 2]) * 131U +
          length * 17U) &
         (kSlots - 1);
}

// An open-addressing table of the keywords, built at compile time.
class KeywordTable {
 public:
  constexpr KeywordTable() {
    for (const Entry& entry : kKeywords) {
      std::size_t slot = HashWord(entry.text.data(), entry.text.size());
      while (slots_[slot].length != 0) slot = (slot + 1) & (kSlots - 1);
      Slot& free = slots_[slot];
      for (std::size_t i = 0; i < entry.text.size(); ++i) free.text[i] = entry.text[i];
      free.length = entry.text.size();
      free.word = entry.word;
    }
  }

  // The keyword `text` is, or Name.
  Word Find(std::string_view text) const {
    const std::size_t length = text.size();
    if (length < 2 || length > kMaxLength) return Word::Name;
    for (std::size_t slot = HashWord(text.data(), length);; slot = (slot + 1) & (kSlots - 1)) {
      const Slot& entry = slots_[slot];
      if (entry.length == 0) return Word::Name;
      if (entry.length == length && SameWithoutCase(entry.text.data(), text.data(), length)) {
        return entry.word;
      }
    }
  }

 private:
  struct Slot {
    std::array<char, kMaxLength> text{};
    std::size_t length = 0;
    Word word = Word::None;
  };
  // `word` is lower-case letters: OR-ing 0x20 into a byte gives one of them only for the same
  // letter in either case. The word is compared in pieces of eight, four or two bytes that
  // together cover it, the last piece overlapping the one before.
  template <typename Piece>
  static bool SamePiece(const char* word, const char* text) {
    Piece a;
    Piece b;
    std::memcpy(&a, word, sizeof a);
    std::memcpy(&b, text, sizeof b);
    constexpr auto kCaseBits = static_cast<Piece>(0x2020202020202020ULL);
    return a == static_cast<Piece>(b | kCaseBits);
  }
  static bool SameWithoutCase(const char* word, const char* text, std::size_t length) {
    if (length >= 8) {
      std::size_t i = 0;
      for (; i + 8 < length; i += 8) {
        if (!SamePiece<std::uint64_t>(word + i, text + i)) return false;
      }
      return SamePiece<std::uint64_t>(word + length - 8, text + length - 8);
    }
    if (length >= 4) {
      return SamePiece<std::uint32_t>(word, text) &&
             SamePiece<std::uint32_t>(word + length - 4, text + length - 4);
    }
    return SamePiece<std::uint16_t>(word, text) &&
           SamePiece<std::uint16_t>(word + length - 2, text + length - 2);
  }

  std::array<Slot, kSlots> slots_{};
};

constexpr KeywordTable kKeywordTable;

constexpr detail::NameFilter MakeNameFilter() {
  detail::NameFilter filter;
  for (const Entry& entry : kKeywords) {
    filter.lengths[detail::NameFilter::Row(entry.text.front())]
                  [detail::NameFilter::Row(entry.text.back())] |= std::uint32_t{1}
                                                                  << entry.text.size();
  }
  return filter;
}

}  // namespace

constinit const detail::NameFilter detail::kNameFilter = MakeNameFilter();

Word detail::FindKeyword(std::string_view text) {
  return kKeywordTable.Find(text);
}

std::uint8_t MarksOf(std::string_view text) {
  // The shortest of the texts is "(*this.s". All but one have their "*" at a fixed place: each
  // "*" of the text is looked at once.
  if (text.size() < 8) return 0;
  std::uint8_t marks = 0;
  for (std::size_t star = text.find('*'); star != std::string_view::npos;
       star = text.find('*', star + 1)) {
    if (star >= 1 && text.compare(star - 1, 8, "(*this.s") == 0) marks |= kMethodParen;
    if (star >= 4 && text.compare(star - 4, 11, ") : *thisM.") == 0) marks |= kHeaderEnd;
    if (text.size() - star >= 15 && EqualsLower(text.substr(star, 15), "*this\\base() : ")) {
      marks |= kBaseConstructor;
    }
  }
  if (text.size() >= 15 && Contains(text, "EndStructure : ")) marks |= kClosesBlock;
  return marks;
}

Word WordOfToken(std::string_view text, TokenKind kind) {
  switch (kind) {
    case TokenKind::Identifier:
      return WordOfName(text);
    case TokenKind::Operator:
      // "->", "::", a character outside ASCII, or no word.
      if (static_cast<unsigned char>(text[0]) >= 0x80) return Word::Foreign;
      if (text == "->") return Word::Arrow;
      return text == "::" ? Word::ModuleOperator : Word::None;
    case TokenKind::LineEnd:
      return Word::None;
    default:
      // A string, comment, number or assembly line: only a longer one can carry marks.
      return MarksOf(text) != 0 ? Word::Marked : Word::None;
  }
}

Word WordOf(std::string_view text) {
  // The steps rewrite many texts: the usual ones are told by their first character.
  if (text.empty()) return Word::Name;
  if (text.size() >= 8 && MarksOf(text) != 0) return Word::Marked;
  const char first = text[0];
  switch (first) {
    case '-':
      return text == "->" ? Word::Arrow : Word::None;
    case ':':
      return text == "::" ? Word::ModuleOperator : Word::None;
    case '*':
      if (EqualsLower(text, "*this")) return Word::StarThis;
      if (EqualsLower(text, "*this\\")) return Word::StarThisPath;
      if (text == "*thisM\\") return Word::StarThisMPath;
      break;
    case 'F':
      if (text == "FreeMemory(") return Word::FreeMemoryCall;
      break;
    default:
      break;
  }
  // A name starts with a letter or "_", or with "#" or "*" and more ("p-" starts with a letter);
  // a character outside ASCII is a token of its own. A text that starts otherwise is no name.
  const bool letter = (first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z');
  const bool name = letter || first == '_' || ((first == '#' || first == '*') && text.size() > 1);
  if (static_cast<unsigned char>(first) >= 0x80 || (name && !IsAscii(text))) return Word::Foreign;
  if (!name) return Word::None;
  if (first == '#') return Word::ConstantName;
  if (first == '*') return Word::Name;
  return WordOfName(text);
}

}  // namespace tessalin
