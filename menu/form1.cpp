/*
 * Builds the menu's form from a constant table and ties its events to their handlers. make_form
 * turns the table into a form with its controls; bind_events then looks the controls up by name
 * and member and gives them small lambdas that pass each event on. The lambdas hold the app and
 * the form by reference, so the app has to outlive the form. A control renamed in the table has to
 * be renamed in the bindings too.
 */
#include "menu/form1.h"

#include <array>
#include <string_view>

#include "menu/browsing.h"
#include "menu/commands.h"
#include "platform/forms/controls/command_button.h"
#include "platform/forms/controls/dir_list.h"
#include "platform/forms/controls/drive_list.h"
#include "platform/forms/controls/file_list.h"
#include "platform/forms/controls/option_button.h"
#include "platform/forms/windows/app.h"
#include "platform/forms/windows/form.h"
#include "platform/forms/windows/form_definition.h"

namespace menu {
namespace {

using namespace forms;

// Serves both as the form's name and as the container of the rows that lie directly on the form,
// so the two cannot drift apart.
constexpr std::string_view form1 = "Form1";
// Container of the Option2 buttons and Command3; the Frame1 row spells the name out again, so the
// two must stay equal.
constexpr std::string_view frame1 = "Frame1";

// In the order of the definition: a container before what it holds.
// clang-format off
constexpr std::array<ControlDefinition, 16> controls = {{
//  kind                         name        member     container top left  h   w  tab  stop   setting                                                    back fore      selected multi_line
  {ControlKind::drive_list,     "Drive1",   no_member, form1,     1,  31,  1, 28,  0, true,  "",                                                         1,  14,       false,   false},
  {ControlKind::dir_list,       "Dir1",     no_member, form1,     2,  31,  5, 28,  1, true,  "",                                                         1,  14,       false,   false},
  {ControlKind::file_list,      "File1",    no_member, form1,     7,  31,  5, 28,  2, true,  "*.EXE",                                                    1,  14,       false,   false},
  {ControlKind::command_button, "Command1", no_member, form1,    13,   6,  3, 29,  3, true,  "Exit Menu Program to Sytsem",                              3,  own_fore, false,   false},
  {ControlKind::command_button, "Command2", no_member, form1,    13,  41,  3, 16,  4, true,  "Shell to Dos",                                             3,  own_fore, false,   false},
  {ControlKind::option_button,  "Option1",  0,         form1,    12,  31,  1, 16,  5, true,  "*.exe",                                                    1,  14,       true,    false},
  {ControlKind::option_button,  "Option1",  1,         form1,    12,  47,  1, 12,  6, false, "*.com",                                                    1,  14,       false,   false},
  {ControlKind::label,          "Label1",   no_member, form1,    12,   0,  1, 30,  7, false, "           File Types to Show:",                           1,  14,       false,   false},
  {ControlKind::label,          "Label2",   no_member, form1,     0,   0,  1, 63,  8, false, "     ZANTOR Menu Control Panel  -  Select File to Run",   5,  14,       false,   false},
  {ControlKind::text_box,       "Text1",    no_member, form1,    17,   0,  3, 63,  9, true,  "",                                                         1,  14,       false,   false},
  {ControlKind::label,          "Label3",   no_member, form1,    16,   0,  1, 35, 10, false, "Enter Program Parameters below:",                          5,  14,       false,   false},
  {ControlKind::frame,          "Frame1",   no_member, form1,     1,   0, 11, 30, 11, false, "",                                                         1,   0,       false,   false},
  {ControlKind::option_button,  "Option2",  0,         frame1,    0,   0,  1, 26, 13, true,  "Run VIRK 1 as child",                                      8,   1,       true,    false},
  {ControlKind::option_button,  "Option2",  1,         frame1,    2,   0,  1, 26, 12, false, "Run VIRK 2 as child",                                      8,   1,       false,   false},
  {ControlKind::option_button,  "Option2",  2,         frame1,    4,   0,  1, 26, 14, false, "Run VIRK 3 as child",                                      8,   1,       false,   false},
  {ControlKind::command_button, "Command3", no_member, frame1,    6,   2,  3, 24, 15, true,  "Run selected exe prog",                                    3,  own_fore, false,   false},
}};
// clang-format on

constexpr FormDefinition definition{.name = form1,
                                    .top = 3,
                                    .left = 9,
                                    .height = 20,
                                    .width = 63,
                                    .caption = "",
                                    .border_style = BorderStyle::None,
                                    .control_box = true,
                                    .min_button = true,
                                    .max_button = true,
                                    .window_state = WindowState::Normal,
                                    .back = cyan,
                                    .fore = black,
                                    .controls = controls};

// The event bindings: these events and no others.
void bind_events(Form& form, App& app) {
  // Set before make_form1 returns, so the load handler is in place by the time the caller has the
  // form.
  form.on_load = [&app] { form1_load(app); };
  // Only Dir1's path is set from the drive; File1 keeps its old directory until the highlight in
  // Dir1 moves.
  form.get<DriveList>("Drive1").on_change = [&form] { drive1_change(form); };
  auto& dir1 = form.get<DirList>("Dir1");
  dir1.on_change = [&form] { dir1_change(form); };
  // Opening a directory only refreshes File1. It is this click handler that sets File1's path, so
  // both bindings are needed for the two lists to agree.
  dir1.on_click = [&form] { dir1_click(form); };
  // The key goes on by reference, as the event allows a handler to change it; dir1_key_press only
  // compares it with Enter, 13.
  dir1.on_key_press = [&form](int& key_ascii) { dir1_key_press(form, key_ascii); };
  auto& file1 = form.get<FileList>("File1");
  // A double-click and Enter in File1 lead to the same notice, which needs the app for its message
  // box and not the form.
  file1.on_dbl_click = [&app] { file1_dbl_click(app); };
  file1.on_key_press = [&app](int& key_ascii) { file1_key_press(app, key_ascii); };
  // The handler takes the member from the event's index and not from the loop, so one lambda body
  // serves both buttons. Option2 gets no handler: command3_click reads its selection when the run
  // button is pressed.
  for (int member : {0, 1})
    form.get<OptionButton>("Option1", member).on_click = [&form](int& index) {
      option1_click(form, index);
    };
  form.get<CommandButton>("Command1").on_click = [&app] { command1_click(app); };
  // Needs both objects: the form is hidden and shown again around the app's two shell calls.
  form.get<CommandButton>("Command2").on_click = [&app, &form] { command2_click(app, form); };
  form.get<CommandButton>("Command3").on_click = [&form] { command3_click(form); };
}

}  // namespace

std::unique_ptr<Form> make_form1(App& app) {
  // The controls must exist before bind_events asks for them by name.
  auto form = make_form(definition);
  bind_events(*form, app);
  // Moving the unique_ptr out leaves the Form itself where it is, so the references held by the
  // lambdas stay valid.
  return form;
}

}  // namespace menu
