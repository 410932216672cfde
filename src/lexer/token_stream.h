#pragma once

#include <bit>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "lexer/source_lexer.h"
#include "lexer/token.h"
#include "lexer/words.h"
#include "support/large_buffer.h"

namespace tessalin {

// All tokens of one source file with a cursor. Steps read and rewrite tokens by absolute index
// or by an offset from the cursor; every access is checked: a position outside 0..Count()-1
// reads as text "", kind `Operator`, word `None` and line 0, and a write there changes nothing.
// The number of tokens never changes after the stream is built.
//
// A large source is lexed as it is read: a batch of tokens at a time, whenever the walk or a
// step asks whether a token exists (Has). The tokens are the same
// as if they had all been cut at once; cutting them late lets the output take the memory of the
// tokens behind before the last ones exist. What is lexed always reaches a fixed number of
// tokens (SourcePieces::reach) past the cursor of a step and past every token asked about: a step
// reads that far around them without asking, and never further.
//
// Every token carries its word (lexer/words.h), decided when the token is made and again when
// its text is rewritten; a text that carries marks keeps them beside it.
//
// Token texts are views: into the decoded source the stream owns, or into the stream's own
// arena for texts that steps write. A view handed out stays valid for the life of the stream.
class TokenStream {
  struct LineGroup;

 public:
  // The longest source a stream takes, and the longest text of a token (256 MiB): offsets stay
  // far from the top of 32 bits.
  static constexpr std::uint32_t kMaxLength = (1U << 28) - 1;

  // Takes the decoded source text (UTF-8) and cuts it into tokens: lines end at CR LF, LF or a
  // lone CR, and a line end at the very end of the text adds no empty line. `advice` is offered
  // the stream's large buffers; `pieces` says from which size on and how the source is lexed in
  // batches.
  static std::unique_ptr<TokenStream> FromFileText(std::string fileName, std::string text,
                                                   LargePageAdvice advice = nullptr,
                                                   SourcePieces pieces = {});

  TokenStream(const TokenStream&) = delete;
  TokenStream& operator=(const TokenStream&) = delete;
  ~TokenStream();

  // Cursor.
  int GetIndex() const { return cursor_; }
  bool SetIndex(int index);
  void First() { cursor_ = 0; }
  // The number of tokens: all of them, lexed now if they are not yet.
  int Count() const {
    LexThrough(kMaxLength);
    return count_;
  }
  // Whether `index` is a token of the stream (0 <= index < Count()), lexing no further than its
  // reach.
  bool Has(std::int64_t index) const {
    return index >= 0 && (index + reach_ < count_ || LexThrough(index));
  }
  // The tokens lexed so far.
  int Lexed() const { return count_; }
  // The tokens before it are lexed with all within reach after them: a step at any of them may
  // read around it without more lexing.
  int ReadyBelow() const { return lexer_ ? count_ - static_cast<int>(reach_) : count_; }
  void Next() { ++cursor_; }
  void Previous() { --cursor_; }
  bool SkipLine();
  // Moves the cursor on past every token for which `quiet(word, text)` is true, at most to
  // Lexed(): the walk's way past the many tokens that no step takes, by their words. `text()`
  // reads the token's text, for the few that the word alone does not decide.
  template <typename Quiet>
  void PassOver(Quiet&& quiet);

  // The token at the cursor.
  TokenKind Kind() const { return KindAt(0); }
  void SetKind(TokenKind kind) { SetKindAt(0, kind); }
  std::string_view Text() const { return TextAt(0); }
  // A step that generates a text tells the writer what it is through `marks` (TextMark).
  void SetText(std::string_view text, std::uint8_t marks = 0) { SetTextAt(0, text, marks); }
  int Line() const { return LineAt(0); }

  // The token at cursor + offset.
  TokenKind KindAt(int offset) const { return KindOf(Position(offset)); }
  bool SetKindAt(int offset, TokenKind kind) { return SetKindOf(Position(offset), kind); }
  std::string_view TextAt(int offset) const { return TextOf(Position(offset)); }
  bool SetTextAt(int offset, std::string_view text, std::uint8_t marks = 0) {
    return SetTextOf(Position(offset), text, marks);
  }
  int LineAt(int offset) const { return LineOf(Position(offset)); }
  Word WordAt(int offset) const { return WordOf(Position(offset)); }
  // Whether the token at cursor + offset starts a statement: the file's first token, a line's
  // first, or the first after a ":" separator.
  bool StartsStatementAt(int offset) const {
    const std::int64_t index = Position(offset);
    return index == 0 || KindOf(index - 1) == TokenKind::LineEnd || TextOf(index - 1) == ":";
  }

  // The token at an absolute index. The readers are inline: the walk and the writer call them
  // several times for every token.
  TokenKind KindOf(std::int64_t index) const {
    if (!Valid(index)) return TokenKind::Operator;
    return static_cast<TokenKind>(SlotOf(index) & kKindMask);
  }
  bool SetKindOf(std::int64_t index, TokenKind kind);
  std::string_view TextOf(std::int64_t index) const {
    if (!Valid(index)) return {};
    const Slot slot = SlotOf(index);
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
    if ((slot & kWide) != 0) {
      const WideText& wide = wide_[slot >> kPayloadShift];
      offset = wide.offset;
      length = wide.length;
    } else {
      length = (slot >> kPayloadShift) & kNarrowLength;
      offset = GroupOf(index).base + (slot >> kDeltaShift);
    }
    if (length == 0) return {};
    if (offset < sourceSize_) return {source_.data() + offset, length};
    return ArenaText(offset, length);
  }
  bool SetTextOf(std::int64_t index, std::string_view text, std::uint8_t marks = 0);
  Word WordOf(std::int64_t index) const {
    if (!Valid(index)) return Word::None;
    const auto i = static_cast<std::size_t>(index);
    return GroupAt(i >> kGroupBits).words[i & (kGroupSize - 1)];
  }
  // The marks of the token's text (TextMark); 0 for most.
  std::uint8_t MarksOf(std::int64_t index) const;
  int LineOf(std::int64_t index) const {
    if (!Valid(index)) return 0;
    const LineGroup& group = GroupOf(index);
    const auto j = static_cast<unsigned>(static_cast<std::size_t>(index) &
                                         ((std::size_t{1} << kGroupBits) - 1));
    if ((group.steps & 1U) != 0) return IrregularLine(static_cast<std::size_t>(index));
    const std::uint64_t upTo = j == 63 ? ~std::uint64_t{0} : (std::uint64_t{2} << j) - 1;
    return group.firstLine + std::popcount(group.steps & upTo);
  }
  // Reads the tokens one after the other from the first, each once: the writer's way through
  // the stream, cheaper than an absolute read for every token. Past the last token lexed when
  // it was made or last told (SeeLexed) it reads what the stream reads outside its tokens: kind
  // Operator, word None and text "".
  class Reader {
   public:
    explicit Reader(const TokenStream& tokens)
        : tokens_(&tokens), lexed_(static_cast<std::size_t>(tokens.count_)) {}
    void SeeLexed() { lexed_ = static_cast<std::size_t>(tokens_->count_); }
    TokenKind Next(std::string_view& text, Word& word) {
      if (index_ >= lexed_) {
        text = {};
        word = Word::None;
        return TokenKind::Operator;
      }
      const std::size_t i = index_++;
      if ((i & ((std::size_t{1} << kGroupBits) - 1)) == 0) {
        if ((i & (kChunkSlots - 1)) == 0) {
          if (i < static_cast<std::size_t>(tokens_->spentBelow_)) {  // handed on: nothing to read
            index_ = lexed_;
            text = {};
            word = Word::None;
            return TokenKind::Operator;
          }
          chunk_ = tokens_->SlotsOfChunk(i >> kChunkBits);
        }
        group_ = &tokens_->GroupAt(i >> kGroupBits);
      }
      const Slot slot = chunk_[i & (kChunkSlots - 1)];
      text = tokens_->SlotText(slot, group_->base, i);
      word = group_->words[i & (kGroupSize - 1)];
      return static_cast<TokenKind>(slot & kKindMask);
    }

   private:
    const TokenStream* tokens_;
    std::size_t lexed_;
    std::size_t index_ = 0;
    const std::uint32_t* chunk_ = nullptr;  // the slots of the chunk that holds index_
    const LineGroup* group_ = nullptr;      // the group that holds index_
  };

  // Hands on the memory of the tokens before `index`, which the caller reads for the last time:
  // the whole buffers that hold only such tokens, for every kTokensPerBuffer tokens the large
  // page of their slots, and the buffers of their line groups. The tokens before `index` read as
  // outside the stream from then on.
  std::vector<ByteBuffer> TakeBuffersBefore(std::int64_t index);
  // The same, but the buffers stay with the stream as spare pages, for the slots and groups of
  // the tokens still to be lexed or for TakeRecycled; answers the source spent, as
  // TakeSpentSource does.
  std::span<char> SpendBefore(std::int64_t index);
  // A spare large page not yet used again, or none: memory already in use, which the caller may
  // have instead of new memory.
  ByteBuffer TakeRecycled();
  // The bytes of the source that no token left in the stream reads, since the last call: after
  // TakeBuffersBefore, the source before the texts of the first token left and of the tokens of
  // its group. The caller may write over them; they stay the stream's, and valid for its life.
  std::span<char> TakeSpentSource();
  static constexpr std::int64_t kTokensPerBuffer = std::int64_t{1} << 19;
  // How the stream was told to take its source in.
  const SourcePieces& Pieces() const { return pieces_; }

  const std::string& SourceFile() const { return fileName_; }

  // The tokens of the line around a position, each followed by one blank, without its comment.
  std::string StatementText() const { return StatementTextAt(cursor_); }
  std::string StatementTextAt(std::int64_t index) const;

  // Bytes of the source text, for sizing buffers.
  std::size_t SourceSize() const { return sourceSize_; }
  // The source text that the tokens' texts view, unless a step wrote them.
  std::string_view SourceText() const { return {source_.data(), sourceSize_}; }

 private:
  // One slot: 4 bytes. The kind sits in the low three bits. A narrow slot, the common case,
  // holds its text's length and its distance from the group's base offset; a text too long or
  // too far from that base is wide: the slot holds the index of its offset and length in
  // `wide_` (an entry that every token taking the same kept text shares, and that never
  // changes). Offsets address the text space: the source followed by the arena.
  using Slot = std::uint32_t;
  static constexpr Slot kKindMask = 7;
  static constexpr Slot kWide = 8;
  static_assert(static_cast<Slot>(TokenKind::AsmLine) <= kKindMask);
  static constexpr unsigned kPayloadShift = 4;
  static constexpr unsigned kLengthBits = 12;
  static constexpr unsigned kDeltaShift = kPayloadShift + kLengthBits;
  static constexpr std::uint32_t kNarrowLength = (1U << kLengthBits) - 1;
  static constexpr std::uint32_t kNarrowDelta = (1U << (32 - kDeltaShift)) - 1;
  static constexpr std::uint32_t kMaxWide = (1U << (32 - kPayloadShift)) - 1;
  struct WideText {
    std::uint32_t offset;
    std::uint32_t length;
  };
  // Per group of 64 tokens: the base offset of its narrow texts, its lines, and the words of its
  // tokens. The lines: the line of the group's first token, and one bit for every later token
  // whose line is one more than the line of the token before it (the lexer never moves on by
  // more). Bit 0 marks a group that broke that rule; its lines are kept whole in
  // `irregularLines_`.
  static constexpr unsigned kGroupBits = 6;
  static constexpr std::size_t kGroupSize = std::size_t{1} << kGroupBits;
  struct LineGroup {
    // The words are left to the builder, which writes each before it is read.
    LineGroup(std::int32_t line, std::uint32_t textBase) : firstLine(line), base(textBase) {}
    std::int32_t firstLine;
    std::uint32_t base;
    std::uint64_t steps = 0;
    Word words[kGroupSize];
  };
  int IrregularLine(std::size_t index) const;
  // Slots live in chunks of 2 MiB (one large page): growing never copies them.
  static constexpr unsigned kChunkBits = 19;
  static constexpr std::size_t kChunkSlots = std::size_t{1} << kChunkBits;
  static_assert(kChunkSlots == static_cast<std::size_t>(kTokensPerBuffer));
  static_assert(kChunkSlots * sizeof(std::uint32_t) == kLargePageSize);
  // Makes room for the slot at `index` == `capacity_`, and for the line groups of the tokens
  // that the slots then hold.
  void GrowSlots(std::size_t index);
  Slot* SlotsOfChunk(std::size_t chunk) const {
    return reinterpret_cast<Slot*>(chunks_[chunk].data());
  }
  static constexpr std::size_t kGroupsPerChunk = kChunkSlots >> kGroupBits;
  static constexpr unsigned kGroupChunkBits = kChunkBits - kGroupBits;
  static constexpr std::size_t kGroupChunkBytes = kGroupsPerChunk * sizeof(LineGroup);
  // The groups of a large source's chunks lie in large pages, a few chunks' groups in each.
  static constexpr std::size_t kGroupChunksPerPage = kLargePageSize / kGroupChunkBytes;
  static_assert(kGroupChunksPerPage >= 1);
  LineGroup& GroupAt(std::size_t group) const {
    return groupChunks_[group >> kGroupChunkBits][group & (kGroupsPerChunk - 1)];
  }
  // A large page for slots or groups: a spare one, or new.
  ByteBuffer NewLargePage();
  // Makes room for the groups of the chunk of slots just added, of `tokens` tokens.
  void AddGroupChunk(std::size_t tokens);
  // A source from which size on its slots and groups lie in large pages.
  bool LargeSource() const;
  void SetWord(std::size_t index, Word word) {
    GroupAt(index >> kGroupBits).words[index & (kGroupSize - 1)] = word;
  }

  TokenStream(std::string fileName, std::string text);
  // Lexes on until at least `target` tokens are (at a line's start), or every token is.
  void LexUntil(std::size_t target);
  // Lexes on until the tokens within reach past `index` exist or every token does; answers
  // whether the token at `index` exists.
  [[gnu::noinline]] bool LexThrough(std::int64_t index) const;
  // The line of the token at `index` (== count_) when it breaks the step rule of its group, or
  // its group already did.
  void NoteIrregularLine(std::size_t index, std::int32_t line);
  // The slot bits that place a text at `offset` for the token at `index`, whose group exists.
  Slot Place(std::size_t index, std::uint32_t offset, std::uint32_t length) {
    const std::uint32_t base = GroupAt(index >> kGroupBits).base;
    if (length <= kNarrowLength && offset >= base && offset - base <= kNarrowDelta) {
      return ((offset - base) << kDeltaShift) | (length << kPayloadShift);
    }
    return PlaceWide(offset, length);
  }
  Slot PlaceWide(std::uint32_t offset, std::uint32_t length);
  // Makes room for more wide entries, which can grow with the input like the slots.
  void GrowWide();

  std::int64_t Position(int offset) const { return static_cast<std::int64_t>(cursor_) + offset; }
  bool Valid(std::int64_t index) const {
    // Reads stay within reach of what is lexed: past it, while more is to come, a token would
    // read as outside the stream that is in it.
    assert(index < count_ || !lexer_);
    return index >= spentBelow_ && index < count_;
  }
  Slot SlotOf(std::int64_t index) const {
    const auto i = static_cast<std::size_t>(index);
    return SlotsOfChunk(i >> kChunkBits)[i & (kChunkSlots - 1)];
  }
  Slot& SlotOf(std::int64_t index) {
    const auto i = static_cast<std::size_t>(index);
    return SlotsOfChunk(i >> kChunkBits)[i & (kChunkSlots - 1)];
  }
  // The text of the token at `index`, whose slot and group base the caller has at hand: a
  // narrow text in the source straight from them, any other through TextOf.
  std::string_view SlotText(Slot slot, std::uint32_t base, std::size_t index) const {
    const std::uint32_t offset = base + (slot >> kDeltaShift);
    if ((slot & kWide) == 0 && offset < sourceSize_) {
      return {source_.data() + offset, (slot >> kPayloadShift) & kNarrowLength};
    }
    return TextOf(static_cast<std::int64_t>(index));
  }
  const LineGroup& GroupOf(std::int64_t index) const {
    return GroupAt(static_cast<std::size_t>(index) >> kGroupBits);
  }
  bool InSource(std::string_view text) const {
    return text.data() >= source_.data() &&
           text.data() + text.size() <= source_.data() + sourceSize_;
  }
  // Copies a text into the arena, after the byte `prefix` when it is one (0..255), and answers
  // the text-space offset of the copied text.
  std::uint32_t Intern(std::string_view text, int prefix = -1);
  // A text kept once, with the marks a step gave it: the slot bits of its shared wide entry,
  // and its word.
  struct Shared {
    Slot slot;
    Word word;
  };
  Shared Share(std::string_view text, std::uint8_t marks);
  // Whether the kept copy at `offset` is `text`.
  bool IsKeptCopy(std::uint32_t offset, std::string_view text) const;
  // A text that a step wrote, from the arena.
  std::string_view ArenaText(std::uint32_t offset, std::uint32_t length) const;

  std::string fileName_;
  LargePageAdvice advice_ = nullptr;
  SourcePieces pieces_;
  std::string source_;
  std::size_t sourceSize_ = 0;
  std::size_t sourceTaken_ = 0;  // the bytes of the source taken by TakeSpentSource, from its start
  std::vector<ByteBuffer> chunks_;
  // The texts that steps write repeat a great deal ("*this\", "*thisM"): each is copied into
  // the arena and given a wide entry once, by its text and the marks the step gave it, and
  // every token that takes it shares them. The byte before such a copy holds the text's marks,
  // which is how the marks of a `Marked` token are found: its text is always a shared one.
  //
  // The kept texts, in the order they were first kept, and an open table of them (linear
  // probing, at most half full): each place holds the upper half of a text's hash and its
  // number + 1, or 0 when empty.
  struct SharedEntry {
    std::uint64_t hash = 0;    // of the text and the marks, for growing the table
    std::uint32_t offset = 0;  // of the kept copy
    std::uint32_t length = 0;
    std::uint8_t marks = 0;  // as the step gave them
    Shared shared{};
  };
  std::vector<SharedEntry> sharedEntries_;
  std::vector<std::uint64_t> sharedTable_;
  void GrowShared();
  // Most such texts are the steps' own constants, handed over again and again from the same
  // place: a few recent ones, found by where the step's text lies, spare the table's lookup.
  // Only a hint: a text found there is still compared with the kept one.
  struct RecentText {
    const char* data = nullptr;
    std::uint32_t length = ~std::uint32_t{0};  // an empty place: no text is that long
    std::uint8_t marks = 0;
    std::uint32_t offset = 0;  // of the kept copy
    Shared shared{};
  };
  static constexpr std::size_t kRecentTexts = 64;
  RecentText recent_[kRecentTexts];
  // Slots allocated: the first chunk starts as small as the source allows and grows to a whole
  // chunk before a second one is added.
  std::size_t capacity_ = 0;
  std::vector<WideText> wide_;
  // The line groups of the tokens of each chunk of slots, and the buffers that hold them: a
  // buffer is handed on with the chunks once every chunk whose groups it holds is.
  std::vector<LineGroup*> groupChunks_;
  std::vector<ByteBuffer> groupBuffers_;
  std::vector<ByteBuffer> recycled_;  // spare large pages of tokens spent
  std::size_t groupBuffersHandedOn_ = 0;
  std::unordered_map<std::size_t, std::vector<std::int32_t>> irregularLines_;  // by group
  int count_ = 0;  // the tokens lexed so far
  int cursor_ = 0;
  // The lexer of a source not yet lexed to its end, and the line of the last token lexed.
  std::optional<SourceLexer> lexer_;
  std::int32_t lastLine_ = 0;
  std::int64_t reach_ = 0;
  std::int64_t spentBelow_ = 0;  // the tokens before it were handed on
  std::size_t chunksHandedOn_ = 0;

  // Texts written by steps: blocks that never move, addressed by offsets after the source.
  struct ArenaBlock {
    std::unique_ptr<char[]> data;
    std::uint32_t base;  // text-space offset of data[0]
    std::uint32_t size;
    std::uint32_t used;
  };
  std::vector<ArenaBlock> arena_;
  std::vector<std::uint32_t> unitBlocks_;  // the block of every block-size unit of the arena
  std::uint32_t textSpaceEnd_ = 0;
};

template <typename Quiet>
void TokenStream::PassOver(Quiet&& quiet) {
  if (cursor_ < spentBelow_) return;
  auto index = static_cast<std::size_t>(cursor_);
  const auto count = static_cast<std::size_t>(count_);
  const LineGroup* group = index < count ? &GroupAt(index >> kGroupBits) : nullptr;
  const Slot* chunk = index < count ? SlotsOfChunk(index >> kChunkBits) : nullptr;
  for (; index < count; ++index) {
    if ((index & (kGroupSize - 1)) == 0) {
      group = &GroupAt(index >> kGroupBits);
      if ((index & (kChunkSlots - 1)) == 0) chunk = SlotsOfChunk(index >> kChunkBits);
    }
    const auto text = [&] {
      return SlotText(chunk[index & (kChunkSlots - 1)], group->base, index);
    };
    if (!quiet(group->words[index & (kGroupSize - 1)], text)) break;
  }
  cursor_ = static_cast<int>(index);
}

}  // namespace tessalin
