#pragma once
// The interpreter's input: lines typed on the terminal, edited key by key, or read from a
// pipe or a file as they come.

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <variant>

#include "interpreter/console/console.h"
#include "interpreter/console/console_on_demand.h"
#include "interpreter/console/cursor_report.h"
#include "interpreter/console/keyboard.h"
#include "interpreter/console/line_editor.h"
#include "platform/dos/text_file.h"
#include "platform/forms/input/input_decoder.h"

namespace interpreter {

struct Line {
  std::string text;  // as typed (UTF-8), without its LF (and a CR before it)
};
struct Cancelled {};  // Ctrl-C while the line was being read
struct EndOfInput {};

using Input = std::variant<Line, Cancelled, EndOfInput>;

class LineReader {
 public:
  // The terminal's lines are edited when `fd` is the console (not a dumb terminal) and the
  // standard output is too (for a command's question and CON, the console is enough);
  // otherwise the line discipline has them as it is. A prompt not shown by the line
  // editor goes to `out`; a line left out is told on `err`. Without a console every
  // line is read as it comes.
  // The console is opened when first needed.
  LineReader(int fd, std::ostream& out, std::ostream& err,
             const ConsoleOnDemand* console = nullptr);

  // A command line, after `prompt` (UTF-8; empty for none). On the terminal it is kept
  // for Up, Down and F3.
  Input read_command_line(std::string_view prompt);
  // An answer to a question, such as DEL's, after `question` (shown again when the job
  // goes on after a stop).
  Input read_line(std::string_view question);
  // A line typed on CON: on the terminal Ctrl-Z and F6 put the end-of-file mark (0x1A)
  // into it, as they are in a file's text; F3 gives the line typed before.
  Input read_console_line();
  // One key pressed on the terminal, not shown (a Line of its character, empty for a key
  // without one); from piped input a whole line. `show_again` puts the question back
  // after the job was stopped and continued.
  Input read_key(const std::function<void()>& show_again = {});

  // Whether the lines come from a terminal, which shows them as they are typed.
  bool from_terminal() const;
  // The terminal the interpreter runs on, for the commands that page or wait for a key;
  // nullptr without one.
  const Console* console() const { return console_ ? console_->get() : nullptr; }
  // The command lines typed on the terminal, for Up, Down and F7; DOSKEY's too.
  History& history() { return history_; }

 private:
  enum class Kind { command, answer, console };
  Input read(std::string_view prompt, Kind kind);
  Input read_unedited(Kind kind);
  Input read_stream(Kind kind);
  dos::File screen_for(Kind kind) const;
  bool editing() const;

  int fd_;
  std::ostream& out_;
  std::ostream& err_;
  const ConsoleOnDemand* console_;
  mutable std::optional<bool> terminal_;  // known at the first question
  History history_;
  History console_lines_;
  TypeAhead typed_;  // keys read ahead (with the terminal's report of the cursor)
  CursorQueryMemory cursor_query_;
};

}  // namespace interpreter
