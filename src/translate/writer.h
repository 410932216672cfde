#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lexer/token_stream.h"

namespace tessalin {

// Two spaces per level; nothing for a level of 0 or below.
std::string IndentText(int level);

// An output text in one or more buffers of its own, in order.
class OutputText {
 public:
  struct Piece {
    std::unique_ptr<char[]> heap;  // the buffer, when it was allocated for the output,
    TokenStream::Chunk slots;      // or when it held token slots before
    char* data = nullptr;
    std::size_t capacity = 0;
    std::size_t size = 0;  // the bytes of output in it
  };
  explicit OutputText(std::vector<Piece> pieces) : pieces_(std::move(pieces)) {}
  // The pieces of text, in order; together they are the output.
  std::vector<std::string_view> Pieces() const;
  std::string Joined() const;

 private:
  std::vector<Piece> pieces_;
};

// Turns the rewritten tokens into the output text: tokens joined by the spacing rules, lines
// re-indented by block structure, cut at an IDE option trailer, CR LF line ends, and the
// generated constructor code appended after a separator line. `advice` is offered the output
// buffers before they are written, as the stream offers its large buffers.
OutputText WriteOutputText(const TokenStream& tokens, std::string_view constructorCode,
                           const TokenStream::LargeBufferAdvice& advice = {});
// The same for a stream that is read for the last time: the chunks of token slots the writer
// has read past are reused for the output instead of new memory, and their tokens read as
// outside the stream afterwards (TokenStream::ReleaseChunksBefore).
OutputText WriteLastOutputText(TokenStream& tokens, std::string_view constructorCode,
                               const TokenStream::LargeBufferAdvice& advice = {});
// The same as WriteOutputText, as a string.
std::string WriteOutput(const TokenStream& tokens, std::string_view constructorCode);

// The UTF-8 byte-order mark, written in front of an output that holds a character outside
// ASCII (the compiler reads a file without it as ASCII).
inline constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
bool NeedsUtf8Mark(std::string_view output);
bool NeedsUtf8Mark(const std::vector<std::string_view>& pieces);

}  // namespace tessalin
