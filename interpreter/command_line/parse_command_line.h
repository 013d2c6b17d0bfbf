#pragma once
// A command line as the interpreter reads it: simple commands joined by `|`, each
// with its words and its redirections.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "interpreter/command_line/command_error.h"

namespace interpreter {

struct SyntaxError : CommandError {
  SyntaxError() : CommandError(Code::syntax_error) {}
};

struct SimpleCommand {
  // The words with their double quotes removed; words[0] names the command.
  std::vector<std::string> words;
  // The text after the command's name as typed (quotes kept, redirections taken
  // out), for the commands that read their line whole, such as ECHO.
  std::string rest;
  std::optional<std::string> input;   // < file
  std::optional<std::string> output;  // > file or >> file
  bool append = false;                // the output was given with >>
};

// The simple commands of one line, in pipe order; empty for a blank line.
using Pipeline = std::vector<SimpleCommand>;

// Splits a line at blanks and tabs outside double quotes. `<`, `>`, `>>` and `|`
// outside quotes are operators, with or without blanks around them; the file name
// of a redirection is the word that follows it. A quote left open runs to the end
// of the line. Throws SyntaxError for an operator without its operand.
// `pipeline` is replaced, the room its commands had kept: every line is read into it.
void parse_command_line(std::string_view line, Pipeline& pipeline);
inline Pipeline parse_command_line(std::string_view line) {
  Pipeline pipeline;
  parse_command_line(line, pipeline);
  return pipeline;
}

// A batch file's parameters: the words of its command line, each as typed (double quotes
// kept), since they go back into command lines; ';', '=' and ',' outside quotes separate
// them as blanks do ("a=b c;d" is four).
std::vector<std::string> batch_parameters(std::string_view text);

// A line's first word (up to a blank, a tab or an operator) and the text after it as typed.
struct FirstWord {
  std::string_view word;
  std::string_view rest;
};
FirstWord split_first_word(std::string_view line);

}  // namespace interpreter
