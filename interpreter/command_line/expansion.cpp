#include "interpreter/command_line/expansion.h"

#include <algorithm>
#include <optional>

#include "platform/dos/ascii_case.h"
#include "platform/dos/cp437_text.h"
#include "platform/dos/environment.h"

namespace interpreter {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// A variable's value as typed text; PATH's DOS view is made of names in code page 437.
void append_value(std::string& expanded, std::string_view name) {
  // A name already in upper case is looked up once: an unset one is looked for in the
  // whole environment.
  const auto in_upper_case = [&] {
    return std::none_of(name.begin(), name.end(), [](char c) { return c >= 'a' && c <= 'z'; });
  };
  if (dos::equal_ignoring_case(name, "PATH")) {
    auto value = dos::get_variable(name);
    if (!value && !in_upper_case()) value = dos::get_variable(dos::upper(name));
    if (value) expanded += dos::cp437_to_utf8(*value);
    return;
  }
  auto value = dos::stored_variable(name);
  if (!value && !in_upper_case()) value = dos::stored_variable(dos::upper(name));
  if (value) expanded += *value;
}

}  // namespace

void expand_batch_line(std::string_view line, std::span<const std::string> parameters,
                       std::string& expanded) {
  expanded.clear();
  expanded.reserve(line.size() + 128);  // room for a value or two without a copy
  for (std::size_t i = 0; i < line.size();) {
    if (line[i] != '%') {
      const auto run = std::min(line.find('%', i), line.size());
      expanded.append(line, i, run - i);
      i = run;
    } else if (i + 1 == line.size()) {
      ++i;  // a last lone %
    } else if (line[i + 1] == '%') {
      expanded += '%';
      i += 2;
    } else if (is_digit(line[i + 1])) {
      const auto n = static_cast<std::size_t>(line[i + 1] - '0');
      if (n < parameters.size()) expanded += parameters[n];
      i += 2;
    } else {
      const auto close = line.find('%', i + 1);
      if (close == std::string_view::npos) {
        ++i;
      } else {
        append_value(expanded, line.substr(i + 1, close - i - 1));
        i = close + 1;
      }
    }
  }
}

}  // namespace interpreter
