#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "lexer/token_stream.h"

namespace tessalin {

// Two spaces per level; nothing for a level of 0 or below.
std::string IndentText(int level);

// An output text in a buffer of its own.
class OutputText {
 public:
  OutputText(std::unique_ptr<char[]> data, std::size_t size)
      : data_(std::move(data)), size_(size) {}
  std::string_view View() const { return {data_.get(), size_}; }

 private:
  std::unique_ptr<char[]> data_;
  std::size_t size_ = 0;
};

// Turns the rewritten tokens into the output text: tokens joined by the spacing rules, lines
// re-indented by block structure, cut at an IDE option trailer, CR LF line ends, and the
// generated constructor code appended after a separator line. `advice` is offered the output
// buffer before it is written, as the stream offers its large buffers.
OutputText WriteOutputText(const TokenStream& tokens, std::string_view constructorCode,
                           const TokenStream::LargeBufferAdvice& advice = {});
// The same, as a string.
std::string WriteOutput(const TokenStream& tokens, std::string_view constructorCode);

// The UTF-8 byte-order mark, written in front of an output that holds a character outside
// ASCII (the compiler reads a file without it as ASCII).
inline constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
bool NeedsUtf8Mark(std::string_view output);

}  // namespace tessalin
