#include "interpreter/command_line/parse_command_line.h"

#include "platform/dos/blanks.h"
#include "platform/dos/char_set.h"
#include "platform/dos/command_tail.h"

namespace interpreter {
namespace {

constexpr dos::TailSyntax command_line_syntax{{.switches = false, .redirections = true}};
constexpr dos::TailSyntax parameter_syntax{{.switches = false, .separators = " \t;=,"}};

// The file a redirection names: the word after it. Where that word ends.
std::size_t read_redirection(const dos::TailWord& op, dos::TailReader& reader,
                             SimpleCommand& command) {
  auto target = reader.next();
  if (!target || target->kind == dos::TailWord::Kind::mark) throw SyntaxError();
  const std::size_t end = target->end();
  if (op.text == "<") {
    command.input = std::move(target->text);
  } else {
    command.output = std::move(target->text);
    command.append = op.text == ">>";
  }
  return end;
}

bool has_redirection(const SimpleCommand& command) { return command.input || command.output; }

}  // namespace

// `rest` takes, after the command's name, each word as typed and the blanks before it and
// before a redirection, but not the redirection itself.
Pipeline parse_command_line(std::string_view line) {
  Pipeline pipeline;
  SimpleCommand command;
  constexpr std::size_t usual_words = 4;  // room for them at once, not grown word by word
  command.words.reserve(usual_words);
  dos::TailReader reader(line, command_line_syntax);
  std::size_t taken = 0;  // the end of what the last word or redirection spans
  while (auto word = reader.next()) {
    if (!command.words.empty()) command.rest += line.substr(taken, word->offset - taken);
    taken = word->end();
    if (word->is_mark("|")) {
      if (command.words.empty()) throw SyntaxError();
      pipeline.push_back(std::move(command));
      command = {};
    } else if (word->kind == dos::TailWord::Kind::mark) {
      taken = read_redirection(*word, reader, command);
    } else {
      if (!command.words.empty()) command.rest += word->typed(line);
      command.words.push_back(std::move(word->text));
    }
  }
  if (!command.words.empty()) command.rest += line.substr(taken);
  if (command.words.empty()) {
    if (!pipeline.empty() || has_redirection(command)) throw SyntaxError();
    return pipeline;
  }
  pipeline.push_back(std::move(command));
  return pipeline;
}

std::vector<std::string> batch_parameters(std::string_view text) {
  std::vector<std::string> words;
  for (const auto& word : dos::lex_tail(text, parameter_syntax))
    words.emplace_back(text.substr(word.offset, word.length));
  return words;
}

// Every line's name is split off: by a table, not a search of the five characters.
FirstWord split_first_word(std::string_view line) {
  static constexpr dos::CharSet word_ends(" \t|<>");
  line = dos::skip_blanks_and_tabs(line);
  const auto end = word_ends.find_in(line);
  return {line.substr(0, end), line.substr(end)};
}

}  // namespace interpreter
