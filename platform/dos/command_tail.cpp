#include "platform/dos/command_tail.h"

#include <algorithm>
#include <array>

#include "platform/dos/ascii_case.h"
#include "platform/dos/error.h"

namespace dos {
namespace {

class Lexer {
 public:
  Lexer(std::string_view tail, TailRules rules) : tail_(tail), rules_(rules) {
    for (const char c : rules.separators) classes_[byte(c)] = separator | word_end;
    if (rules.plus) classes_[byte('+')] |= word_end;
    classes_[byte('"')] = quote;
  }

  std::vector<TailWord> words() {
    std::vector<TailWord> words;
    while (skip_separators()) read_word(words);
    return words;
  }

  // Nothing for a blank tail; of "/A/B" the first switch.
  std::optional<TailWord> first_word() {
    if (!skip_separators()) return std::nullopt;
    std::vector<TailWord> words;
    read_word(words);
    return std::move(words.front());
  }

 private:
  // Every character of every command line is classed: by a table, not a search of the
  // separators.
  static constexpr std::uint8_t separator = 1;
  static constexpr std::uint8_t word_end = 2;
  static constexpr std::uint8_t quote = 4;
  static std::size_t byte(char c) { return static_cast<unsigned char>(c); }
  bool is_separator(char c) const { return (classes_[byte(c)] & separator) != 0; }
  bool ends_word(char c) const { return (classes_[byte(c)] & word_end) != 0; }

  bool skip_separators() {
    while (at_ < tail_.size() && is_separator(tail_[at_])) ++at_;
    return at_ < tail_.size();
  }

  void read_word(std::vector<TailWord>& words) {
    if (rules_.plus && tail_[at_] == '+') {
      words.push_back({TailWord::Kind::plus, "+", at_, 1, false});
      ++at_;
    } else if (rules_.switches && tail_[at_] == '/') {
      read_switches(words);
    } else {
      words.push_back(read_operand());
    }
  }

  // A run of text up to the next quote (or, outside quotes, the word's end) is found by a
  // tight scan and appended whole.
  TailWord read_operand() {
    TailWord word{TailWord::Kind::operand, {}, at_, 0, false};
    bool quoted = false;
    for (;;) {
      const std::uint8_t stops = quoted ? quote : quote | word_end;
      const std::size_t run = at_;
      while (at_ < tail_.size() && (classes_[byte(tail_[at_])] & stops) == 0) ++at_;
      word.text.append(tail_, run, at_ - run);
      if (at_ == tail_.size() || tail_[at_] != '"') break;
      quoted = !quoted;
      ++at_;
    }
    word.length = at_ - word.offset;
    word.open_quote = quoted;
    return word;
  }

  // "/A/B" is two switches; a quote ends them and what follows is an operand.
  void read_switches(std::vector<TailWord>& words) {
    while (at_ < tail_.size() && tail_[at_] == '/') {
      const std::size_t start = at_++;
      while (at_ < tail_.size() && tail_[at_] != '/' && tail_[at_] != '"' && !ends_word(tail_[at_]))
        ++at_;
      words.push_back({TailWord::Kind::switch_word, std::string(tail_.substr(start, at_ - start)),
                       start, at_ - start, false});
    }
  }

  std::string_view tail_;
  TailRules rules_;
  std::array<std::uint8_t, 256> classes_{};
  std::size_t at_ = 0;
};

constexpr SwitchRule help{"?", false};

[[noreturn]] void invalid_switch(const TailWord& word) {
  throw Error(std::string(message::invalid_switch) + " - " + word.text, Code::invalid_switch);
}

// The rule a switch word matches: its whole name, else the longest name that takes a value
// and begins it.
const SwitchRule* rule_for(std::string_view given, std::span<const SwitchRule> rules) {
  if (given == help.name) return &help;
  const SwitchRule* best = nullptr;
  for (const SwitchRule& rule : rules) {
    if (equal_ignoring_case(given, rule.name)) return &rule;
    if (rule.takes_value && given.size() > rule.name.size() &&
        equal_ignoring_case(given.substr(0, rule.name.size()), rule.name) &&
        (best == nullptr || rule.name.size() > best->name.size()))
      best = &rule;
  }
  return best;
}

Tail::Item checked(TailWord word, std::span<const SwitchRule> rules) {
  const std::string_view given = std::string_view(word.text).substr(1);
  const SwitchRule* rule = rule_for(given, rules);
  if (rule == nullptr || given.empty()) invalid_switch(word);
  std::string typed(given.substr(rule->name.size()));
  if (typed.starts_with(':')) typed.erase(0, 1);
  if (rule->accepts != nullptr && !rule->accepts(typed)) invalid_switch(word);
  std::string value = upper(typed);
  return {std::move(word), rule->name, std::move(value), std::move(typed)};
}

}  // namespace

std::vector<TailWord> lex_tail(std::string_view tail, TailRules rules) {
  return Lexer(tail, rules).words();
}

std::optional<TailWord> first_tail_word(std::string_view tail, TailRules rules) {
  return Lexer(tail, rules).first_word();
}

std::vector<TailWord> lex_words(std::span<const std::string> words) {
  std::vector<TailWord> lexed;
  for (const std::string& word : words) {
    if (!word.starts_with('/')) {
      lexed.push_back({TailWord::Kind::operand, word, 0, word.size(), false});
      continue;
    }
    for (TailWord& part : lex_tail(word, {.separators = {}})) lexed.push_back(std::move(part));
  }
  return lexed;
}

Tail::Tail(std::string_view tail, std::span<const SwitchRule> switches, TailRules rules)
    : Tail(lex_tail(tail, rules), switches) {}

Tail::Tail(std::vector<TailWord> words, std::span<const SwitchRule> switches) {
  for (TailWord& word : words) {
    if (word.kind == TailWord::Kind::switch_word)
      items_.push_back(checked(std::move(word), switches));
    else
      items_.push_back({std::move(word), {}, {}, {}});
  }
}

std::vector<std::string> Tail::operands() const {
  std::vector<std::string> operands;
  for (const Item& item : items_)
    if (item.word.kind == TailWord::Kind::operand) operands.push_back(item.word.text);
  return operands;
}

bool Tail::has(std::string_view name) const {
  return std::any_of(items_.begin(), items_.end(), [&](const Item& item) {
    return item.word.kind == TailWord::Kind::switch_word && item.name == name;
  });
}

std::optional<std::string> Tail::value(std::string_view name) const {
  std::optional<std::string> found;
  for (const Item& item : items_)
    if (item.word.kind == TailWord::Kind::switch_word && item.name == name) found = item.value;
  return found;
}

}  // namespace dos
