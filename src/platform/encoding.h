#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tessalin {

class Platform;

bool IsValidUtf8(std::string_view bytes);
// Invalid sequences become U+FFFD.
std::string RepairUtf8(std::string bytes);
std::string Utf8FromUtf16Le(std::string_view bytes);
std::string Utf8FromWindows1252(std::string_view bytes);

// Decodes the bytes of a source file by its byte-order mark: UTF-8, UTF-16 little-endian, or,
// without a mark, the platform's 8-bit code page. Nothing for a refused encoding (UTF-16
// big-endian, UTF-32) and for a file that is not text (it holds a NUL character).
std::optional<std::string> DecodeSourceBytes(std::string bytes, Platform& platform);

}  // namespace tessalin
