#include "translate/writer.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "lexer/words.h"
#include "support/large_buffer.h"
#include "support/text.h"

namespace tessalin {
namespace {

constexpr std::string_view kConstructorsHeader =
    "; ------------------------------- OOP Constructors, etc. "
    "-------------------------------\r\n\r\n";

// The one-character texts that the spacing rules name, by table: the writer asks for nearly
// every token.
struct SpacingClasses {
  bool glue[256] = {};   // written without a space after them (rule 2)
  bool tight[256] = {};  // take no space before them (rule 5)
  constexpr SpacingClasses() {
    for (const char c : std::string_view("@.\\([{")) glue[static_cast<unsigned char>(c)] = true;
    for (const char c : std::string_view(",.)[]{}")) tight[static_cast<unsigned char>(c)] = true;
  }
};
constexpr SpacingClasses kSpacing;

// Texts written without a space after them (spacing rule 2): the object paths that the method
// steps write, a call opened, and punctuation that binds to what follows.
bool IsGlue(std::string_view text, Word word) {
  // "*this\", "*thisM\", "FreeMemory(" and the module operator "::" (`M::Proc()`): one range of
  // words.
  if (word >= Word::StarThisPath && word <= Word::ModuleOperator) return true;
  return text.size() == 1 && kSpacing.glue[static_cast<unsigned char>(text[0])];
}

// Texts that take no space before them (spacing rule 5), after `text`. A separator keeps its
// blank before the module operator: ":::" would read back as "::" and ":".
bool IsTightNext(std::string_view next, std::string_view text) {
  if (next.size() == 1) return kSpacing.tight[static_cast<unsigned char>(next[0])];
  return next == "])" || next == "))" || (next == "::" && text != ":");
}

std::string_view TrimSpaces(std::string_view text) {
  const std::size_t begin = text.find_first_not_of(' ');
  if (begin == std::string_view::npos) return {};
  const std::size_t end = text.find_last_not_of(' ');
  return text.substr(begin, end - begin + 1);
}

constexpr std::size_t IndentWidth(int level) {
  return level > 0 ? static_cast<std::size_t>(level) * 2 : 0;
}

// Builds the output in buffers that are not cleared before they are written: one as large as
// the output is likely to be, or, for a stream that hands on the memory behind the writer, a
// first one of at most a large page, then the source handed on, then the stream's spare pages,
// and new buffers only when none of those is left. A line's text is written straight after
// the indentation of the level it starts at; the rare line that closes a block or a macro is
// moved once its level is known. A line never spans two buffers: a line that does not fit
// moves to the next buffer whole. Every write keeps `kSlack` bytes of room after it, so that a
// short text or a run of spaces is copied in one piece of fixed size.
class OutputBuilder {
 public:
  OutputBuilder(const TokenStream& tokens, std::size_t capacity, LargePageAdvice advice,
                std::vector<OutputText::Piece>* spare, TokenStream* pool)
      : advice_(advice), spare_(spare), pool_(pool) {
    const std::string_view source = tokens.SourceText();
    sourceBegin_ = reinterpret_cast<std::uintptr_t>(source.data());
    // The texts that start this far into the source have kSlack bytes of it from their start.
    overreadSpan_ = source.size() >= kSlack ? source.size() - kSlack + 1 : 0;
    current_.buffer = ByteBuffer::AtLeast(capacity + kSlack, advice_);
    data_ = current_.buffer.data();
    capacity_ = current_.buffer.capacity();
    firstCapacity_ = capacity_;
  }

  // Begins a line at the given level.
  void StartLine(int level) {
    const std::size_t indent = IndentWidth(level);
    Reserve(indent);
    lineBegin_ = size_;
    char* const spaces = data_ + size_;
    for (std::size_t i = 0; i < indent; i += kSlack) std::memcpy(spaces + i, kSpaces, kSlack);
    size_ += indent;
    lineText_ = size_;
  }

  // Ends the line at the given level, which may differ from the one it started at.
  void EndLine(int level) {
    const std::size_t want = IndentWidth(level);
    const std::size_t have = lineText_ - lineBegin_;
    if (want != have) {
      if (want > have) Reserve(want - have);
      const std::size_t length = size_ - lineText_;
      char* const begin = data_ + lineBegin_;
      std::memmove(begin + want, begin + have, length);
      // The first `have` bytes are the spaces the line started with.
      if (want > have) std::memset(begin + have, ' ', want - have);
      size_ = lineBegin_ + want + length;
      lineText_ = lineBegin_ + want;
    }
    Reserve(2);
    std::memcpy(data_ + size_, "\r\n", 2);
    size_ += 2;
  }

  // Drops the line begun last, with its indentation.
  void DropLine() { size_ = lineBegin_; }

  // An assembly line goes out as it stands, indented, in front of the line begun, which then
  // starts again after it. The level has not changed since the line began: its indentation is
  // the one the line started with.
  void PutBeforeLine(std::string_view text) {
    Reserve(text.size() + (lineText_ - lineBegin_));
    const std::size_t indent = lineText_ - lineBegin_;
    const std::size_t length = size_ - lineText_;
    char* const content = data_ + lineText_;
    std::memmove(content + text.size() + indent, content, length);
    if (!text.empty()) std::memcpy(content, text.data(), text.size());
    std::memset(content + text.size(), ' ', indent);
    lineBegin_ = lineText_ + text.size();
    lineText_ = lineBegin_ + indent;
    size_ = lineText_ + length;
  }

  // Appends a token's text, then a space if `space`.
  void Put(std::string_view text, bool space) {
    const std::size_t length = text.size();
    Reserve(length + 1);
    char* const out = data_ + size_;
    const auto from = reinterpret_cast<std::uintptr_t>(text.data());
    if (length <= kSlack && from - sourceBegin_ < overreadSpan_) {
      std::memcpy(out, text.data(), kSlack);  // the bytes after the text are the source's own
    } else if (length != 0) {
      std::memcpy(out, text.data(), length);
    }
    out[length] = ' ';
    size_ += length + (space ? 1 : 0);
  }

  void PutPlain(std::string_view text) {
    Reserve(text.size());
    if (!text.empty()) std::memcpy(data_ + size_, text.data(), text.size());
    size_ += text.size();
  }

  OutputText Finish(std::string_view last = {}) {
    current_.size = size_;
    if (size_ != 0 || done_.empty()) done_.push_back(std::move(current_));
    return OutputText(std::move(done_), last);
  }

 private:
  static constexpr std::size_t kSlack = 16;
  static constexpr char kSpaces[kSlack + 1] = "                ";
  using Piece = OutputText::Piece;

  void Reserve(std::size_t more) {
    if (capacity_ - size_ < more + kSlack) NextBuffer(more);
  }
  // Goes on in the next buffer with the line begun, which needs `more` bytes of room after it.
  [[gnu::noinline]] void NextBuffer(std::size_t more) {
    const std::size_t carried = size_ - lineBegin_;
    const std::size_t need = carried + more + kSlack;
    Piece next;
    if (spare_ != nullptr && !spare_->empty() && need <= spare_->back().capacity()) {
      next = std::move(spare_->back());
      spare_->pop_back();
    } else if (ByteBuffer page = pool_ != nullptr && need <= kLargePageSize ? pool_->TakeRecycled()
                                                                            : ByteBuffer();
               !page.empty()) {
      // A spare page of the stream, which it does not need yet: memory in use already.
      next.buffer = std::move(page);
    } else if (pool_ != nullptr) {
      // The output outruns the memory handed on only by what it adds to the source: another
      // buffer of the first one's size. A line longer than that gets twice its length, so that
      // it is carried over a number of times that grows only with the logarithm of its length.
      next.buffer = ByteBuffer::AtLeast(std::max(firstCapacity_, 2 * need), advice_);
    } else {
      next.buffer = ByteBuffer::AtLeast(std::max(capacity_ * 2, need), advice_);
    }
    if (carried != 0) std::memcpy(next.data(), data_ + lineBegin_, carried);
    current_.size = lineBegin_;
    if (lineBegin_ != 0) done_.push_back(std::move(current_));
    current_ = std::move(next);
    data_ = current_.data();
    capacity_ = current_.capacity();
    lineText_ -= lineBegin_;
    lineBegin_ = 0;
    size_ = carried;
  }
  LargePageAdvice advice_;
  std::vector<Piece>* spare_;
  TokenStream* pool_;  // the stream whose spare pages the output may have
  std::uintptr_t sourceBegin_ = 0;
  std::uintptr_t overreadSpan_ = 0;
  std::vector<Piece> done_;  // the buffers filled, in order
  Piece current_;            // the one being filled, which owns `data_`
  char* data_ = nullptr;
  std::size_t capacity_ = 0;
  std::size_t firstCapacity_ = 0;
  std::size_t size_ = 0;
  std::size_t lineBegin_ = 0;  // where the line's indentation starts
  std::size_t lineText_ = 0;   // where its text starts
};

// A token as the writer meets it: its text, kind and word.
struct Written {
  std::string_view text;
  TokenKind kind = TokenKind::Operator;
  Word word = Word::None;
};

// Appends the token at `p` to the line by the spacing rules; the first rule that applies decides.
// `next` is the token at p + 1.
void AppendSpaced(OutputBuilder& out, const TokenStream& tokens, std::int64_t p,
                  const Written& token, const Written& next) {
  // A method header as the method step rewrites it: the class name, the two emptied tokens after
  // it and the parenthesis that takes the object.
  if ((next.text.empty() && tokens.TextOf(p + 2).empty() &&
       (tokens.MarksOf(p + 3) & kMethodParen) != 0) ||
      (next.word == Word::Marked && (tokens.MarksOf(p + 1) & kHeaderEnd) != 0)) {
    out.Put(TrimSpaces(token.text), false);
    return;
  }
  if (IsGlue(token.text, token.word)) {
    out.Put(token.text, false);
    return;
  }
  if (token.text.size() == 1 && token.text[0] == '#') {
    out.Put(token.text, (SetsOf(next.word) & kLanguage) != 0);
    return;
  }
  if (next.text.size() == 1 &&
      (next.text[0] == '#' || next.text[0] == '\\' || next.text[0] == '(')) {
    out.Put(token.text, (SetsOf(token.word) & kLanguage) != 0);
    return;
  }
  out.Put(token.text, !(IsTightNext(next.text, token.text) || next.kind == TokenKind::LineEnd));
}

// The block structure that decides each line's indentation, as the writer meets the words that
// open and close blocks.
class Indentation {
 public:
  int Level() const { return level_; }

  // A keyword, or a text that carries marks (`marks`).
  void Note(Word word, std::uint8_t marks) {
    const std::uint8_t sets = SetsOf(word);
    if ((sets & kOpener) != 0) {
      openerSeen_ = true;
      if (word == Word::Select) selectPending_ = true;
    }
    if ((sets & kCloser) != 0 || (marks & kClosesBlock) != 0) {
      if (word == Word::Case && selectPending_) {
        closerSeen_ = false;  // the first Case after a Select stays at the Select's level + 1
        selectPending_ = false;
      } else if (word == Word::EndSelect) {
        closerSeen_ = true;
        endSelectSeen_ = true;
      } else {
        closerSeen_ = true;
      }
    }
    if (word == Word::EndMacro) {
      macroLine_ |= (macroLine_ & kMacroSeen) != 0 ? kEndMacroSeen | kOneLineMacro : kEndMacroSeen;
    } else if (word == Word::Macro) {
      macroLevel_ = level_;
      macroLine_ |= kMacroSeen;
    }
  }

  // Ends a line: its own level, after the blocks it closes, is returned; the next line's level
  // also counts the blocks it opens.
  int EndLine() {
    if (closerSeen_) {
      --level_;
      if (endSelectSeen_) {
        --level_;
        endSelectSeen_ = false;
      }
    }
    if (macroLine_ != 0) EndMacroLine();
    const int lineLevel = level_;
    if (openerSeen_) ++level_;
    openerSeen_ = false;
    closerSeen_ = false;
    return lineLevel;
  }

 private:
  // What the line holds of macro definitions (bits).
  static constexpr std::uint8_t kMacroSeen = 1U << 0U;
  static constexpr std::uint8_t kEndMacroSeen = 1U << 1U;
  static constexpr std::uint8_t kOneLineMacro = 1U << 2U;  // an EndMacro after a Macro

  // The end of a line with Macro or EndMacro: the end of a definition goes back to the level of
  // its Macro. A macro defined within one line (`Macro New : NewObject : EndMacro`) opens nothing
  // that outlives the line: taken as an opener, every such macro would indent the rest of the
  // file one level deeper. Out of line: few lines hold macro words.
  [[gnu::noinline]] void EndMacroLine() {
    if ((macroLine_ & kEndMacroSeen) != 0) level_ = macroLevel_;
    if ((macroLine_ & kOneLineMacro) != 0) openerSeen_ = false;
    macroLine_ = 0;
  }

  int level_ = 0;
  int macroLevel_ = 0;
  bool openerSeen_ = false;
  bool closerSeen_ = false;
  bool selectPending_ = false;
  bool endSelectSeen_ = false;
  std::uint8_t macroLine_ = 0;
};

// Ends the line being written and begins the next. Out of line, as the line ends are fewer than
// the tokens, which the writer's loop keeps its registers for.
[[gnu::noinline]] void NextLine(OutputBuilder& out, Indentation& indentation) {
  out.EndLine(indentation.EndLine());
  out.StartLine(indentation.Level());
}

}  // namespace

// The writer's place in the stream between two rounds of writing.
struct StreamWriter::State {
  State(const TokenStream& stream, TokenStream* handOnFrom, std::size_t capacity,
        LargePageAdvice advice)
      : tokens(stream),
        handOn(handOnFrom),
        out(stream, capacity, advice, handOnFrom != nullptr ? &spare : nullptr, handOnFrom),
        reader(stream),
        handOnEvery(
            static_cast<std::int64_t>(std::max<std::size_t>(stream.Pieces().handOnTokens, 1))),
        handOnAt(handOnEvery) {
    out.StartLine(indentation.Level());
  }

  // Takes the memory of the tokens before `at`, read for the last time. Out of line: it is
  // rare, and the writer's loop keeps its registers.
  [[gnu::noinline]] void HandOn(std::int64_t at) {
    // The output goes on into the source behind, which holds nothing any more. The pages of
    // the tokens stay with the stream, for the tokens to come or for the output, whichever
    // needs memory first.
    if (const std::span<char> source = handOn->SpendBefore(at); !source.empty()) {
      spare.push_back(OutputText::Piece{{}, source, 0});
    }
  }

  // Writes the tokens before `end`, which no step changes any more, nor the three after each:
  // the spacing rules look that far ahead. With `handOn` (the same stream), the source behind
  // goes on into the output's spare buffers at a line end every `handOnEvery` tokens.
  void WriteBefore(std::int64_t end);

  const TokenStream& tokens;
  TokenStream* handOn;
  std::vector<OutputText::Piece> spare;
  OutputBuilder out;
  Indentation indentation;
  TokenStream::Reader reader;
  Written token;  // the token at p, once read
  bool tokenRead = false;
  std::int64_t p = 0;
  // How often, in tokens, a line end hands on the memory behind, and where it next does.
  std::int64_t handOnEvery;
  std::int64_t handOnAt;
  bool cutOff = false;
};

void StreamWriter::State::WriteBefore(std::int64_t end) {
  if (cutOff || p >= end) return;
  // The loop's state in locals, which the compiler keeps in registers: the output's bytes
  // could alias members.
  TokenStream::Reader from = reader;
  from.SeeLexed();
  const TokenStream& stream = tokens;
  OutputBuilder& output = out;
  Indentation blocks = indentation;
  std::int64_t at = p;
  Written current = token;
  std::int64_t handOnNext = handOnAt;
  if (!tokenRead) {
    current.kind = from.Next(current.text, current.word);
    tokenRead = true;
  }
  while (at < end) {
    Written next;  // the token at `at` + 1
    next.kind = from.Next(next.text, next.word);
    if (current.kind == TokenKind::AsmLine) {
      output.PutBeforeLine(current.text);
      ++at;
      current = next;
      continue;
    }
    if (IsKeyword(current.word)) {
      blocks.Note(current.word, 0);
    } else if (current.word == Word::Marked) {
      blocks.Note(current.word, stream.MarksOf(at));
    }

    if (current.kind == TokenKind::LineEnd) {
      NextLine(output, blocks);
      // Nothing before the line end is read again: the reader is past it, the spacing rules
      // look ahead, the steps work after it.
      if (handOn != nullptr && at >= handOnNext) [[unlikely]] {
        HandOn(at);
        handOnNext = (at / handOnEvery + 1) * handOnEvery;
      }
    } else if (!current.text.empty()) {
      AppendSpaced(output, stream, at, current, next);
    }

    ++at;
    current = next;
    if (current.kind == TokenKind::Comment && (StartsWith(current.text, "; jaPBe Version") ||
                                               StartsWith(current.text, "; IDE Options"))) {
      cutOff = true;
      break;
    }
  }
  reader = from;
  indentation = blocks;
  p = at;
  token = current;
  handOnAt = handOnNext;
}

namespace {

std::size_t LikelyOutputSize(const TokenStream& tokens, std::string_view constructorCode) {
  return tokens.SourceSize() + tokens.SourceSize() / 4 + constructorCode.size() + 128;
}

}  // namespace

StreamWriter::StreamWriter(TokenStream& tokens, LargePageAdvice advice) {
  // At most one large page first: the output goes on into the source behind the writer, and
  // needs more only for what it adds to the source (a page more of the same size at a time).
  const std::size_t first =
      std::min(LikelyOutputSize(tokens, kConstructorsHeader), kLargeBufferMinimum);
  state_ = std::make_unique<State>(tokens, &tokens, first, advice);
}

StreamWriter::StreamWriter(std::unique_ptr<State> state) : state_(std::move(state)) {}

StreamWriter::~StreamWriter() = default;

void StreamWriter::WriteBefore(std::int64_t settled) {
  state_->WriteBefore(settled - kLookAhead);
}

OutputText StreamWriter::Finish(std::string_view constructorCode) {
  State& state = *state_;
  state.WriteBefore(state.tokens.Count());
  // The end of the tokens ends the last line.
  if (!state.cutOff) NextLine(state.out, state.indentation);
  // The line begun after the last one, or cut off by an IDE option trailer.
  state.out.DropLine();
  if (!constructorCode.empty()) state.out.PutPlain(kConstructorsHeader);
  return state.out.Finish(constructorCode);
}

bool NeedsUtf8Mark(std::string_view output) {
  return !IsAscii(output);
}

bool NeedsUtf8Mark(const std::vector<std::string_view>& pieces) {
  for (const std::string_view piece : pieces) {
    if (NeedsUtf8Mark(piece)) return true;
  }
  return false;
}

std::vector<std::string_view> OutputText::Pieces() const {
  std::vector<std::string_view> pieces;
  pieces.reserve(pieces_.size() + 1);
  for (const Piece& piece : pieces_) {
    if (piece.size != 0) pieces.emplace_back(piece.data(), piece.size);
  }
  if (!last_.empty()) pieces.push_back(last_);
  return pieces;
}

std::string OutputText::Joined() const {
  std::string joined;
  for (const std::string_view piece : Pieces()) joined.append(piece);
  return joined;
}

OutputText WriteLastOutputText(TokenStream& tokens, std::string_view constructorCode,
                               LargePageAdvice advice) {
  StreamWriter writer(tokens, advice);
  return writer.Finish(constructorCode);
}

std::string WriteOutput(const TokenStream& tokens, std::string_view constructorCode) {
  StreamWriter writer(std::make_unique<StreamWriter::State>(
      tokens, nullptr, LikelyOutputSize(tokens, constructorCode), nullptr));
  return writer.Finish(constructorCode).Joined();
}

}  // namespace tessalin
