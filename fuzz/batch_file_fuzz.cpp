// A batch file's text as the interpreter reads it, on any text: its lines in order, GOTO
// finding the line after the first label of a name in either case, and the % forms of
// each line replaced with no variable set.
//
// Input: the batch file's text.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/check.h"
#include "interpreter/batch/batch_file.h"
#include "interpreter/command_line/expansion.h"
#include "platform/dos/ascii_case.h"

namespace {

const std::vector<std::string> parameters = {"NAME", "one", "two"};

std::vector<std::string> lines_of(std::string_view text) {
  interpreter::BatchFile batch{std::string(text), parameters};
  std::vector<std::string> lines;
  while (auto line = batch.next_line()) lines.emplace_back(*line);
  return lines;
}

// A label's first eight characters (UTF-8 code points), by which labels are told apart.
std::string_view first_eight(std::string_view label) {
  std::size_t end = 0;
  for (int characters = 0; end < label.size() && characters < 8; ++characters) {
    ++end;
    while (end < label.size() && (static_cast<unsigned char>(label[end]) & 0xC0) == 0x80) ++end;
  }
  return label.substr(0, end);
}

// The line after the first one whose label's first eight characters are `label`'s in
// either case; none at the end.
std::optional<std::string> after_label(const std::vector<std::string>& lines,
                                       std::string_view label) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto found = interpreter::label_of(lines[i]);
    if (found && dos::equal_ignoring_case(first_eight(*found), first_eight(label)))
      return i + 1 < lines.size() ? std::optional(lines[i + 1]) : std::nullopt;
  }
  fuzz::require(false, "a label of the text is found in it");
  return std::nullopt;
}

void check_expansion(const std::string& line) {
  using fuzz::require;
  const auto expanded = interpreter::expand_batch_line(line, parameters);
  const auto percents = [](std::string_view text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '%'));
  };
  if (line.find('%') == std::string::npos) require(expanded == line, "no % form, no change");
  require(percents(expanded) <= percents(line) / 2, "a % is left only for each %%");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ::clearenv();  // no %NAME% has a value
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using fuzz::require;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto lines = lines_of(text);

  std::string joined;
  for (const auto& line : lines) {
    require(line.find('\n') == std::string::npos, "a line holds no line end");
    joined += line + '\n';
  }
  require(joined == text || (!joined.empty() && joined.substr(0, joined.size() - 1) == text),
          "the lines are the whole text");

  for (const auto& line : lines) {
    check_expansion(line);
    const auto label = interpreter::label_of(line);
    if (!label) continue;
    interpreter::BatchFile batch{std::string(text), parameters};
    require(batch.go_to(":" + std::string(*label)), "GOTO finds each label of the text");
    require(batch.next_line() == after_label(lines, *label), "GOTO goes on after the first");
  }
  return 0;
}
