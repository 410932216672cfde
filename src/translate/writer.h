#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lexer/token_stream.h"
#include "support/large_buffer.h"

namespace tessalin {

// An output text in one or more buffers, in order, and a last piece viewed where it lies (the
// generated code, which outlives the text). A buffer is the text's own, or memory lent to it: the
// source that a token stream no longer reads, which the text must not outlive.
class OutputText {
 public:
  struct Piece {
    ByteBuffer buffer;     // the memory the piece owns, if any
    std::span<char> lent;  // or the memory lent to it
    std::size_t size = 0;  // the bytes of output in it
    char* data() const { return buffer.empty() ? lent.data() : buffer.data(); }
    std::size_t capacity() const { return buffer.empty() ? lent.size() : buffer.capacity(); }
  };
  explicit OutputText(std::vector<Piece> pieces, std::string_view last = {})
      : pieces_(std::move(pieces)), last_(last) {}
  // The pieces of text, in order; together they are the output.
  std::vector<std::string_view> Pieces() const;
  std::string Joined() const;

 private:
  std::vector<Piece> pieces_;
  std::string_view last_;
};

// Writes the output of a stream while the walk is still under way: the lines the walk has left
// behind are written, and the memory of their tokens goes on into the output, before the rest of
// the source is lexed. What it writes, and how, is what WriteLastOutputText below says.
class StreamWriter {
 public:
  StreamWriter(TokenStream& tokens, LargePageAdvice advice);
  StreamWriter(const StreamWriter&) = delete;
  StreamWriter& operator=(const StreamWriter&) = delete;
  ~StreamWriter();

  // Writes what lies far enough before `settled`, the first token that a step may still read
  // or change: the spacing rules read a few tokens ahead of the one written.
  void WriteBefore(std::int64_t settled);
  // Writes the rest, and the constructor code after it.
  OutputText Finish(std::string_view constructorCode);

 private:
  struct State;
  // A writer that only reads the stream, handing nothing on.
  explicit StreamWriter(std::unique_ptr<State> state);
  friend std::string WriteOutput(const TokenStream& tokens, std::string_view constructorCode);

  static constexpr std::int64_t kLookAhead = 4;
  std::unique_ptr<State> state_;
};

// Turns the rewritten tokens into the output text: tokens joined by the spacing rules, lines
// re-indented by block structure, cut at an IDE option trailer, CR LF line ends, and the
// generated constructor code appended after a separator line. The stream is read for the last
// time: the memory of the tokens the writer has read past, and the source they viewed, goes on
// into the output instead of new memory, and those tokens read as outside the stream
// afterwards; the text must not outlive the stream. The constructor code is
// not copied: the text's last piece views it, and it must outlive the text. `advice` is offered
// the output's own buffers before they are written.
OutputText WriteLastOutputText(TokenStream& tokens, std::string_view constructorCode,
                               LargePageAdvice advice = nullptr);
// The same output as a string, the stream left as it is.
std::string WriteOutput(const TokenStream& tokens, std::string_view constructorCode);

// The UTF-8 byte-order mark, written in front of an output that holds a character outside
// ASCII (the compiler reads a file without it as ASCII).
inline constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
bool NeedsUtf8Mark(std::string_view output);
bool NeedsUtf8Mark(const std::vector<std::string_view>& pieces);

}  // namespace tessalin
