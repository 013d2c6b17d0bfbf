// KORVELIN: the menu. It loads and shows Form1; from then on it runs in Form1's handlers.
#include <unistd.h>

#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>
#include <utility>

#include "common/drive_c.h"
#include "common/program_help.h"
#include "menu/form1.h"
#include "menu/key_help.h"
#include "menu/run_input.h"
#include "menu/start_directory.h"
#include "platform/dos/boot.h"
#include "platform/dos/standard_descriptors.h"
#include "platform/forms/screen/terminfo_codes.h"
#include "platform/forms/windows/app.h"
#include "platform/forms/windows/form.h"

namespace {

constexpr common::ProgramHelp help{
    "korvelin",
    "Usage: korvelin [--help | --version]\n"
    "The ZANTOR menu (C:\\MENU\\KORVELIN.EXE): drive, directory and file lists, three run\n"
    "choices, a box for their parameters, \"Shell to Dos\" and \"Exit Menu Program to Sytsem\".\n"
    "zantor starts it; started on its own it writes the command file and ends.\n"
    "F1 in the menu shows its keys. Other arguments are ignored.\n"
    "\n"
    "Environment: ZANTOR_DRIVES (the drives, e.g. C=/home/ann/dos/c;Z=/), ZANTOR_SESSION\n"
    "(the session's state, set by the first program), COMSPEC (the command interpreter).\n",
    "korvelin(1)"};

}  // namespace

int main(int argc, char** argv) {
  dos::open_closed_standard_descriptors();
  if (const auto answered = common::answer_help_request(argc, argv, help)) return *answered;
  // Started on its own, a terminal that cannot show the form is told before the boot, the
  // lock and the load's "cd c:\menu" change anything of drive C: (the command file among
  // it); the description read for it is the one the screen uses. Under the launcher the
  // type was judged before the session began.
  if (std::getenv("ZANTOR_SESSION") == nullptr) {
    if (const auto problem =
            forms::set_up_usable_terminal_type(std::getenv("TERM"), STDOUT_FILENO)) {
      std::cerr << "korvelin: " << *problem << '\n';
      return 1;
    }
  }
  try {
    // Started on its own, the menu makes a session of its own, holding drive C:'s lock.
    const dos::BootedSession booted = dos::boot(common::drive_c_layout(), /*lock_drive_c=*/true);
    // Without drive C:'s directory the start's "cd c:\menu" would blame the interpreter.
    if (const auto gap = common::drive_c_directory_gap()) {
      std::cerr << "korvelin: " << *gap << '\n';
      return 1;
    }
    menu::move_to_a_directory_still_there();
    forms::App app;
    auto form1 = menu::make_form1(app);
    // The launcher's report of the last turn, or the last menu's error report; after a
    // start that failed, what was typed for it is back.
    app.show_session_report_when_shown([&form = *form1] { menu::restore_run_input(form); });
    app.set_key_help(std::string(menu::key_help));
    app.set_size_line_name("menu");
    return app.run(std::move(form1));
  } catch (const std::exception& e) {
    std::cerr << "korvelin: " << e.what() << '\n';
    return 1;
  }
}
