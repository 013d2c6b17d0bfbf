// virk3: the command-line viewer. It loads and shows Virk3, which shows the command tail
// the program was started with; closing the window ends the program.
#include <exception>
#include <iostream>
#include <string>

#include "common/drive_c.h"
#include "platform/dos/boot.h"
#include "platform/dos/exec.h"
#include "platform/dos/standard_descriptors.h"
#include "platform/forms/windows/app.h"
#include "platform/forms/windows/form.h"
#include "viewer/key_help.h"
#include "viewer/virk3_form.h"

int main(int argc, char** argv) {
  dos::open_closed_standard_descriptors();
  try {
    // Started by the launcher it joins the launcher's session; on its own it makes one.
    const dos::BootedSession booted = dos::boot(common::drive_c_layout(), /*lock_drive_c=*/false);
    forms::App app;
    app.set_key_help(std::string(viewer::key_help));
    app.set_size_line_name("viewer");
    return app.run(viewer::make_virk3(app, dos::command_tail(argc, argv)));
  } catch (const std::exception& e) {
    std::cerr << "virk3: " << e.what() << '\n';
    return 1;
  }
}
