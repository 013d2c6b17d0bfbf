// C:\COMMAND.COM: "/C command" carries out one command and ends with its status; an empty
// tail gives the prompt; "/P" runs C:\AUTOEXEC.BAT first.

#include <unistd.h>

#include <exception>
#include <iostream>
#include <variant>

#include "common/drive_c.h"
#include "common/program_help.h"

#include "interpreter/console/console_on_demand.h"
#include "interpreter/console/interrupt.h"
#include "interpreter/console/line_reader.h"
#include "interpreter/shell/invocation.h"
#include "interpreter/shell/shell.h"
#include "interpreter/shell/standard_streams.h"
#include "platform/dos/boot.h"
#include "platform/dos/command_nesting.h"
#include "platform/dos/drives.h"
#include "platform/dos/error.h"
#include "platform/dos/exec.h"
#include "platform/dos/standard_descriptors.h"

namespace {

constexpr common::ProgramHelp help{
    "command",
    "Usage: COMMAND [/P] [/C command]\n"
    "The ZANTOR command interpreter (C:\\COMMAND.COM), behind \"Shell to Dos\": with /C it\n"
    "carries out one command and ends with its status; without, it shows the prompt until\n"
    "EXIT; /P first runs C:\\AUTOEXEC.BAT. Internal commands as on DOS (DIR, CD, COPY, TYPE,\n"
    "SET, IF, FOR, ...); anything else is a program or a batch file found in the current\n"
    "directory, in C:\\DOS (ATTRIB, CHOICE, DELTREE, FC, FIND, SORT, TREE, XCOPY) or on\n"
    "PATH, which also finds Linux commands.\n"
    "\n"
    "Environment: ZANTOR_DRIVES (the drives), ZANTOR_SESSION (the session's state), PATH,\n"
    "COMSPEC, PROMPT.\n",
    "zantor-command(1)", /*slash_question=*/true};

}  // namespace

int main(int argc, char** argv) {
  dos::open_closed_standard_descriptors();
  if (const auto answered = common::answer_help_request(argc, argv, help)) return *answered;
  using namespace interpreter;
  try {
    const auto invocation = parse_invocation(dos::command_tail(argc, argv));
    if (std::holds_alternative<Usage>(invocation)) return common::show_usage(help);
    // One command that starts no program needs no session on disk; the prompt's is there
    // from its start, for the programs that look for it.
    const auto start = std::holds_alternative<Interactive>(invocation)
                           ? dos::SessionStart::at_once
                           : dos::SessionStart::when_shared;
    const auto booted = dos::boot(common::drive_c_layout(), /*lock_drive_c=*/false, start);
    // As CALL stops at 100: an AUTOEXEC.BAT that runs COMMAND /P would nest them for ever.
    auto nesting = dos::CommandNesting::enter();
    if (!nesting) {
      std::cerr << "Cannot start COMMAND, exiting" << std::endl;
      return 1;
    }
    InterruptCatcher interrupts;
    StandardStreams streams;
    const ConsoleOnDemand console;
    LineReader input(STDIN_FILENO, streams.out(), streams.err(), &console);
    Shell shell(input, streams.out(), streams.err(), &*nesting);
    if (const auto* one = std::get_if<OneCommand>(&invocation)) {
      if (one->autoexec) shell.run_autoexec();
      return streams.ending_status(shell.run(one->command));
    }
    if (std::get<Interactive>(invocation).autoexec) shell.run_autoexec();
    shell.run_interactive();
    return streams.ending_status(0);
  } catch (const dos::Error& error) {
    std::cerr << error.what() << std::endl;
    return 1;
  } catch (const dos::DriveTableError& error) {
    std::cerr << "command: " << error.what() << std::endl;
    return 1;
  } catch (const std::exception& error) {  // what the standard library throws
    std::cerr << "command: " << error.what() << std::endl;
    return 1;
  }
}
