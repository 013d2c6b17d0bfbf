/*
 * Turns the command line into options, reads the whole input before writing a byte, and sorts
 * views of its lines. The switch table refuses a bad column while the tail is parsed, so
 * sort_options meets only usable ones. An exception on the way becomes a message and status 1.
 */
#include "utils/sort_command.h"

#include <algorithm>
#include <optional>

#include "platform/dos/command_tail.h"
#include "platform/dos/error.h"
#include "platform/dos/whole_number.h"
#include "utils/collation.h"
#include "utils/text_lines.h"

namespace utils {
namespace {

struct SortOptions {
  bool reverse = false;
  std::size_t column = 0;  // from 0
};

// "/+n": the column sorted by, from 1.
std::optional<std::size_t> column_of(std::string_view value) {
  const auto n = dos::whole_number<std::size_t>(value);
  if (!n || *n == 0) return std::nullopt;
  return n;
}

constexpr dos::SwitchRule sort_switches[] = {
    {"R"}, {"+", true, [](std::string_view value) { return column_of(value).has_value(); }}};

SortOptions sort_options(const std::vector<std::string>& args) {
  const dos::Tail tail(dos::lex_words(args), sort_switches);
  if (const auto operands = tail.operands(); !operands.empty())
    throw dos::Error("Invalid parameter - " + operands.front(), dos::Code::invalid_parameter);
  SortOptions options;
  options.reverse = tail.has("R");
  // The rule in sort_switches has already accepted this value, so column_of holds a number: "/+2"
  // gives column 1.
  if (const auto column = tail.value("+")) options.column = *column_of(*column) - 1;
  return options;
}

}  // namespace

int sort_command(const std::vector<std::string>& args, Streams& streams) {
  try {
    const SortOptions options = sort_options(args);
    const std::string text = read_whole_text(streams.in);
    // Each Line views into text, which must stay unchanged until the last one is written.
    std::vector<Line> lines;
    for_each_line(text, [&](const Line& line) { lines.push_back(line); });
    std::stable_sort(lines.begin(), lines.end(), [&](const Line& a, const Line& b) {
      const int order = collate(a.text, b.text, options.column);
      // Reversing swaps the test rather than the finished list, so equal lines keep their input
      // order under /R too.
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
