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

// The next stage of `pipeline`, in the room of the one that stood there.
SimpleCommand& next_stage(Pipeline& pipeline, std::size_t& stages) {
  if (stages == pipeline.size()) pipeline.emplace_back();
  SimpleCommand& command = pipeline[stages++];
  command.words.clear();
  command.rest.clear();
  command.input.reset();
  command.output.reset();
  command.append = false;
  constexpr std::size_t usual_words = 4;  // room for them at once, not grown word by word
  command.words.reserve(usual_words);
  return command;
}

}  // namespace

// `rest` takes, after the command's name, each word as typed and the blanks before it and
// before a redirection, but not the redirection itself: the runs between redirections,
// each appended once (nearly every line has none, and one run).
void parse_command_line(std::string_view line, Pipeline& pipeline) {
  std::size_t stages = 0;
  SimpleCommand* command = &next_stage(pipeline, stages);
  dos::TailReader reader(line, command_line_syntax);
  constexpr std::size_t before_name = std::string_view::npos;
  std::size_t kept = before_name;  // where the run not yet in `rest` begins
  const auto keep_up_to = [&](std::size_t end) {
    if (kept != before_name) command->rest.append(line.substr(kept, end - kept));
  };
  while (auto word = reader.next()) {
    if (word->is_mark("|")) {
      if (command->words.empty()) throw SyntaxError();
      keep_up_to(word->offset);
      command = &next_stage(pipeline, stages);
      kept = before_name;
    } else if (word->kind == dos::TailWord::Kind::mark) {
      keep_up_to(word->offset);
      const std::size_t end = read_redirection(*word, reader, *command);
      if (kept != before_name) kept = end;
    } else {
      if (command->words.empty()) kept = word->end();
      command->words.push_back(std::move(word->text));
    }
  }
  if (command->words.empty()) {
    if (stages > 1 || has_redirection(*command)) throw SyntaxError();
    pipeline.clear();
    return;
  }
  keep_up_to(line.size());
  pipeline.resize(stages);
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
