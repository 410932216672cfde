#pragma once

#include <cstdint>
#include <string_view>

namespace tessalin {

// The kind of a token. The numeric values are part of the contract: a position outside a
// stream reads as kind 0, which is also `Operator`.
enum class TokenKind : std::uint8_t {
  Operator = 0,
  Identifier = 1,
  Number = 2,
  String = 3,
  Comment = 4,
  LineEnd = 5,
  AsmLine = 6,
};

// The text of every `LineEnd` token.
inline constexpr std::string_view kLineFeed = "\n";

}  // namespace tessalin
