#include "lexer/token_stream.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>

#include "lexer/source_lexer.h"
#include "support/large_buffer.h"

namespace tessalin {
namespace {
constexpr std::uint32_t kArenaBlockSize = 64 * 1024;
}  // namespace

// A source lexed in batches, whose slots and groups lie in whole chunks from the first: a
// chunk that moved as it grew would leave the readers behind. From about that size on the first
// chunk is likely to be filled anyway.
bool TokenStream::LargeSource() const {
  return sourceSize_ >= pieces_.fromSize;
}

ByteBuffer TokenStream::NewLargePage() {
  ByteBuffer page = TakeRecycled();
  return page.empty() ? ByteBuffer::LargePage(advice_) : std::move(page);
}

void TokenStream::AddGroupChunk(std::size_t tokens) {
  if (LargeSource()) {
    const std::size_t k = groupChunks_.size();
    if (k % kGroupChunksPerPage == 0) groupBuffers_.push_back(NewLargePage());
    groupChunks_.push_back(reinterpret_cast<LineGroup*>(
        groupBuffers_.back().data() + (k % kGroupChunksPerPage) * kGroupChunkBytes));
  } else {
    groupBuffers_.push_back(
        ByteBuffer::Exactly(((tokens + kGroupSize - 1) >> kGroupBits) * sizeof(LineGroup)));
    groupChunks_.push_back(reinterpret_cast<LineGroup*>(groupBuffers_.back().data()));
  }
}

void TokenStream::GrowSlots(std::size_t index) {
  // The chunks of small files come from the ordinary heap, which a run of many small files
  // reuses; a large-page boundary would give each its own fresh mapping. Left uninitialised:
  // every slot and word is written before it is read.
  if (chunks_.empty()) {
    // Never more tokens than bytes, but for the line ends around an empty line. A large source
    // fills whole chunks from the first.
    capacity_ = std::min(kChunkSlots, sourceSize_ + 16);
    chunks_.push_back(LargeSource() ? NewLargePage()
                                    : ByteBuffer::Exactly(capacity_ * sizeof(Slot)));
    AddGroupChunk(capacity_);
  } else if (capacity_ < kChunkSlots) {
    // A small source's first chunk, grown whole.
    ByteBuffer whole = ByteBuffer::Exactly(kLargePageSize);
    std::copy_n(chunks_[0].data(), index * sizeof(Slot), whole.data());
    chunks_[0] = std::move(whole);
    ByteBuffer groups = ByteBuffer::Exactly(kGroupChunkBytes);
    std::copy_n(groupBuffers_[0].data(),
                ((index + kGroupSize - 1) >> kGroupBits) * sizeof(LineGroup), groups.data());
    groupBuffers_[0] = std::move(groups);
    groupChunks_[0] = reinterpret_cast<LineGroup*>(groupBuffers_[0].data());
    capacity_ = kChunkSlots;
  } else {
    chunks_.push_back(NewLargePage());
    AddGroupChunk(kChunkSlots);
    capacity_ += kChunkSlots;
  }
}

TokenStream::TokenStream(std::string fileName, std::string text)
    : fileName_(std::move(fileName)), source_(std::move(text)), sourceSize_(source_.size()) {
  // The first byte of the text space after the source is the line feed that every `LineEnd`
  // token views.
  textSpaceEnd_ = static_cast<std::uint32_t>(sourceSize_);
  const std::uint32_t lineFeed = Intern(kLineFeed);
  (void)lineFeed;
}

TokenStream::~TokenStream() = default;

std::unique_ptr<TokenStream> TokenStream::FromFileText(std::string fileName, std::string text,
                                                       LargePageAdvice advice,
                                                       SourcePieces pieces) {
  if (text.size() > kMaxLength) return nullptr;
  std::unique_ptr<TokenStream> stream(new TokenStream(std::move(fileName), std::move(text)));
  stream->advice_ = advice;
  stream->pieces_ = pieces;
  stream->pieces_.batchTokens = std::max<std::size_t>(1, pieces.batchTokens);
  stream->reach_ = static_cast<std::int64_t>(std::min<std::size_t>(pieces.reach, kMaxLength));
  stream->lexer_.emplace(stream->source_);
  // A small source is lexed whole at once: its first chunk of slots may still move as it grows,
  // and it is not worth the pauses.
  stream->LexUntil(stream->LargeSource() ? stream->pieces_.batchTokens : kMaxLength);
  return stream;
}

void TokenStream::NoteIrregularLine(std::size_t index, std::int32_t line) {
  const std::size_t j = index & ((std::size_t{1} << kGroupBits) - 1);
  LineGroup& lines = GroupAt(index >> kGroupBits);
  std::vector<std::int32_t>& whole = irregularLines_[index >> kGroupBits];
  if ((lines.steps & 1U) == 0) {
    // Keep this group's lines whole from here on.
    for (std::size_t k = 0; k < j; ++k) {
      whole.push_back(LineOf(static_cast<std::int64_t>(index - j + k)));
    }
    lines.steps |= 1U;
  }
  whole.push_back(line);
}

void TokenStream::LexUntil(std::size_t target) {
  if (!lexer_) return;
  const std::string_view text(source_);
  // A copy in a local, which the compiler keeps in registers: the stores of slots and words
  // could alias the lexer's state where it lies.
  SourceLexer lexer = *lexer_;
  const auto lineFeed = static_cast<std::uint32_t>(sourceSize_);  // the arena's "\n"
  // The builder's state lives in locals while the loop runs once for every token.
  auto index = static_cast<std::size_t>(count_);
  Slot* chunk = index < capacity_ ? SlotsOfChunk(index >> kChunkBits) : nullptr;
  LineGroup* group = (index & (kGroupSize - 1)) != 0 ? &GroupAt(index >> kGroupBits) : nullptr;
  std::uint32_t groupBase = group != nullptr ? group->base : 0;
  std::int32_t lastLine = lastLine_;
  const auto sink = [&](std::string_view token, TokenKind kind, int line) {
    std::uint32_t offset = 0;
    if (kind == TokenKind::LineEnd) {
      // Every line feed reads the same: a line end views the one that ends the line before or
      // the line just fetched, which lies among the tokens around it, so that its slot stays
      // narrow. A line that ends with a lone CR has none; it views the arena's.
      const std::size_t before = lexer.LineStart();
      const std::size_t after = lexer.NextLineStart();
      if (before > 0 && text[before - 1] == '\n') {
        offset = static_cast<std::uint32_t>(before - 1);
      } else if (after > 0 && after <= text.size() && text[after - 1] == '\n') {
        offset = static_cast<std::uint32_t>(after - 1);
      } else {
        offset = lineFeed;
      }
    } else if (!token.empty()) {
      offset = static_cast<std::uint32_t>(token.data() - text.data());  // the lexer cuts `text`
    }

    if (index == capacity_) {
      count_ = static_cast<int>(index);
      GrowSlots(index);
      chunk = SlotsOfChunk(chunks_.size() - 1);
      group = &GroupAt(index >> kGroupBits);  // the groups may have moved
    }
    const std::size_t j = index & ((std::size_t{1} << kGroupBits) - 1);
    if (j == 0) {
      groupBase = offset < sourceSize_ ? offset : static_cast<std::uint32_t>(lexer.LineStart());
      group = new (&GroupAt(index >> kGroupBits)) LineGroup(line, groupBase);
    } else if ((group->steps & 1U) != 0 || (line != lastLine && line != lastLine + 1)) {
      count_ = static_cast<int>(index);
      NoteIrregularLine(index, line);
    } else if (line != lastLine) {
      group->steps |= std::uint64_t{1} << j;
    }
    lastLine = line;

    // The token's word: a name is looked up, an operator is a word only when it is "->" or a
    // character outside ASCII, and only a longer text of another kind can carry marks.
    Word word = Word::None;
    if (kind == TokenKind::Identifier) {
      word = WordOfName(token);
    } else if (kind == TokenKind::Operator
                   ? token.size() == 2 || static_cast<unsigned char>(token[0]) >= 0x80
                   : kind != TokenKind::LineEnd && token.size() >= 8) {
      word = WordOfToken(token, kind);
    }
    group->words[j] = word;

    // A text before the group's base wraps round to a distance too far for a narrow slot. A
    // text that carries marks becomes a shared one, which keeps them.
    const auto length = static_cast<std::uint32_t>(token.size());
    Slot slot = 0;
    if (word == Word::Marked) {
      slot = Share(token, 0).slot;
    } else if (length <= kNarrowLength && offset - groupBase <= kNarrowDelta) {
      slot = ((offset - groupBase) << kDeltaShift) | (length << kPayloadShift);
    } else {
      slot = PlaceWide(offset, length);
    }
    chunk[index & (kChunkSlots - 1)] = slot | static_cast<Slot>(kind);
    ++index;
  };
  // A source lexed whole at once asks no question at every line.
  bool done = true;
  if (target >= kMaxLength) {
    lexer.Lex(sink);
  } else {
    done = lexer.LexUntil(sink, [&] { return index >= target; });
  }
  count_ = static_cast<int>(index);
  lastLine_ = lastLine;
  if (done) {
    lexer_.reset();
  } else {
    *lexer_ = lexer;
  }
}

bool TokenStream::LexThrough(std::int64_t index) const {
  // Reading ahead of what is lexed is reading the stream: the tokens are the same whenever
  // they are cut, so lexing them now leaves the stream as it would have been.
  auto& self = const_cast<TokenStream&>(*this);  // NOLINT: a stream is never made const
  while (index + reach_ >= count_ && self.lexer_) {
    self.LexUntil(std::max(static_cast<std::size_t>(index + reach_) + 1,
                           static_cast<std::size_t>(count_) + pieces_.batchTokens));
  }
  return index < count_;
}

void TokenStream::GrowShared() {
  // The table is rebuilt from the texts kept, by the hashes they keep.
  sharedTable_.assign(std::max<std::size_t>(64, 2 * sharedTable_.size()), 0);
  const std::size_t mask = sharedTable_.size() - 1;
  for (std::size_t i = 0; i < sharedEntries_.size(); ++i) {
    const std::uint64_t hash = sharedEntries_[i].hash;
    std::size_t at = hash & mask;
    while (sharedTable_[at] != 0) at = (at + 1) & mask;
    sharedTable_[at] = (hash & ~std::uint64_t{0xFFFFFFFF}) | (i + 1);
  }
}

TokenStream::Slot TokenStream::PlaceWide(std::uint32_t offset, std::uint32_t length) {
  if (wide_.size() > kMaxWide) throw std::length_error("too many long token texts");
  if (wide_.size() == wide_.capacity()) GrowWide();
  wide_.push_back(WideText{offset, length});
  return kWide | (static_cast<std::uint32_t>(wide_.size() - 1) << kPayloadShift);
}

void TokenStream::GrowWide() {
  GrowLarge(wide_, 64, advice_);
}

int TokenStream::IrregularLine(std::size_t index) const {
  return irregularLines_.at(index >> kGroupBits)[index & ((std::size_t{1} << kGroupBits) - 1)];
}

std::uint32_t TokenStream::Intern(std::string_view text, int prefix) {
  if (text.size() > kMaxLength) throw std::length_error("token text too long");
  const std::uint32_t before = prefix >= 0 ? 1 : 0;
  const auto size = static_cast<std::uint32_t>(text.size()) + before;
  if (arena_.empty() || arena_.back().size - arena_.back().used < size) {
    // Blocks are whole multiples of the block size, so that the block of an offset is found by
    // division (ArenaText) instead of a search.
    const std::uint64_t units =
        std::max<std::uint64_t>(1, (std::uint64_t{size} + kArenaBlockSize - 1) / kArenaBlockSize);
    if (static_cast<std::uint64_t>(textSpaceEnd_) + units * kArenaBlockSize > 0xFFFFFFF0ULL) {
      throw std::length_error("token texts exceed the text space");
    }
    const auto blockSize = static_cast<std::uint32_t>(units * kArenaBlockSize);
    // Not cleared: only the bytes a text is copied into are ever read.
    arena_.push_back(
        ArenaBlock{std::make_unique_for_overwrite<char[]>(blockSize), textSpaceEnd_, blockSize, 0});
    textSpaceEnd_ += blockSize;
    unitBlocks_.insert(unitBlocks_.end(), units, static_cast<std::uint32_t>(arena_.size() - 1));
  }
  ArenaBlock& block = arena_.back();
  char* const copy = block.data.get() + block.used;
  if (before != 0) copy[0] = static_cast<char>(prefix);
  if (!text.empty()) std::memcpy(copy + before, text.data(), text.size());
  const std::uint32_t offset = block.base + block.used + before;
  block.used += size;
  return offset;
}

bool TokenStream::IsKeptCopy(std::uint32_t offset, std::string_view text) const {
  const auto length = static_cast<std::uint32_t>(text.size());
  return length == 0 || std::memcmp(ArenaText(offset, length).data(), text.data(), length) == 0;
}

TokenStream::Shared TokenStream::Share(std::string_view text, std::uint8_t marks) {
  const auto place = reinterpret_cast<std::uintptr_t>(text.data());
  RecentText& recent =
      recent_[((place >> 3U) ^ (place >> 11U) ^ text.size() ^ marks) % kRecentTexts];
  const auto length = static_cast<std::uint32_t>(text.size());
  if (recent.data == text.data() && recent.length == length && recent.marks == marks &&
      IsKeptCopy(recent.offset, text)) {
    return recent.shared;
  }
  const std::uint64_t hash = std::hash<std::string_view>{}(text) ^ marks;
  if (2 * (sharedEntries_.size() + 1) > sharedTable_.size()) GrowShared();
  const std::size_t mask = sharedTable_.size() - 1;
  const std::uint64_t upper = hash & ~std::uint64_t{0xFFFFFFFF};
  std::size_t at = hash & mask;
  for (; sharedTable_[at] != 0; at = (at + 1) & mask) {
    if ((sharedTable_[at] & ~std::uint64_t{0xFFFFFFFF}) != upper) continue;
    const SharedEntry& entry = sharedEntries_[(sharedTable_[at] & 0xFFFFFFFF) - 1];
    if (entry.length == length && entry.marks == marks && IsKeptCopy(entry.offset, text)) {
      recent = RecentText{text.data(), length, marks, entry.offset, entry.shared};
      return entry.shared;
    }
  }
  // A new text: its word and the marks it carries are read once, here.
  Word word = tessalin::WordOf(text);
  std::uint8_t kept = marks;
  if (word == Word::Marked) kept = static_cast<std::uint8_t>(kept | tessalin::MarksOf(text));
  if (kept != 0) word = Word::Marked;
  const std::uint32_t offset = Intern(text, kept);
  const Shared shared{PlaceWide(offset, length), word};
  sharedEntries_.push_back(SharedEntry{hash, offset, length, marks, shared});
  sharedTable_[at] = upper | sharedEntries_.size();
  recent = RecentText{text.data(), length, marks, offset, shared};
  return shared;
}

std::vector<ByteBuffer> TokenStream::TakeBuffersBefore(std::int64_t index) {
  std::vector<ByteBuffer> taken;
  if (index <= spentBelow_ || index > count_) return taken;
  // The chunks before the one that holds `index`: every chunk is whole once there is more than
  // one.
  const auto whole = static_cast<std::size_t>(index) >> kChunkBits;
  for (; chunksHandedOn_ < whole; ++chunksHandedOn_) {
    taken.push_back(std::move(chunks_[chunksHandedOn_]));
  }
  const std::size_t chunksPerBuffer = LargeSource() ? kGroupChunksPerPage : 1;
  while (groupBuffersHandedOn_ < groupBuffers_.size() &&
         (groupBuffersHandedOn_ + 1) * chunksPerBuffer <= whole) {
    taken.push_back(std::move(groupBuffers_[groupBuffersHandedOn_++]));
  }
  spentBelow_ = index;
  if (cursor_ < spentBelow_) cursor_ = static_cast<int>(spentBelow_);
  return taken;
}

std::span<char> TokenStream::SpendBefore(std::int64_t index) {
  for (ByteBuffer& buffer : TakeBuffersBefore(index)) {
    if (buffer.capacity() == kLargePageSize) recycled_.push_back(std::move(buffer));
  }
  return TakeSpentSource();
}

ByteBuffer TokenStream::TakeRecycled() {
  if (recycled_.empty()) return {};
  ByteBuffer page = std::move(recycled_.back());
  recycled_.pop_back();
  return page;
}

std::span<char> TokenStream::TakeSpentSource() {
  // Every text of the source that a token left views lies at or after the base of its group
  // (SetTextOf keeps it so), and the bases grow with the tokens.
  std::size_t free = 0;
  if (spentBelow_ < count_) free = std::min<std::size_t>(GroupOf(spentBelow_).base, sourceSize_);
  if (free <= sourceTaken_) return {};
  const std::span<char> taken(source_.data() + sourceTaken_, free - sourceTaken_);
  sourceTaken_ = free;
#ifndef NDEBUG
  // What the caller writes there is its own: a text still read from it would read this.
  std::memset(taken.data(), '\x7f', taken.size());
#endif
  return taken;
}

bool TokenStream::SetIndex(int index) {
  if (index < spentBelow_ || !Has(index)) return false;
  cursor_ = index;
  return true;
}

bool TokenStream::SkipLine() {
  const int remembered = cursor_;
  for (;;) {
    if (!Has(cursor_)) break;
    ++cursor_;
    if (KindOf(cursor_) == TokenKind::LineEnd) {
      ++cursor_;
      break;
    }
  }
  if (Has(cursor_)) return true;
  cursor_ = remembered;
  return false;
}

bool TokenStream::SetKindOf(std::int64_t index, TokenKind kind) {
  if (!Valid(index)) return false;
  Slot& slot = SlotOf(index);
  slot = (slot & ~kKindMask) | static_cast<Slot>(kind);
  return true;
}

std::string_view TokenStream::ArenaText(std::uint32_t offset, std::uint32_t length) const {
  // The arena starts right after the source, in units of the block size.
  const ArenaBlock& owner = arena_[unitBlocks_[(offset - sourceSize_) / kArenaBlockSize]];
  return {owner.data.get() + (offset - owner.base), length};
}

bool TokenStream::SetTextOf(std::int64_t index, std::string_view text, std::uint8_t marks) {
  if (!Valid(index)) return false;
  const auto i = static_cast<std::size_t>(index);
  Slot& slot = SlotOf(index);
  if (marks == 0 && InSource(text)) {
    // A piece of the source keeps its own place, unless it carries marks, or lies before the
    // base of the token's group: the source behind the tokens handed on is written over, so no
    // token may view what lies before its group's first text.
    const Word word = tessalin::WordOf(text);
    const auto offset = text.empty() ? 0 : static_cast<std::uint32_t>(text.data() - source_.data());
    if (word != Word::Marked && (text.empty() || offset >= GroupAt(i >> kGroupBits).base)) {
      slot = Place(i, offset, static_cast<std::uint32_t>(text.size())) | (slot & kKindMask);
      SetWord(i, word);
      return true;
    }
  }
  const Shared shared = Share(text, marks);
  slot = shared.slot | (slot & kKindMask);
  SetWord(i, shared.word);
  return true;
}

std::uint8_t TokenStream::MarksOf(std::int64_t index) const {
  if (WordOf(index) != Word::Marked) return 0;
  // The text is a shared one: its marks are in the byte before it.
  const WideText& wide = wide_[SlotOf(index) >> kPayloadShift];
  return static_cast<std::uint8_t>(ArenaText(wide.offset - 1, 1)[0]);
}

std::string TokenStream::StatementTextAt(std::int64_t index) const {
  std::int64_t start = 0;
  for (std::int64_t i = index - 1; i >= 0; --i) {
    if (KindOf(i) == TokenKind::LineEnd) {
      start = i + 1;
      break;
    }
  }
  std::int64_t end = -1;
  bool ended = false;
  for (std::int64_t i = std::max<std::int64_t>(index, 0); Has(i); ++i) {
    const TokenKind kind = KindOf(i);
    if (kind == TokenKind::LineEnd || kind == TokenKind::Comment) {
      end = i - 1;
      ended = true;
      break;
    }
  }
  if (!ended) end = Count() - 1;
  std::string result;
  for (std::int64_t i = start; i <= end; ++i) {
    result.append(TextOf(i));
    result.push_back(' ');
  }
  return result;
}

}  // namespace tessalin
