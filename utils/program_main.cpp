/*
 * Runs one command as a whole program. Requests for help are answered before any drive is set up;
 * otherwise the DOS drives are booted if the command uses them, and it runs with buffered streams.
 * An exception that gets out becomes a message and the program's own failure status.
 */
#include "utils/program_main.h"

#include <unistd.h>
#include <algorithm>
#include <exception>
#include <functional>

#include "common/drive_c.h"
#include "common/program_help.h"
#include "platform/dos/boot.h"
#include "platform/dos/command_tail.h"
#include "platform/dos/standard_descriptors.h"

namespace utils {
namespace {

// "/?" anywhere asks for the usage, as it does of every internal command.
bool asks_help(const std::vector<std::string>& args) {
  const auto words = dos::lex_words(args);
  return std::any_of(words.begin(), words.end(), std::mem_fn(&dos::TailWord::asks_help));
}

}  // namespace

int run_command_program(int argc, char** argv, const CommandProgram& program) {
  // Comes first, as a file opened while a standard descriptor is closed would take its number and
  // receive the output.
  dos::open_closed_standard_descriptors();
  const common::ProgramHelp help{program.name, program.usage, "zantor-command(1)",
                                 /*slash_question=*/true};
  if (const auto answered = common::answer_help_request(argc, argv, help)) return *answered;
  // With argc 0 there is no program name to skip.
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  if (asks_help(args)) return common::show_usage(help);
  Output out(STDOUT_FILENO);
  Output err(STDERR_FILENO);
  Streams streams{STDIN_FILENO, out, err};
  try {
    const dos::BootedSession booted =
        program.uses_drives ? dos::boot(common::drive_c_layout(), /*lock_drive_c=*/false)
                            : dos::BootedSession();
    const int status = program.command(args, streams);
    err.flush();
    return status;
  } catch (const std::exception& e) {
    // err lives outside the try, so its destructor writes this on return.
    err << std::string(program.name) << ": " << e.what() << "\n";
    return program.failed;
  }
}

}  // namespace utils
