#include "utils/sort_command.h"

#include <algorithm>
#include <charconv>

#include "platform/dos/error.h"
#include "utils/collation.h"
#include "utils/tail_words.h"
#include "utils/text_lines.h"

namespace utils {
namespace {

struct SortOptions {
  bool reverse = false;
  std::size_t column = 0;  // from 0
};

SortOptions sort_options(const std::vector<std::string>& args) {
  const TailWords tail = take_apart(args, "R+", "+");
  if (!tail.operands.empty())
    throw dos::Error("Invalid parameter - " + tail.operands.front(), dos::Code::invalid_parameter);
  SortOptions options;
  for (const auto& s : tail.switches) {
    if (s.letter == 'R') {
      options.reverse = true;
      continue;
    }
    std::size_t n = 0;
    const auto [end, error] = std::from_chars(s.value.data(), s.value.data() + s.value.size(), n);
    if (s.value.empty() || error != std::errc() || end != s.value.data() + s.value.size() || n == 0)
      throw InvalidSwitch(s.word);
    options.column = n - 1;
  }
  return options;
}

}  // namespace

int sort_command(const std::vector<std::string>& args, Streams& streams) {
  try {
    const SortOptions options = sort_options(args);
    const std::string text = read_whole_text(streams.in);
    std::vector<Line> lines;
    for_each_line(text, [&](const Line& line) { lines.push_back(line); });
    std::stable_sort(lines.begin(), lines.end(), [&](const Line& a, const Line& b) {
      const int order = collate(a.text, b.text, options.column);
      return options.reverse ? order > 0 : order < 0;
    });
    for (const Line& line : lines) streams.out << line.text << (line.end.empty() ? "\n" : line.end);
    streams.out.flush();
    return 0;
  } catch (const std::exception& e) {
    streams.err << e.what() << "\n";
    return 1;
  }
}

}  // namespace utils
