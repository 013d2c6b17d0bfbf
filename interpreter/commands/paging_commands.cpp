// MORE and PAUSE: output that waits for the user.

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <optional>
#include <ostream>

#include "interpreter/commands/command_handlers.h"
#include "interpreter/console/interrupt.h"
#include "interpreter/console/key_wait.h"
#include "interpreter/console/keyboard.h"
#include "platform/dos/text_file.h"
#include "platform/dos/utf8.h"

namespace interpreter {
namespace {

constexpr std::string_view more_prompt = "-- More --";
constexpr char end_of_text = '\x1A';
constexpr int tab_width = 8;

// The keyboard to ask for the next page: the controlling terminal, whatever the standard
// input is (a pipe for `DIR | MORE`); none without one.
dos::File open_console() { return dos::File(::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC)); }

// Writes text a screen at a time: when the rows the terminal shows are full, "-- More --"
// waits for a key. The terminal's size is read again for each screen.
class Pager {
 public:
  Pager(std::ostream& out, dos::File console) : out_(out), console_(std::move(console)) {
    measure();
  }

  void put(std::string_view text) {
    for (const char c : text)
      if (!stopped_) put(c);
  }
  bool stopped() const { return stopped_; }
  bool ended_by_ctrl_c() const { return ctrl_c_; }

 private:
  void put(char c) {
    if (c == '\r') {
      out_.put(c);
      column_ = 0;
      return;
    }
    if (c != '\n' && column_ >= columns_) {  // the terminal wraps the row
      ++rows_;
      column_ = 0;
    }
    if (column_ == 0 && rows_ >= page_) wait();
    if (stopped_) return;
    out_.put(c);
    if (c == '\n') {
      ++rows_;
      column_ = 0;
    } else if (c == '\t') {
      column_ += tab_width - column_ % tab_width;
    } else if (!dos::is_utf8_continuation(c)) {
      ++column_;
    }
  }

  void wait() {
    out_ << more_prompt << std::flush;
    const auto pressed = [this] {
      Keyboard keyboard(console_.fd(), typed_);
      return one_key_press(keyboard);
    }();
    out_ << "\r\x1b[K";
    if (pressed != KeyPress::key || interrupted()) stopped_ = true;
    if (pressed == KeyPress::ctrl_c) {
      ctrl_c_ = true;
      out_ << "^C\n";
    }
    measure();
  }

  void measure() {
    winsize size{};
    if (::ioctl(console_.fd(), TIOCGWINSZ, &size) != 0 || size.ws_row < 2) size = {25, 80, 0, 0};
    page_ = size.ws_row - 1;  // the last row for the prompt
    columns_ = size.ws_col > 0 ? size.ws_col : 80;
    rows_ = 0;
  }

  std::ostream& out_;
  dos::File console_;
  forms::InputDecoder typed_;
  int page_ = 24;
  int columns_ = 80;
  int rows_ = 0;
  int column_ = 0;
  bool stopped_ = false;
  bool ctrl_c_ = false;
};

// MORE's text: the file named, else the standard input, up to a Ctrl-Z.
class MoreInput {
 public:
  explicit MoreInput(const SimpleCommand& command) {
    if (command.words.size() > 1) file_.emplace(command.words[1], dos::LineEnds::as_stored);
  }
  std::size_t read(std::span<char> buffer) {
    if (file_) return file_->read(buffer);
    if (ended_) return 0;
    for (;;) {
      const auto n = ::read(STDIN_FILENO, buffer.data(), buffer.size());
      if (n < 0 && errno == EINTR && !interrupted()) continue;
      if (n <= 0) return 0;
      const std::string_view got(buffer.data(), static_cast<std::size_t>(n));
      const auto end = got.find(end_of_text);
      if (end == std::string_view::npos) return got.size();
      ended_ = true;
      return end;
    }
  }

 private:
  std::optional<dos::TextReader> file_;
  bool ended_ = false;
};

}  // namespace

// MORE FILE, MORE < FILE, COMMAND | MORE: a screen at a time on a terminal, as it is
// elsewhere (a file or a pipe gets the text whole).
Status more_command(const SimpleCommand& command, Context& context) {
  expect_at_most(command, 1);
  MoreInput input(command);
  std::optional<Pager> pager;
  if (::isatty(STDOUT_FILENO))
    if (auto console = open_console(); console.is_open())
      pager.emplace(context.out, std::move(console));
  std::array<char, 8192> buffer;
  while (!interrupted() && !(pager && pager->stopped())) {
    const auto n = input.read(buffer);
    if (n == 0) break;
    const std::string_view text(buffer.data(), n);
    if (pager)
      pager->put(text);
    else
      context.out << text;
  }
  context.out.flush();
  if (pager && pager->ended_by_ctrl_c()) std::raise(SIGINT);
  return pager && pager->ended_by_ctrl_c() ? status_ended_by_ctrl_c : status_ok;
}

Status pause_command(const SimpleCommand&, Context& context) {
  wait_for_key(context.input, context.out);
  return status_ok;
}

}  // namespace interpreter
