#pragma once
// Text read line by line from a descriptor as DOS reads text: a Ctrl-Z byte ends it. Each
// line keeps its end as it was ("\r\n", "\n", or none for a last line without one), so that
// what is written again has the bytes it had; a line may be of any length.

#include <optional>
#include <string>
#include <string_view>

namespace utils {

struct Line {
  std::string_view text;  // without its end; a CR before the LF belongs to the end
  std::string_view end;
};

// One line at a time, read in large pieces.
class LineSource {
 public:
  explicit LineSource(int fd) : fd_(fd) {}
  // The next line, valid until the next call; nothing at the end. Throws dos::Error("Read
  // fault") when the descriptor cannot be read.
  std::optional<Line> next();

 private:
  bool fill();  // more bytes read; false at the end

  int fd_;
  bool ended_ = false;
  std::string buffer_;
  std::size_t start_ = 0;
};

// The whole text of the descriptor, up to a Ctrl-Z; and that text cut into its lines.
std::string read_whole_text(int fd);
// Lines of `text` as LineSource gives them.
template <typename Take>
void for_each_line(std::string_view text, Take take) {
  while (!text.empty()) {
    const std::size_t lf = text.find('\n');
    std::size_t end = lf == std::string_view::npos ? text.size() : lf;
    const std::size_t next = lf == std::string_view::npos ? text.size() : lf + 1;
    if (lf != std::string_view::npos && end > 0 && text[end - 1] == '\r') --end;
    take(Line{text.substr(0, end), text.substr(end, next - end)});
    text.remove_prefix(next);
  }
}

}  // namespace utils
