#include "platform/dos/command_tail.h"

#include <algorithm>

#include "platform/dos/ascii_case.h"
#include "platform/dos/error.h"

namespace dos {
namespace {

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
    if (rule.shortest != 0 && given.size() >= rule.shortest && given.size() < rule.name.size() &&
        equal_ignoring_case(given, rule.name.substr(0, given.size())))
      return &rule;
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
  std::string typed(given.substr(std::min(given.size(), rule->name.size())));
  if (typed.starts_with(':')) typed.erase(0, 1);
  if (rule->accepts != nullptr && !rule->accepts(typed)) invalid_switch(word);
  std::string value = upper(typed);
  return {std::move(word), rule->name, std::move(value), std::move(typed)};
}

}  // namespace

// Every character of every command line is classed: by a table, not a search of the
// separators.
TailReader::TailReader(std::string_view tail, TailRules rules) : tail_(tail), rules_(rules) {
  for (const char c : rules.separators) classes_[byte(c)] = separator | word_end;
  if (rules.plus) classes_[byte('+')] |= word_end;
  if (rules.redirections)
    for (const char c : {'|', '<', '>'}) classes_[byte(c)] |= mark_start;
  if (rules.equals) classes_[byte('=')] |= mark_start;
  if (rules.parentheses)
    for (const char c : {'(', ')'}) classes_[byte(c)] |= mark_start;
  if (rules.set_end) classes_[byte(')')] |= mark_start;
  classes_[byte('"')] = quote;
}

// The length of the mark that begins at `at`, 0 for none.
std::size_t TailReader::mark_length(std::size_t at) const {
  const char c = tail_[at];
  if ((classes_[byte(c)] & mark_start) == 0) return 0;
  const bool doubled = at + 1 < tail_.size() && tail_[at + 1] == c;
  if (c == '=') return rules_.equals && doubled ? 2 : 0;
  return c == '>' && doubled ? 2 : 1;
}

bool TailReader::ends_word(std::size_t at) const {
  const std::uint8_t classes = classes_[byte(tail_[at])];
  return (classes & word_end) != 0 || ((classes & mark_start) != 0 && mark_length(at) != 0);
}

bool TailReader::skip_separators() {
  while (at_ < tail_.size() && (classes_[byte(tail_[at_])] & separator) != 0) ++at_;
  return at_ < tail_.size();
}

std::optional<TailWord> TailReader::next() {
  if (!skip_separators()) return std::nullopt;
  if (rules_.plus && tail_[at_] == '+') {
    ++at_;
    return TailWord{TailWord::Kind::plus, "+", at_ - 1, 1, false};
  }
  if (rules_.switches && tail_[at_] == '/') return read_switch();
  if (mark_length(at_) != 0) return read_mark();
  return read_operand();
}

std::string_view TailReader::rest() {
  skip_separators();
  return tail_.substr(at_);
}

// Where the characters of no class end, from `at` on: four at a time while they last, as
// a batch line's long strings are read on every turn of a loop.
const char* TailReader::plain_text_end(const char* at, const char* end) const {
  const std::uint8_t* const classes = classes_.data();
  while (end - at >= 4 && (classes[byte(at[0])] | classes[byte(at[1])] | classes[byte(at[2])] |
                           classes[byte(at[3])]) == 0)
    at += 4;
  while (at != end && classes[byte(*at)] == 0) ++at;
  return at;
}

// The scan keeps its place in a local: a store to a member could alias the text it reads.
TailWord TailReader::read_operand() {
  TailWord word{TailWord::Kind::operand, {}, at_, 0, false};
  const std::string_view tail = tail_;
  bool quoted = false;
  bool any_quote = false;
  const char* at = tail.data() + at_;
  const char* const end = tail.data() + tail.size();
  for (;; ++at) {
    at = plain_text_end(at, end);  // the most of it
    if (at == end) break;
    if (*at == '"') {
      quoted = !quoted;
      any_quote = true;
    } else if (!quoted && ends_word(static_cast<std::size_t>(at - tail.data()))) {
      break;  // a '=' that begins no "==" is text
    }
  }
  at_ = static_cast<std::size_t>(at - tail.data());
  word.length = at_ - word.offset;
  word.open_quote = quoted;
  if (rules_.texts) {
    const std::string_view typed = word.typed(tail);
    word.text = any_quote ? without_quotes(typed) : std::string(typed);
  }
  return word;
}

// One switch of a word: up to the next '/', a quote (what follows it is an operand) or the
// word's end.
TailWord TailReader::read_switch() {
  const std::size_t start = at_++;
  while (at_ < tail_.size() && tail_[at_] != '/' && tail_[at_] != '"' && !ends_word(at_)) ++at_;
  return {TailWord::Kind::switch_word, std::string(tail_.substr(start, at_ - start)), start,
          at_ - start, false};
}

TailWord TailReader::read_mark() {
  const std::size_t length = mark_length(at_);
  at_ += length;
  return {TailWord::Kind::mark, std::string(tail_.substr(at_ - length, length)), at_ - length,
          length, false};
}

std::string without_quotes(std::string_view typed) {
  std::string text;
  text.reserve(typed.size());
  for (const char c : typed)
    if (c != '"') text += c;
  return text;
}

std::vector<TailWord> lex_tail(std::string_view tail, TailRules rules) {
  std::vector<TailWord> words;
  TailReader reader(tail, rules);
  while (auto word = reader.next()) words.push_back(std::move(*word));
  return words;
}

std::optional<TailWord> first_tail_word(std::string_view tail, TailRules rules) {
  return TailReader(tail, rules).next();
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
