#include "interpreter/shell/invocation.h"

#include "platform/dos/ascii_case.h"
#include "platform/dos/blanks.h"

namespace interpreter {
namespace {

bool is_switch(std::string_view tail, char letter) {
  return tail.size() >= 2 && tail[0] == '/' && dos::upper(tail[1]) == letter;
}

}  // namespace

Invocation parse_invocation(std::string_view tail) {
  tail = dos::skip_blanks_and_tabs(tail);
  if (is_switch(tail, 'P') && (tail.size() == 2 || dos::is_blank_or_tab(tail[2]))) {
    auto invocation = parse_invocation(tail.substr(2));
    if (auto* interactive = std::get_if<Interactive>(&invocation)) interactive->autoexec = true;
    if (auto* one = std::get_if<OneCommand>(&invocation)) one->autoexec = true;
    return invocation;
  }
  if (tail.empty()) return Interactive{};
  if (is_switch(tail, 'C'))
    return OneCommand{std::string(dos::skip_blanks_and_tabs(tail.substr(2)))};
  return BadSwitch{std::string(tail.substr(0, tail.find_first_of(" \t")))};
}

}  // namespace interpreter
