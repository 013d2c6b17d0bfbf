// MORE and PAUSE: output that waits for the user.

#include <unistd.h>

#include <csignal>
#include <optional>
#include <ostream>
#include <string_view>
#include <vector>

#include "interpreter/commands/command_handlers.h"
#include "interpreter/console/interrupt.h"
#include "interpreter/console/key_wait.h"
#include "interpreter/console/keyboard.h"
#include "interpreter/console/pager.h"
#include "platform/dos/text_file.h"
#include "platform/dos/utf8.h"

namespace interpreter {
namespace {

constexpr std::string_view more_prompt = "-- More --";
constexpr char end_of_text = '\x1A';

// "-- More --" and a key from the console, whatever the standard input is (a pipe for
// `DIR | MORE`). False when the user will not go on; `ctrl_c` says whether by Ctrl-C.
bool more_wait(const Console& console, std::ostream& out, bool& ctrl_c) {
  const auto show = [&out] { out << more_prompt << std::flush; };
  show();
  TypeAhead typed;
  const auto pressed = [&] {
    Keyboard keyboard(console, typed);
    return one_key_press(keyboard, show).kind;
  }();
  out << "\r\x1b[K";
  if (pressed == KeyPress::ctrl_c) {
    ctrl_c = true;
    out << "^C\n";
  }
  return pressed == KeyPress::key && !interrupted();
}

// MORE's text: the file named, else the standard input, up to a Ctrl-Z; a block at a
// time as it was read.
class MoreInput {
 public:
  explicit MoreInput(const SimpleCommand& command) {
    if (command.words.size() > 1)
      file_.emplace(command.words[1], dos::LineEnds::as_stored);
    else
      buffer_.resize(dos::TextReader::block_size);
  }
  // The next text, valid until the next read; empty at the end.
  std::string_view read_block() {
    if (file_) return file_->read_block();
    if (ended_) return {};
    for (;;) {
      const auto n = ::read(STDIN_FILENO, buffer_.data(), buffer_.size());
      if (n < 0 && errno == EINTR && !interrupted()) continue;
      if (n <= 0) return {};
      const std::string_view got(buffer_.data(), static_cast<std::size_t>(n));
      const auto end = got.find(end_of_text);
      if (end == std::string_view::npos) return got;
      ended_ = true;
      return got.substr(0, end);
    }
  }

 private:
  std::optional<dos::TextReader> file_;
  std::vector<char> buffer_;  // for the standard input
  bool ended_ = false;
};

}  // namespace

// MORE FILE, MORE < FILE, COMMAND | MORE: a screen at a time on a terminal, as it is
// elsewhere (a file or a pipe gets the text whole).
Status more_command(const SimpleCommand& command, Context& context) {
  expect_at_most(command, 1);
  MoreInput input(command);
  const Console* console = context.input.console();
  bool ctrl_c = false;
  std::optional<Pager> pager;
  if (console && console->shows(STDOUT_FILENO))
    pager.emplace(context.out, console, [&] { return more_wait(*console, context.out, ctrl_c); });
  while (!interrupted() && !(pager && pager->stopped())) {
    const std::string_view text = input.read_block();
    if (text.empty()) break;
    if (pager)
      pager->put(text);
    else
      context.out.write(text.data(), static_cast<std::streamsize>(text.size()));
  }
  context.out.flush();
  if (ctrl_c) std::raise(SIGINT);
  return ctrl_c ? status_ended_by_ctrl_c : status_ok;
}

Status pause_command(const SimpleCommand&, Context& context) {
  wait_for_key(context.input, context.out);
  return status_ok;
}

}  // namespace interpreter
