#pragma once
// A command's tail taken apart as every command reads it, and its switches checked against
// the ones the command takes, so that "Invalid switch - /X" comes from one place.
//
// Words lie between blanks; double quotes group blanks into a word and are dropped. A word
// that begins with '/' outside quotes holds switches, one at each '/' ("/A/B" is two, "/-Y"
// one, "/O:N" one with a value); a '/' after a word's first character is a directory
// separator ("sub/f.txt"). A command that joins files has '+' as a word of its own; a
// command line has its redirections and pipes, IF its "==", FOR the parentheses of its set.
// A text kept as typed (ECHO's, SET's, the command IF and FOR carry out) is the tail from a
// word's offset on: the lexer reads no further than it is asked to.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dos {

struct TailWord {
  // A mark is one of the rules' words of punctuation: "|", "<", ">", ">>", "==", "(", ")".
  enum class Kind : std::uint8_t { operand, plus, switch_word, mark };
  Kind kind = Kind::operand;
  std::string text;         // an operand without its quotes (if the rules make texts); a switch as
                            // typed ("/o:n"); "+"; a mark
  std::size_t offset = 0;   // where it begins in the tail
  std::size_t length = 0;   // the characters of the tail it spans, quotes included
  bool open_quote = false;  // it ends inside a double quote left open

  std::size_t end() const { return offset + length; }
  // The word as it stands in `tail`, quotes kept.
  std::string_view typed(std::string_view tail) const { return tail.substr(offset, length); }
  bool is_mark(std::string_view mark) const { return kind == Kind::mark && text == mark; }
  // "/?", which asks any command for its help.
  bool asks_help() const { return kind == Kind::switch_word && text == "/?"; }
};

// Each rule makes characters outside quotes end a word and stand as words of their own.
struct TailRules {
  bool plus = false;                    // '+' (COPY)
  bool switches = true;                 // a leading '/' begins switches
  bool redirections = false;            // '|', '<', '>' and ">>" (a command line)
  bool equals = false;                  // "==" (IF); a single '=' is text
  bool parentheses = false;             // '(' and ')' (FOR's line)
  bool set_end = false;                 // ')' alone (in FOR's set, where '(' is text)
  std::string_view separators = " \t";  // a batch file's parameters add ";=,"
  // Each operand's text is made; without it only where it lies (IF, whose strings may be
  // long and are compared as typed).
  bool texts = true;
};

// The rules with every character's classes, made once: at compile time for the rules a
// command reads by, as every line is read by them.
class TailSyntax {
 public:
  static constexpr std::uint8_t separator = 1;
  static constexpr std::uint8_t word_end = 2;
  static constexpr std::uint8_t quote = 4;
  static constexpr std::uint8_t mark_start = 8;  // a mark may begin with it

  constexpr explicit TailSyntax(const TailRules& rules) : rules_(rules) {
    for (const char c : rules.separators) set(c, separator | word_end);
    if (rules.plus) set('+', word_end);
    if (rules.redirections)
      for (const char c : {'|', '<', '>'}) set(c, mark_start);
    if (rules.equals) set('=', mark_start);
    if (rules.parentheses)
      for (const char c : {'(', ')'}) set(c, mark_start);
    if (rules.set_end) set(')', mark_start);
    set('"', quote);
  }

  const TailRules& rules() const { return rules_; }
  std::uint8_t classes(char c) const { return classes_[byte(c)]; }
  // Where the characters of no class end, from `at` on.
  const char* plain_text_end(const char* at, const char* end) const;

 private:
  static constexpr std::size_t byte(char c) { return static_cast<unsigned char>(c); }
  // The bytes below 0x40 and '|' are found eight at a time; a class on any other byte
  // makes the scan look at each.
  static constexpr bool found_in_words(char c) { return byte(c) < 0x40 || c == '|'; }
  constexpr void set(char c, std::uint8_t classes) {
    classes_[byte(c)] |= classes;
    if (!found_in_words(c)) by_words_ = false;
    if (c == '|') bar_ = true;
  }

  TailRules rules_;
  std::array<std::uint8_t, 256> classes_{};
  bool by_words_ = true;
  bool bar_ = false;  // '|' has a class
};

// What commands read by when they say nothing: blanks and tabs between words, switches.
inline constexpr TailSyntax plain_tail_syntax{TailRules{}};

// The words of a tail one at a time, so that a command can stop where its own text begins.
class TailReader {
 public:
  // The syntax is kept by reference: it outlives the reader.
  TailReader(std::string_view tail, const TailSyntax& syntax);
  TailReader(std::string_view tail, const TailSyntax&& syntax) = delete;

  // The next word, or nothing at the end. A word beginning with '/' gives one switch at a
  // time ("/A/B": "/A", then "/B").
  std::optional<TailWord> next();
  // The tail from where the next word begins (separators skipped), as typed.
  std::string_view rest();
  // From here on "==" is text (IF's second string, "b==c", is one word).
  void take_equals_as_text() { equals_ = false; }

 private:
  const TailRules& rules() const { return syntax_->rules(); }
  std::uint8_t classes(std::size_t at) const { return syntax_->classes(tail_[at]); }
  bool ends_word(std::size_t at) const;
  bool skip_separators();
  TailWord read_operand();
  TailWord read_switch();
  TailWord read_mark();
  std::size_t mark_length(std::size_t at) const;

  std::string_view tail_;
  const TailSyntax* syntax_;
  bool equals_;
  std::size_t at_ = 0;
};

std::vector<TailWord> lex_tail(std::string_view tail, const TailSyntax& syntax = plain_tail_syntax);
std::vector<TailWord> lex_tail(std::string_view tail, const TailRules& rules);
// A word's text from its typed form: its double quotes dropped.
std::string without_quotes(std::string_view typed);
// The first of those words (the first switch of "/A/B"), without reading the rest.
std::optional<TailWord> first_tail_word(std::string_view tail,
                                        const TailSyntax& syntax = plain_tail_syntax);
std::optional<TailWord> first_tail_word(std::string_view tail, const TailRules& rules);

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
  // A name that may be cut down to this many letters ("/H", "/HIST" for /HISTORY); 0 for
  // none. Such a switch takes no value.
  std::size_t shortest = 0;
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
