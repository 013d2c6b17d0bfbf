/*
 * Splits text into rows of offsets, first at line ends and then, where a stretch is too long, at
 * blanks or at the width.
 */
#include "platform/forms/controls/text_lines.h"

#include <algorithm>

namespace forms {

std::size_t line_end_at(std::string_view text, std::size_t at) {
  if (at >= text.size()) return 0;
  if (text[at] == '\r') return at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1;
  return text[at] == '\n' ? 1 : 0;
}

std::vector<TextLine> wrap_lines(std::string_view text, int width) {
  const auto w = static_cast<std::size_t>(std::max(1, width));
  std::vector<TextLine> lines;
  std::size_t start = 0;
  while (true) {
    std::size_t end = start;
    while (end < text.size() && line_end_at(text, end) == 0) ++end;
    std::size_t at = start;
    while (end - at > w) {
      // Looks one character past the width, so a blank right after a full row counts: "ab cd" at
      // width 2 gives [0, 2) and [3, 5). A blank at position 0 is passed over, as it would leave
      // an empty row.
      const std::size_t blank = text.substr(at, w + 1).find_last_of(' ');
      if (blank != std::string_view::npos && blank > 0) {
        lines.push_back({at, at + blank});
        at += blank + 1;
      } else {
        lines.push_back({at, at + w});
        at += w;
      }
    }
    lines.push_back({at, end});
    if (end >= text.size()) break;
    start = end + line_end_at(text, end);
  }
  return lines;
}

}  // namespace forms
