/*
 * Splits a command's words into operands and switches in one pass, and throws at the first switch
 * the caller's letters do not allow.
 */
#include "utils/tail_words.h"

#include "platform/dos/ascii_case.h"

namespace utils {

InvalidSwitch::InvalidSwitch(std::string_view word)
    : std::runtime_error("Invalid switch - " + std::string(word)) {}

TailWords take_apart(const std::vector<std::string>& words, std::string_view letters,
                     std::string_view with_values) {
  TailWords tail;
  for (const auto& word : words) {
    if (!word.starts_with('/')) {
      tail.operands.push_back(word);
      continue;
    }
    if (word.size() < 2) throw InvalidSwitch(word);
    const char letter = dos::upper(word[1]);
    if (letters.find(letter) == std::string_view::npos) throw InvalidSwitch(word);
    std::string value = word.substr(2);
    if (value.starts_with(':')) value.erase(0, 1);
    // The word's length is tested, not the value's, so "/N:" is refused too where N takes no
    // value, though its value is empty.
    if (word.size() > 2 && with_values.find(letter) == std::string_view::npos)
      throw InvalidSwitch(word);
    tail.switches.push_back({letter, std::move(value), word});
  }
  return tail;
}

}  // namespace utils
