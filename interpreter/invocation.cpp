#include "interpreter/invocation.h"

namespace interpreter {
namespace {

std::string_view skip_blanks(std::string_view text) {
  const auto start = text.find_first_not_of(" \t");
  return start == std::string_view::npos ? std::string_view{} : text.substr(start);
}

}  // namespace

Invocation parse_invocation(std::string_view tail) {
  tail = skip_blanks(tail);
  if (tail.empty()) return Interactive{};
  if (tail.size() >= 2 && tail[0] == '/' && (tail[1] == 'C' || tail[1] == 'c'))
    return OneCommand{std::string(skip_blanks(tail.substr(2)))};
  return BadSwitch{std::string(tail.substr(0, tail.find_first_of(" \t")))};
}

}  // namespace interpreter
