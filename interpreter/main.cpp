// C:\COMMAND.COM: "/C command" carries out one command and ends with its status; an empty
// tail gives the prompt; "/P" runs C:\AUTOEXEC.BAT first.

#include <iostream>

#include "common/drive_c.h"
#include "interpreter/interrupt.h"
#include "interpreter/invocation.h"
#include "interpreter/line_reader.h"
#include "interpreter/shell.h"
#include "platform/dos/boot.h"
#include "platform/dos/error.h"
#include "platform/dos/exec.h"

int main(int argc, char** argv) {
  using namespace interpreter;
  try {
    const auto booted = dos::boot(common::drive_c_layout(), /*lock_drive_c=*/false);
    const auto invocation = parse_invocation(dos::command_tail(argc, argv));
    if (const auto* bad = std::get_if<BadSwitch>(&invocation)) {
      std::cerr << message::invalid_switch << " - " << bad->word << std::endl;
      return 1;
    }
    InterruptCatcher interrupts;
    LineReader input;
    Shell shell(input);
    if (const auto* one = std::get_if<OneCommand>(&invocation)) {
      if (one->autoexec) shell.run_autoexec();
      return shell.run(one->command);
    }
    if (std::get<Interactive>(invocation).autoexec) shell.run_autoexec();
    shell.run_interactive();
  } catch (const dos::Error& error) {
    std::cerr << error.what() << std::endl;
    return 1;
  }
  return 0;
}
