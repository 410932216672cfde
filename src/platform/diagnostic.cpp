/*
 * Turns an error box into text for a stream, led by file and line when it lies in source,
 * otherwise by the program's name.
 */
#include <string>

#include "platform/platform.h"

namespace tessalin {
namespace {
std::string WithPlainLineFeeds(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Only a CR directly before LF goes: "a\r\nb" becomes "a\nb", but a lone or final CR stays.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out.push_back(text[i]);
  }
  return out;
}
}  // namespace

std::string FormatDiagnostic(const MessageBox& box) {
  std::string line;
  if (box.inSource) {
    line =
        box.file + ":" + std::to_string(box.line) + ": error: " + WithPlainLineFeeds(box.message);
  } else {
    line = "tessalin: error: " + WithPlainLineFeeds(box.text);
  }
  line.push_back('\n');
  return line;
}

}  // namespace tessalin
