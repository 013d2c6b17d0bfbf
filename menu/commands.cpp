/*
 * Carries the user's decision out of the menu through the command file. Loading deletes the old
 * line; the exit and run buttons each write a new one and then end the program or unload the form.
 * The shell button writes no line and comes back to the same form.
 */
#include "menu/commands.h"

#include <string>
#include <string_view>

#include "common/command_file.h"
#include "common/run_and_exit_lines.h"
#include "common/write_command_line.h"
#include "menu/delete_command_file.h"
#include "menu/run_input.h"
#include "menu/screen_scheme.h"
#include "platform/forms/controls/dir_list.h"
#include "platform/forms/controls/file_list.h"
#include "platform/forms/controls/option_button.h"
#include "platform/forms/controls/text_box.h"
#include "platform/forms/windows/app.h"
#include "platform/forms/windows/form.h"

namespace menu {
namespace {

constexpr std::string_view directory_command = "cd c:\\menu";
constexpr std::string_view clear_screen_command = "Cls";
constexpr std::string_view interactive_prompt = "";

// The path of the first selected member of Option2, in member order.
std::string_view selected_run_choice(const forms::Form& form) {
  for (int member = 0; member < static_cast<int>(common::run_choice_paths.size()); ++member) {
    if (form.get<forms::OptionButton>("Option2", member).value())
      return common::run_choice_paths[member];
  }
  // With no member selected, the run line is built from an empty path.
  return {};
}

}  // namespace

void form1_load(forms::App& app) {
  apply_screen_scheme(app.desktop(), menu_desktop_pattern);
  // The directory change comes before the deletion, so a shell call that throws leaves the old
  // command file in place.
  app.shell(directory_command);
  delete_command_file();
}

void command1_click(forms::App& app) {
  common::write_command_line(common::exit_line());
  app.end_program();
}

void command2_click(forms::App& app, forms::Form& form) {
  form.hide();
  app.shell(clear_screen_command);
  app.shell(interactive_prompt);
  // What was done at the prompt shows: the lists read their directories again, keeping
  // their paths and highlights.
  form.get<forms::DirList>("Dir1").revisit();
  form.get<forms::FileList>("File1").revisit();
  form.show();
}

void command3_click(forms::Form& form) {
  keep_run_input(form);
  const std::string run_line =
      common::run_line(selected_run_choice(form), form.get<forms::TextBox>("Text1").text());
  // The write comes before the unload: if it throws, the form is not unloaded as though the line
  // had been handed over.
  common::write_command_line(run_line);
  form.unload();
}

}  // namespace menu
