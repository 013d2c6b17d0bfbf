#pragma once
// A command's tail taken apart as every command reads it, and its switches checked against
// the ones the command takes, so that "Invalid switch - /X" comes from one place.
//
// Words lie between blanks; double quotes group blanks into a word and are dropped. A word
// that begins with '/' outside quotes holds switches, one at each '/' ("/A/B" is two, "/-Y"
// one, "/O:N" one with a value); a '/' after a word's first character is a directory
// separator ("sub/f.txt"). A command that joins files has '+' as a word of its own.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dos {

struct TailWord {
  enum class Kind : std::uint8_t { operand, plus, switch_word };
  Kind kind = Kind::operand;
  std::string text;         // an operand without its quotes; a switch as typed ("/o:n"); "+"
  std::size_t offset = 0;   // where it begins in the tail
  std::size_t length = 0;   // the characters of the tail it spans, quotes included
  bool open_quote = false;  // it ends inside a double quote left open
};

struct TailRules {
  bool plus = false;                    // '+' outside quotes stands on its own (COPY)
  bool switches = true;                 // a leading '/' begins switches
  std::string_view separators = " \t";  // outside quotes; a batch file's parameters add ";=,"
};

std::vector<TailWord> lex_tail(std::string_view tail, TailRules rules = {});
// The first of those words (the first switch of "/A/B"), without reading the rest.
std::optional<TailWord> first_tail_word(std::string_view tail, TailRules rules = {});

// The words a program was given (argv[1..]), split and unquoted by whoever started it: a
// word that begins with '/' holds switches as lex_tail reads them, any other is one operand
// as given, blanks and all. Offsets are within each word.
std::vector<TailWord> lex_words(std::span<const std::string> words);

// A switch a command takes: its name after the '/', in upper case ("W", "-Y", "A"), and
// whether letters may follow it ("/O:N", "/ON", "/A-D"; a ':' before them is dropped). A
// value `accepts` refuses (as typed, its ':' dropped) makes it an invalid switch; a name of
// "" with a value takes a switch that is a value alone ("/3").
struct SwitchRule {
  std::string_view name;
  bool takes_value = false;
  bool (*accepts)(std::string_view value) = nullptr;
};

// A tail whose switches are all the command's own. Throws Error(Code::invalid_switch),
// "Invalid switch - /X" with the switch as typed, for any other; "/?" is every command's.
class Tail {
 public:
  struct Item {
    TailWord word;
    std::string_view name;    // a switch's rule name ("?" for help); "" for others
    std::string value;        // a switch's value in upper case, its ':' dropped
    std::string typed_value;  // the value as typed, its ':' dropped
  };

  Tail(std::string_view tail, std::span<const SwitchRule> switches, TailRules rules = {});
  // The words lex_tail or lex_words gave.
  Tail(std::vector<TailWord> words, std::span<const SwitchRule> switches);

  const std::vector<Item>& items() const { return items_; }
  std::vector<std::string> operands() const;
  bool asks_help() const { return has("?"); }
  bool has(std::string_view name) const;
  // The value of the last switch of that name, when one was given.
  std::optional<std::string> value(std::string_view name) const;

 private:
  std::vector<Item> items_;
};

}  // namespace dos
