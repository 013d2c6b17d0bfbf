#pragma once
// A command's words taken apart as DOS's external commands take them: each word that begins
// with '/' a switch (its letter, then what follows, a ':' before it dropped: "/C:yn"), the
// others operands, in their order.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace utils {

struct Switch {
  char letter = 0;    // in upper case: 'C', or '+' for SORT's "/+n"
  std::string value;  // "yn" of "/C:yn" and of "/Cyn"; "" for "/N"
  std::string word;   // as typed: "/c:yn"
};

struct TailWords {
  std::vector<Switch> switches;
  std::vector<std::string> operands;
};

// A switch the command does not know: what() is "Invalid switch - /X", the word as typed.
class InvalidSwitch : public std::runtime_error {
 public:
  explicit InvalidSwitch(std::string_view word);
};

// The words, each switch's letter one of `letters` (upper case), else InvalidSwitch. A
// switch without a value is refused where `with_values` does not hold its letter.
TailWords take_apart(const std::vector<std::string>& words, std::string_view letters,
                     std::string_view with_values = {});

}  // namespace utils
