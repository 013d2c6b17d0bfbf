// The shell step of the App: one command through the command interpreter, or an
// interactive one, with the forms screen out of the way.
#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/dos/exec.h"
#include "platform/forms/runtime_error.h"
#include "platform/forms/screen/terminal.h"
#include "platform/forms/windows/app.h"

namespace forms {
namespace {

constexpr std::size_t longest_command = 124;
constexpr std::size_t longest_tail = 128;  // " /C " and the command

std::string interpreter() {
  const char* comspec = std::getenv("COMSPEC");
  return comspec ? comspec : "\\COMMAND.COM";
}

}  // namespace

void App::shell(std::string_view command) {
  if (command.size() > longest_command) throw RuntimeError(Code::illegal_function_call);
  const std::string tail = command.empty() ? std::string() : "/C " + std::string(command);
  const bool insert = desktop_.insert_toggle();
  const bool was_up = terminal_.is_up();
  if (was_up) terminal_.take_down();
  // program_start waits with SIGINT and SIGQUIT ignored; the child gets their defaults.
  // The prompt gets the keyboard's signals, which a window program may be started without.
  // A step before the first frame (the load's) lets the terminal be made ready meanwhile.
  const dos::ExecResult result = dos::program_start(
      interpreter(), dos::args_for_tail(tail), longest_tail,
      command.empty() ? dos::KeyboardSignals::on : dos::KeyboardSignals::as_they_are,
      [this] { terminal_.prepare(); });
  desktop_.set_insert_toggle(insert);
  if (result.failed())
    throw RuntimeError(result.cause == ENOMEM ? Code::out_of_memory : Code::illegal_function_call);
  if (was_up) desktop_.refresh();
}

}  // namespace forms
