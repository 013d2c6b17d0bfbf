#include "platform/forms/windows/wrapped_lines.h"

namespace forms {
namespace {

// Where a line's later rows begin: its second column, else its own indent; 0 when that
// would leave less than half the row.
std::size_t hanging_indent(std::string_view line, std::size_t width) {
  const std::size_t text = line.find_first_not_of(' ');
  if (text == std::string_view::npos) return 0;
  std::size_t indent = text;
  if (const std::size_t gap = line.find("  ", text); gap != std::string_view::npos) {
    if (const std::size_t column = line.find_first_not_of(' ', gap);
        column != std::string_view::npos)
      indent = column;
  }
  return indent <= width / 2 ? indent : 0;
}

void wrap(std::string_view line, std::size_t width, std::vector<std::string>& rows) {
  const std::size_t indent = hanging_indent(line, width);
  std::string rest(line);
  std::size_t start = 0;  // the first character of this row's own text
  while (rest.size() > width) {
    std::size_t cut = rest.rfind(' ', width);
    std::size_t end = cut;
    while (end != std::string::npos && end > start && rest[end - 1] == ' ') --end;
    if (cut == std::string::npos || end <= start) cut = end = width;  // one long word
    rows.push_back(rest.substr(0, end));
    const std::size_t next = rest.find_first_not_of(' ', cut);
    if (next == std::string::npos) return;
    rest = std::string(indent, ' ') + rest.substr(next);
    start = indent;
  }
  rows.push_back(std::move(rest));
}

}  // namespace

std::vector<std::string> wrapped_lines(std::string_view text, std::size_t width) {
  std::vector<std::string> rows;
  while (true) {
    const auto cr = text.find('\r');
    const std::string_view line = text.substr(0, cr);
    if (width == 0)
      rows.emplace_back();
    else
      wrap(line, width, rows);
    if (cr == std::string_view::npos) break;
    text.remove_prefix(cr + 1);
  }
  return rows;
}

}  // namespace forms
