#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "lexer/token.h"

namespace tessalin {

// All tokens of one source file with a cursor. Steps read and rewrite tokens by absolute index
// or by an offset from the cursor; every access is checked: a position outside 0..Count()-1
// reads as text "", kind `Operator` and line 0, and a write there changes nothing. The number of
// tokens never changes after the stream is built.
//
// Token texts are views: into the decoded source the stream owns, or into the stream's own
// arena for texts that steps write. A view handed out stays valid for the life of the stream.
class TokenStream {
 public:
  // Called for every buffer of token slots the size of a large page (2 MiB), after allocating and
  // before the first write: the caller may ask the system to back it with a large page.
  using LargeBufferAdvice = std::function<void(void* data, std::size_t size)>;

  // Takes the decoded source text (UTF-8) and cuts it into tokens with the file rules: lines end
  // at CR LF, LF or a lone CR, and a line end at the very end of the text adds no empty line.
  static std::unique_ptr<TokenStream> FromFileText(std::string fileName, std::string text,
                                                   LargeBufferAdvice advice = {});
  // Cuts `text` with the in-memory rules: lines are separated by LF alone, and a final LF is
  // followed by one more (empty) line.
  static std::unique_ptr<TokenStream> FromText(std::string fileName, std::string text);

  TokenStream(const TokenStream&) = delete;
  TokenStream& operator=(const TokenStream&) = delete;
  ~TokenStream();

  // Cursor.
  int GetIndex() const { return cursor_; }
  bool SetIndex(int index);
  void First() { cursor_ = 0; }
  int Count() const { return count_; }
  void Next() { ++cursor_; }
  void Previous() { --cursor_; }
  bool SkipLine();
  // Moves the cursor on past every token for which `quiet(kind, text)` is true, at most to
  // Count(): the walk's way past the many tokens that no step takes. Only names and operators
  // of two characters are shown to `quiet`; every other token is passed over unread.
  template <typename Quiet>
  void PassOver(Quiet&& quiet);

  // The token at the cursor.
  TokenKind Kind() const { return KindAt(0); }
  void SetKind(TokenKind kind) { SetKindAt(0, kind); }
  std::string_view Text() const { return TextAt(0); }
  void SetText(std::string_view text) { SetTextAt(0, text); }
  int Line() const { return LineAt(0); }

  // The token at cursor + offset.
  TokenKind KindAt(int offset) const { return KindOf(Position(offset)); }
  bool SetKindAt(int offset, TokenKind kind) { return SetKindOf(Position(offset), kind); }
  std::string_view TextAt(int offset) const { return TextOf(Position(offset)); }
  bool SetTextAt(int offset, std::string_view text) { return SetTextOf(Position(offset), text); }
  int LineAt(int offset) const { return LineOf(Position(offset)); }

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
  bool SetTextOf(std::int64_t index, std::string_view text);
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
  // the stream, cheaper than an absolute read for every token. Past the last token it reads
  // what the stream reads outside its tokens: kind Operator and text "".
  class Reader {
   public:
    explicit Reader(const TokenStream& tokens)
        : tokens_(tokens), count_(static_cast<std::size_t>(tokens.count_)) {}
    TokenKind Next(std::string_view& text) {
      if (index_ >= count_) {
        text = {};
        return TokenKind::Operator;
      }
      const std::size_t i = index_++;
      if ((i & ((std::size_t{1} << kGroupBits) - 1)) == 0) {
        if ((i & (kChunkSlots - 1)) == 0) {
          chunk_ = tokens_.chunks_[i >> kChunkBits].get();
          if (chunk_ == nullptr) {  // handed on: nothing of it can be read
            index_ = count_;
            text = {};
            return TokenKind::Operator;
          }
        }
        base_ = tokens_.lineGroups_[i >> kGroupBits].base;
      }
      const Slot slot = chunk_[i & (kChunkSlots - 1)];
      text = tokens_.SlotText(slot, base_, i);
      return static_cast<TokenKind>(slot & kKindMask);
    }

   private:
    const TokenStream& tokens_;
    const std::size_t count_;
    std::size_t index_ = 0;
    const std::uint32_t* chunk_ = nullptr;  // the slots of the chunk that holds index_
    std::uint32_t base_ = 0;                // the base offset of the group that holds index_
  };

  Token TokenOf(std::int64_t index) const { return {TextOf(index), KindOf(index), LineOf(index)}; }

  // Slots live in chunks of 2 MiB (one large page): growing never copies them. A chunk is raw
  // memory that outlives its slots when it is handed on (ReleaseChunksBefore).
  static constexpr unsigned kChunkBits = 19;
  static constexpr std::size_t kChunkSlots = std::size_t{1} << kChunkBits;
  static constexpr std::size_t kChunkBytes = kChunkSlots * sizeof(std::uint32_t);
  struct ChunkDeleter {
    bool large = false;  // allocated on a large-page boundary
    void operator()(std::uint32_t* chunk) const;
  };
  using Chunk = std::unique_ptr<std::uint32_t[], ChunkDeleter>;
  // Hands the whole chunks that hold only tokens before `index` to `spare`, for a reader that
  // has gone past them and never comes back (the writer, which reuses them for its output).
  // Their tokens read as outside the stream from then on.
  void ReleaseChunksBefore(std::int64_t index, std::vector<Chunk>& spare);

  const std::string& FileName() const { return fileName_; }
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
  // `wide_`. Offsets address the text space: the source followed by the arena.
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
  // Per group of 64 tokens: the base offset of its narrow texts, and its lines: the line of the
  // group's first token, and one bit for every later token whose line is one more than the line
  // of the token before it (the lexer never moves on by more). Bit 0 marks a group that broke
  // that rule; its lines are kept whole in `irregularLines_`.
  struct LineGroup {
    std::int32_t firstLine;
    std::uint32_t base;
    std::uint64_t steps;
  };
  static constexpr unsigned kGroupBits = 6;
  int IrregularLine(std::size_t index) const;
  // The longest source a stream takes (256 MiB): offsets stay far from the top of 32 bits.
  static constexpr std::uint32_t kMaxLength = (1U << 28) - 1;
  // A chunk of `slots` slots; only a whole chunk can be `large`.
  Chunk NewChunk(std::size_t slots, bool large) const;
  // Makes room for the slot at `index` == `capacity_`.
  void GrowSlots(std::size_t index);

  TokenStream(std::string fileName, std::string text);
  void Build(bool fileRules);
  // The line of the token at `index` (== count_) when it breaks the step rule of its group, or
  // its group already did.
  void NoteIrregularLine(std::size_t index, std::int32_t line);
  // The slot bits that place a text at `offset` for the token at `index`, whose group exists.
  // `wideIndex` is the token's wide entry to reuse, or kNoWide.
  static constexpr std::uint32_t kNoWide = ~std::uint32_t{0};
  Slot Place(std::size_t index, std::uint32_t offset, std::uint32_t length,
             std::uint32_t wideIndex) {
    const std::uint32_t base = lineGroups_[index >> kGroupBits].base;
    if (length <= kNarrowLength && offset >= base && offset - base <= kNarrowDelta) {
      return ((offset - base) << kDeltaShift) | (length << kPayloadShift);
    }
    return PlaceWide(offset, length, wideIndex);
  }
  Slot PlaceWide(std::uint32_t offset, std::uint32_t length, std::uint32_t wideIndex);
  // Makes room for more wide entries, which can grow with the input like the slots.
  void GrowWide();

  std::int64_t Position(int offset) const { return static_cast<std::int64_t>(cursor_) + offset; }
  bool Valid(std::int64_t index) const { return index >= spentBelow_ && index < count_; }
  Slot SlotOf(std::int64_t index) const {
    const auto i = static_cast<std::size_t>(index);
    return chunks_[i >> kChunkBits][i & ((std::size_t{1} << kChunkBits) - 1)];
  }
  Slot& SlotOf(std::int64_t index) {
    const auto i = static_cast<std::size_t>(index);
    return chunks_[i >> kChunkBits][i & ((std::size_t{1} << kChunkBits) - 1)];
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
    return lineGroups_[static_cast<std::size_t>(index) >> kGroupBits];
  }
  // The text-space offset of a text that lies in the source, or of its copy in the arena.
  std::uint32_t OffsetOf(std::string_view text);
  std::uint32_t Intern(std::string_view text);
  // A text that a step wrote, from the arena.
  std::string_view ArenaText(std::uint32_t offset, std::uint32_t length) const;

  std::string fileName_;
  LargeBufferAdvice advice_;
  std::string source_;
  std::size_t sourceSize_ = 0;
  std::vector<Chunk> chunks_;
  // Slots allocated: the first chunk starts as small as the source allows and grows to a whole
  // chunk before a second one is added.
  std::size_t capacity_ = 0;
  std::vector<WideText> wide_;
  std::vector<LineGroup> lineGroups_;
  std::unordered_map<std::size_t, std::vector<std::int32_t>> irregularLines_;  // by group
  int count_ = 0;
  int cursor_ = 0;
  std::int64_t spentBelow_ = 0;  // the tokens before it were in chunks handed on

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
  const Slot* chunk = index < count ? chunks_[index >> kChunkBits].get() : nullptr;
  for (; index < count; ++index) {
    if ((index & (kChunkSlots - 1)) == 0) chunk = chunks_[index >> kChunkBits].get();
    const Slot slot = chunk[index & (kChunkSlots - 1)];
    const auto kind = static_cast<TokenKind>(slot & kKindMask);
    // The slot alone tells a name or an operator of two characters (or of a wide text).
    if (kind != TokenKind::Identifier &&
        (kind != TokenKind::Operator ||
         ((slot & kWide) == 0 && ((slot >> kPayloadShift) & kNarrowLength) != 2))) {
      continue;
    }
    if (!quiet(kind, SlotText(slot, lineGroups_[index >> kGroupBits].base, index))) break;
  }
  cursor_ = static_cast<int>(index);
}

}  // namespace tessalin
