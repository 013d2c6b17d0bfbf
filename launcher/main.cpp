// ZANTOR: starts the menu, runs the program named in the command file the menu leaves
// behind, and starts the menu again, until the command file holds no command.
#include "common/command_file.h"
#include "common/drive_c.h"
#include "common/program_help.h"
#include "common/read_command_line.h"
#include "common/split_words.h"
#include "launcher/failure_detail.h"
#include "launcher/menu_end.h"
#include "launcher/menu_restarts.h"
#include "launcher/report.h"
#include "launcher/window_programs.h"
#include "platform/dos/boot.h"
#include "platform/dos/error.h"
#include "platform/dos/exec.h"
#include "platform/dos/interrupts_ignored.h"
#include "platform/dos/session_notes.h"
#include "platform/dos/standard_descriptors.h"
#include "platform/dos/text_file.h"
#include "platform/forms/screen/terminal_type.h"

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr common::ProgramHelp help{
    "zantor",
    "Usage: zantor [--help | --version]\n"
    "The ZANTOR menu shell: starts the menu, runs the program chosen in it, waits for it and\n"
    "starts the menu again, until \"Exit Menu Program to Sytsem\". Other arguments are\n"
    "ignored. In the menu F1 shows its keys, Ctrl-O the user screen.\n"
    "\n"
    "Environment:\n"
    "  ZANTOR_DRIVES   the drives, e.g. C=/home/ann/dos/c;Z=/ (default: C: as below,\n"
    "                  H: your home directory, Z: /)\n"
    "  ZANTOR_SESSION  the session's state, set for the programs zantor starts\n"
    "  COMSPEC         the command interpreter (default C:\\COMMAND.COM)\n"
    "  PATH            where programs are found, also at the Shell to Dos prompt\n",
    "zantor(1)"};

}  // namespace

// The launcher's own arguments are only asked for help; argc and argv below are the run line's.
int main(int own_argc, char** own_argv) {
  dos::open_closed_standard_descriptors();
  if (const auto answered = common::answer_help_request(own_argc, own_argv, help)) return *answered;
  common::CommandBuffer buf{};  // not cleared between turns
  std::array<char*, common::argv_entries> argv;
  std::int16_t argc = 0;

  // Ctrl-C ends the running program only; between two programs there is none.
  const dos::InterruptsIgnored interrupts;
  try {
    // The menu needs a screen: where it cannot have one, nothing is started.
    if (const auto problem = forms::terminal_type_problem(std::getenv("TERM"))) {
      launcher::report("zantor: " + *problem);
      return 1;
    }
    const dos::BootedSession booted = dos::boot(common::drive_c_layout(), /*lock_drive_c=*/true);
    if (const auto gap = common::drive_c_gap()) {
      launcher::report("zantor: " + *gap);
      return 1;
    }
    launcher::MenuRestarts restarts;
    for (;;) {
      dos::take_form_shown();  // only this start of the menu counts
      dos::take_form_touched();
      const auto started = std::chrono::steady_clock::now();
      // Keyboard signals off until the menu's screen is up: Ctrl-C is a key to it.
      const dos::ExecResult menu = dos::program_start(common::menu_path, {}, dos::max_command_tail,
                                                      dos::KeyboardSignals::off);
      const bool shown = dos::take_form_shown();
      const bool touched = dos::take_form_touched();
      if (const auto failure = launcher::menu_failure(common::menu_path, menu)) {
        dos::drop_run_input();  // the command file is not read: its run did not fail
        // A run-time error after the form was shown: its report is left for the next
        // menu. The command file is not read, so no old command runs again.
        const bool failed_when_shown = shown && launcher::ended_by_error_report(menu);
        if (failed_when_shown &&
            restarts.again_after(std::chrono::steady_clock::now() - started, touched)) {
          continue;
        }
        launcher::report(failed_when_shown ? launcher::menu_keeps_failing(*failure) : *failure);
        return 1;
      }
      restarts.ended_normally();
      // A report left while the menu ran (by a program at its Shell to Dos prompt, where
      // it was seen) is not this turn's.
      dos::drop_report();

      argv.fill(nullptr);
      common::CommandText line;
      std::size_t line_length = 0;  // of a line that did not fit
      try {
        dos::TextReader fp(common::command_file_path);
        line = common::read_command_line(fp, buf);
        if (line.too_long) line_length = buf.size() + common::rest_of_line_length(fp);
      } catch (const dos::Error& e) {
        launcher::report(launcher::unreadable_command_file(e.what()));
        return 1;
      }
      if (line.too_long) {
        launcher::report_to_the_menu(
            launcher::exec_error(E2BIG),
            launcher::line_too_long_detail(common::first_word(buf), line_length));
        continue;
      }

      const auto words = common::split_words(line.text, argv);
      if (!words) {
        launcher::report_to_the_menu(
            launcher::exec_error(E2BIG),
            launcher::too_many_parameters_detail(common::first_word(line.text),
                                                 common::count_words(line.text) - 1));
        continue;
      }
      argc = *words;
      if (argc == 0) {
        return 0;
      }

      const std::vector<std::string> args(argv.begin() + 1, argv.begin() + argc);
      const dos::ExecResult chosen = dos::program_start(argv[0], args, dos::max_command_tail,
                                                        launcher::keyboard_signals_for(argv[0]));
      if (chosen.failed()) {
        launcher::report_to_the_menu(launcher::exec_error(chosen),
                                     launcher::failed_start_detail(argv[0], chosen));
      } else {
        dos::drop_run_input();  // it ran: nothing typed for it is to be corrected
      }
    }
  } catch (const std::exception& e) {
    launcher::report(std::string("zantor: ") + e.what());
    return 1;
  }
}
