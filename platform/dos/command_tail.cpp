#include "platform/dos/command_tail.h"

#include <algorithm>
#include <bit>

#include "platform/dos/ascii_case.h"
#include "platform/dos/error.h"

namespace dos {
namespace {

constexpr SwitchRule help{"?", false};
// A program's word that begins with '/': its switches, with no separators between them.
constexpr TailSyntax switch_word_syntax{{.separators = {}}};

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

// A text's bytes eight at a time, the first lowest.
std::uint64_t eight_bytes(const char* at) {
  std::uint64_t bytes = 0;
  for (std::size_t i = 0; i < 8; ++i)
    bytes |= std::uint64_t{static_cast<unsigned char>(at[i])} << (8 * i);
  return bytes;
}

constexpr std::uint64_t each_byte(std::uint8_t value) { return 0x0101010101010101U * value; }

// The high bit of each byte below 0x40 (its two high bits clear); of each that is '|' too
// when `bar`.
template <bool bar>
std::uint64_t candidates(std::uint64_t bytes) {
  constexpr std::uint64_t high = each_byte(0x80);
  std::uint64_t found = ~(bytes | (bytes << 1)) & high;
  if constexpr (bar) {
    constexpr std::uint64_t low = each_byte(0x7f);
    const std::uint64_t differs = bytes ^ each_byte('|');
    found |= ~(((differs & low) + low) | differs) & high;  // no byte carries into the next
  }
  return found;
}

// The first byte from `at` on that has a class, by eight at a time while eight are left.
template <bool bar>
const char* first_classed(const char* at, const char* end,
                          const std::array<std::uint8_t, 256>& classes) {
  const auto classed = [&](char c) { return classes[static_cast<unsigned char>(c)] != 0; };
  for (; end - at >= 8; at += 8) {
    for (std::uint64_t found = candidates<bar>(eight_bytes(at)); found != 0; found &= found - 1) {
      const char* const candidate = at + std::countr_zero(found) / 8;
      if (classed(*candidate)) return candidate;
    }
  }
  while (at != end && !classed(*at)) ++at;
  return at;
}

}  // namespace

// A batch loop reads the same long strings on every turn: they are looked at eight bytes
// at a time, and only a byte that may have a class is looked up.
const char* TailSyntax::plain_text_end(const char* at, const char* end) const {
  if (!by_words_) {
    while (at != end && classes(*at) == 0) ++at;
    return at;
  }
  return bar_ ? first_classed<true>(at, end, classes_) : first_classed<false>(at, end, classes_);
}

TailReader::TailReader(std::string_view tail, const TailSyntax& syntax)
    : tail_(tail), syntax_(&syntax), equals_(syntax.rules().equals) {}

// The length of the mark that begins at `at`, 0 for none.
std::size_t TailReader::mark_length(std::size_t at) const {
  if ((classes(at) & TailSyntax::mark_start) == 0) return 0;
  const char c = tail_[at];
  const bool doubled = at + 1 < tail_.size() && tail_[at + 1] == c;
  if (c == '=') return equals_ && doubled ? 2 : 0;
  return c == '>' && doubled ? 2 : 1;
}

bool TailReader::ends_word(std::size_t at) const {
  const std::uint8_t found = classes(at);
  return (found & TailSyntax::word_end) != 0 ||
         ((found & TailSyntax::mark_start) != 0 && mark_length(at) != 0);
}

bool TailReader::skip_separators() {
  while (at_ < tail_.size() && (classes(at_) & TailSyntax::separator) != 0) ++at_;
  return at_ < tail_.size();
}

std::optional<TailWord> TailReader::next() {
  if (!skip_separators()) return std::nullopt;
  if (rules().plus && tail_[at_] == '+') {
    ++at_;
    return TailWord{TailWord::Kind::plus, "+", at_ - 1, 1, false};
  }
  if (rules().switches && tail_[at_] == '/') return read_switch();
  if (mark_length(at_) != 0) return read_mark();
  return read_operand();
}

std::string_view TailReader::rest() {
  skip_separators();
  return tail_.substr(at_);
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
    at = syntax_->plain_text_end(at, end);  // the most of it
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
  if (rules().texts) {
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

std::vector<TailWord> lex_tail(std::string_view tail, const TailSyntax& syntax) {
  std::vector<TailWord> words;
  TailReader reader(tail, syntax);
  while (auto word = reader.next()) words.push_back(std::move(*word));
  return words;
}

std::vector<TailWord> lex_tail(std::string_view tail, const TailRules& rules) {
  return lex_tail(tail, TailSyntax(rules));
}

std::optional<TailWord> first_tail_word(std::string_view tail, const TailSyntax& syntax) {
  return TailReader(tail, syntax).next();
}

std::optional<TailWord> first_tail_word(std::string_view tail, const TailRules& rules) {
  return first_tail_word(tail, TailSyntax(rules));
}

std::vector<TailWord> lex_words(std::span<const std::string> words) {
  std::vector<TailWord> lexed;
  for (const std::string& word : words) {
    if (!word.starts_with('/')) {
      lexed.push_back({TailWord::Kind::operand, word, 0, word.size(), false});
      continue;
    }
    for (TailWord& part : lex_tail(word, switch_word_syntax)) lexed.push_back(std::move(part));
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
