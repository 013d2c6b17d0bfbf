#include "interpreter/command_line/parse_command_line.h"

#include "platform/dos/blanks.h"
#include "platform/dos/command_tail.h"

namespace interpreter {
namespace {

bool is_operator(char c) { return c == '|' || c == '<' || c == '>'; }

struct Word {
  std::string text;  // quotes removed
  std::string raw;   // as typed
};

class Scanner {
 public:
  explicit Scanner(std::string_view line) : line_(line) {}

  bool at_end() const { return pos_ == line_.size(); }
  char peek() const { return line_[pos_]; }
  void advance() { ++pos_; }

  std::string_view skip_blanks() {
    const auto start = pos_;
    while (!at_end() && dos::is_blank_or_tab(peek())) advance();
    return line_.substr(start, pos_ - start);
  }

  // A word ends at a blank or an operator outside quotes.
  Word read_word() {
    Word word;
    bool quoted = false;
    while (!at_end() && (quoted || (!dos::is_blank_or_tab(peek()) && !is_operator(peek())))) {
      const char c = peek();
      if (c == '"')
        quoted = !quoted;
      else
        word.text += c;
      word.raw += c;
      advance();
    }
    return word;
  }

 private:
  std::string_view line_;
  std::size_t pos_ = 0;
};

void read_redirection(Scanner& scanner, SimpleCommand& command) {
  const char op = scanner.peek();
  scanner.advance();
  bool append = false;
  if (op == '>' && !scanner.at_end() && scanner.peek() == '>') {
    append = true;
    scanner.advance();
  }
  scanner.skip_blanks();
  if (scanner.at_end() || is_operator(scanner.peek())) throw SyntaxError();
  auto target = scanner.read_word().text;
  if (op == '<') {
    command.input = std::move(target);
  } else {
    command.output = std::move(target);
    command.append = append;
  }
}

bool has_redirection(const SimpleCommand& command) { return command.input || command.output; }

}  // namespace

Pipeline parse_command_line(std::string_view line) {
  Pipeline pipeline;
  SimpleCommand command;
  Scanner scanner(line);
  for (;;) {
    const auto blanks = scanner.skip_blanks();
    if (!command.words.empty()) command.rest += blanks;
    if (scanner.at_end()) break;
    const char c = scanner.peek();
    if (c == '|') {
      if (command.words.empty()) throw SyntaxError();
      pipeline.push_back(std::move(command));
      command = {};
      scanner.advance();
    } else if (c == '<' || c == '>') {
      read_redirection(scanner, command);
    } else {
      auto word = scanner.read_word();
      if (!command.words.empty()) command.rest += word.raw;
      command.words.push_back(std::move(word.text));
    }
  }
  if (command.words.empty()) {
    if (!pipeline.empty() || has_redirection(command)) throw SyntaxError();
    return pipeline;
  }
  pipeline.push_back(std::move(command));
  return pipeline;
}

std::vector<std::string> batch_parameters(std::string_view text) {
  std::vector<std::string> words;
  for (const auto& word : dos::lex_tail(text, {.switches = false, .separators = " 	;=,"}))
    words.emplace_back(text.substr(word.offset, word.length));
  return words;
}

FirstWord split_first_word(std::string_view line) {
  line = dos::skip_blanks_and_tabs(line);
  const auto end = line.find_first_of(" \t|<>");
  if (end == std::string_view::npos) return {line, {}};
  return {line.substr(0, end), line.substr(end)};
}

}  // namespace interpreter
