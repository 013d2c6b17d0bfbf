/*
 * Turns the command tail into one of three requests by reading a word at a time and stopping at
 * the first /C or /?, so that a command's own switches are not judged here.
 */
#include "interpreter/shell/invocation.h"

#include <vector>

#include "platform/dos/blanks.h"
#include "platform/dos/command_tail.h"
#include "platform/dos/error.h"

namespace interpreter {
namespace {

constexpr dos::SwitchRule invocation_switches[] = {{"P"}, {"C", true}};

}  // namespace

// Word by word: what follows /C is the command's, not read here.
Invocation parse_invocation(std::string_view tail) {
  bool autoexec = false;
  std::size_t at = 0;
  while (auto word = dos::first_tail_word(tail.substr(at))) {
    // The word's offset counts from `at`; adding it makes the offset one in the whole tail.
    word->offset += at;
    const dos::Tail own(std::vector{std::move(*word)}, invocation_switches);
    const dos::Tail::Item& item = own.items().front();
    at = item.word.offset + item.word.length;
    // Only the two characters of "/C" are passed over, not the word: in " /Cver" the offset is 1,
    // so the command starts at 3, "ver".
    if (item.name == "C")
      return OneCommand{std::string(dos::skip_blanks_and_tabs(tail.substr(item.word.offset + 2))),
                        autoexec};
    if (item.name == "?") return Usage{};
    if (item.name != "P")
      throw dos::Error(std::string(dos::message::invalid_parameter) + " - " + item.word.text,
                       dos::Code::invalid_parameter);
    autoexec = true;
  }
  return Interactive{autoexec};
}

}  // namespace interpreter
