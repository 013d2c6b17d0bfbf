#include "interpreter/console/line_reader.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>

#include "interpreter/console/edited_line.h"
#include "interpreter/console/interrupt.h"
#include "platform/dos/cp437_text.h"
#include "platform/dos/utf8.h"

namespace interpreter {
namespace {

bool is_dumb_terminal() {
  const char* term = std::getenv("TERM");
  return term == nullptr || std::string_view(term).empty() || std::string_view(term) == "dumb";
}

}  // namespace

LineReader::LineReader(int fd, std::ostream& out, std::ostream& err, const ConsoleOnDemand* console)
    : fd_(fd), out_(out), err_(err), console_(console) {}

bool LineReader::from_terminal() const {
  if (!terminal_) {
    const Console* terminal = console();
    terminal_ = terminal != nullptr && terminal->shows(fd_);
  }
  return *terminal_;
}

bool LineReader::editing() const { return from_terminal() && !is_dumb_terminal(); }

Input LineReader::read_command_line(std::string_view prompt) { return read(prompt, Kind::command); }

Input LineReader::read_line(std::string_view question) { return read(question, Kind::answer); }

Input LineReader::read_console_line() { return read({}, Kind::console); }

Input LineReader::read_key(const std::function<void()>& show_again) {
  if (!from_terminal()) return read_stream(Kind::answer);
  Keyboard keyboard(*console(), typed_);
  const auto pressed = one_key_press(keyboard, show_again);
  switch (pressed.kind) {
    case KeyPress::key: {
      const char code = static_cast<char>(pressed.key.code());
      return Line{code == 0 ? std::string() : std::string(1, code)};
    }
    case KeyPress::ctrl_c: return Cancelled{};
    case KeyPress::closed: break;
  }
  return EndOfInput{};
}

// The descriptor an edited line is shown on: the standard output when it is the terminal;
// else, for a command's own question or CON (its output redirected), the terminal itself.
dos::File LineReader::screen_for(Kind kind) const {
  if (!editing()) return {};
  if (console()->shows(STDOUT_FILENO)) return dos::File(::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3));
  if (kind == Kind::command) return {};
  return dos::File(::open("/dev/tty", O_WRONLY | O_NOCTTY | O_CLOEXEC));
}

Input LineReader::read(std::string_view prompt, Kind kind) {
  const auto screen = screen_for(kind);
  out_ << (screen.is_open() ? std::string_view{} : prompt) << std::flush;
  if (!screen.is_open()) return read_unedited(kind);
  const bool con = kind == Kind::console;
  auto& lines = con ? console_lines_ : history_;
  Keyboard keyboard(*console(), typed_);
  const auto edited = edit_line(keyboard, screen.fd(), prompt, lines, cursor_query_, con);
  if (edited.outcome == LineEditor::Outcome::cancelled) return Cancelled{};
  if (edited.outcome != LineEditor::Outcome::accepted) return EndOfInput{};
  if (kind != Kind::answer) lines.add(edited.text);
  return Line{dos::cp437_to_utf8(edited.text)};
}

// An answer read from a file or a pipe is shown after its question, as if typed ("echo y|
// del *.*"), as a command line is after its prompt.
Input LineReader::read_unedited(Kind kind) {
  auto input = read_stream(kind);
  if (const auto* line = std::get_if<Line>(&input); line && kind == Kind::answer)
    out_ << line->text << std::endl;
  return input;
}

// Byte by byte, so that what follows a line is left for the programs that the line starts.
// A last line without its LF still counts. A command line or an answer longer than DOS's
// is read to its end and left out, with a message, rather than carried out cut; CON's
// lines are data, kept whole.
Input LineReader::read_stream(Kind kind) {
  const std::size_t limit = kind == Kind::console ? std::string::npos : longest_line;
  for (;;) {
    std::string text;
    std::size_t characters = 0;
    bool too_long = false;
    bool ended = false;
    for (;;) {
      if (interrupted()) {
        clear_interrupt();
        return Cancelled{};
      }
      char c;
      const auto n = ::read(fd_, &c, 1);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        ended = true;
        break;
      }
      if (c == '\n') break;
      if (too_long) continue;
      if (!dos::is_utf8_continuation(c)) ++characters;
      if (characters > limit && !(c == '\r' && characters == limit + 1)) {
        too_long = true;
        continue;
      }
      text += c;
    }
    if (!text.empty() && text.back() == '\r') text.pop_back();
    if (too_long) {
      out_.flush();
      err_ << "Line too long (more than " << longest_line << " characters): left out" << std::endl;
      if (ended) return EndOfInput{};
      continue;
    }
    if (ended && text.empty()) return EndOfInput{};
    return Line{std::move(text)};
  }
}

}  // namespace interpreter
