#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lexer/token_stream.h"
#include "support/large_buffer.h"

namespace tessalin {

// An output text in one or more buffers of its own, in order, and a last piece viewed where
// it lies (the generated code, which outlives the text).
class OutputText {
 public:
  struct Piece {
    ByteBuffer buffer;
    std::size_t size = 0;  // the bytes of output in it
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

// Turns the rewritten tokens into the output text: tokens joined by the spacing rules, lines
// re-indented by block structure, cut at an IDE option trailer, CR LF line ends, and the
// generated constructor code appended after a separator line. The stream is read for the last
// time: the memory of the tokens the writer has read past goes on into the output instead of
// new memory, and those tokens read as outside the stream afterwards. The constructor code is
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
