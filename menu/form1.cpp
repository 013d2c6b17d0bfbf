#include "menu/form1.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "menu/browsing.h"
#include "menu/commands.h"
#include "platform/forms/controls/command_button.h"
#include "platform/forms/controls/dir_list.h"
#include "platform/forms/controls/drive_list.h"
#include "platform/forms/controls/file_list.h"
#include "platform/forms/controls/frame.h"
#include "platform/forms/controls/label.h"
#include "platform/forms/controls/option_button.h"
#include "platform/forms/controls/text_box.h"
#include "platform/forms/windows/app.h"
#include "platform/forms/windows/form.h"

namespace menu {
namespace {

using namespace forms;

enum class Kind : std::uint8_t {
  drive_list,
  dir_list,
  file_list,
  command_button,
  option_button,
  label,
  text_box,
  frame
};

constexpr int no_member = -1;
constexpr int own_fore = -1;  // command buttons: captions in the screen scheme's colour

struct ControlDefinition {
  Kind kind;
  std::string_view name;
  int member;
  std::string_view container;
  int top, left, height, width;
  int tab_index;
  bool tab_stop;
  std::string_view setting;  // the caption; a text box's text; a file list's pattern
  int back, fore;
  bool selected;  // an option button's value
};

constexpr std::string_view form1 = "Form1";
constexpr std::string_view frame1 = "Frame1";

// In the order of the definition: a container before what it holds.
// clang-format off
constexpr std::array<ControlDefinition, 16> controls = {{
//  kind                  name        member     container top left  h   w  tab  stop   setting                                                    back fore      selected
  {Kind::drive_list,     "Drive1",   no_member, form1,     1,  31,  1, 28,  0, true,  "",                                                         1,  14,       false},
  {Kind::dir_list,       "Dir1",     no_member, form1,     2,  31,  5, 28,  1, true,  "",                                                         1,  14,       false},
  {Kind::file_list,      "File1",    no_member, form1,     7,  31,  5, 28,  2, true,  "*.EXE",                                                    1,  14,       false},
  {Kind::command_button, "Command1", no_member, form1,    13,   6,  3, 29,  3, true,  "Exit Menu Program to Sytsem",                              3,  own_fore, false},
  {Kind::command_button, "Command2", no_member, form1,    13,  41,  3, 16,  4, true,  "Shell to Dos",                                             3,  own_fore, false},
  {Kind::option_button,  "Option1",  0,         form1,    12,  31,  1, 16,  5, true,  "*.exe",                                                    1,  14,       true},
  {Kind::option_button,  "Option1",  1,         form1,    12,  47,  1, 12,  6, false, "*.com",                                                    1,  14,       false},
  {Kind::label,          "Label1",   no_member, form1,    12,   0,  1, 30,  7, false, "           File Types to Show:",                           1,  14,       false},
  {Kind::label,          "Label2",   no_member, form1,     0,   0,  1, 63,  8, false, "     ZANTOR Menu Control Panel  -  Select File to Run",   5,  14,       false},
  {Kind::text_box,       "Text1",    no_member, form1,    17,   0,  3, 63,  9, true,  "",                                                         1,  14,       false},
  {Kind::label,          "Label3",   no_member, form1,    16,   0,  1, 35, 10, false, "Enter Program Parameters below:",                          5,  14,       false},
  {Kind::frame,          "Frame1",   no_member, form1,     1,   0, 11, 30, 11, false, "",                                                         1,   0,       false},
  {Kind::option_button,  "Option2",  0,         frame1,    0,   0,  1, 26, 13, true,  "Run VIRK 1 as child",                                      8,   1,       true},
  {Kind::option_button,  "Option2",  1,         frame1,    2,   0,  1, 26, 12, false, "Run VIRK 2 as child",                                      8,   1,       false},
  {Kind::option_button,  "Option2",  2,         frame1,    4,   0,  1, 26, 14, false, "Run VIRK 3 as child",                                      8,   1,       false},
  {Kind::command_button, "Command3", no_member, frame1,    6,   2,  3, 24, 15, true,  "Run selected exe prog",                                    3,  own_fore, false},
}};
// clang-format on

// A control of kind T in its place, with its colours and its part in the tab order.
template <class T>
T& add(Form& form, const ControlDefinition& def) {
  T& control = form.add<T>(std::string(def.name), def.member);
  if (def.container != form1) control.set_container(form.find(def.container));
  control.set_bounds(def.top, def.left, def.height, def.width);
  control.set_tab_index(def.tab_index);
  control.set_tab_stop(def.tab_stop);
  control.set_back_color(def.back);
  if (def.fore != own_fore) control.set_fore_color(def.fore);
  return control;
}

// In its container before its value is set: the value concerns its own option group.
void add_control(Form& form, const ControlDefinition& def) {
  switch (def.kind) {
    case Kind::drive_list: add<DriveList>(form, def); return;
    case Kind::dir_list: add<DirList>(form, def); return;
    case Kind::file_list: {
      auto& list = add<FileList>(form, def);
      list.set_pattern(def.setting);
      list.set_filter(
          {.archive = true, .hidden = false, .normal = true, .read_only = true, .system = false});
      return;
    }
    case Kind::command_button:
      add<CommandButton>(form, def).set_caption(std::string(def.setting));
      return;
    case Kind::option_button: {
      auto& button = add<OptionButton>(form, def);
      button.set_caption(std::string(def.setting));
      button.set_value(def.selected);
      return;
    }
    case Kind::label: add<Label>(form, def).set_caption(std::string(def.setting)); return;
    case Kind::text_box: {
      auto& box = add<TextBox>(form, def);
      box.set_text(def.setting);
      box.set_border(true);
      box.set_multi_line(false);
      return;
    }
    case Kind::frame: add<Frame>(form, def).set_caption(std::string(def.setting)); return;
  }
}

// The event bindings: these events and no others.
void bind_events(Form& form, App& app) {
  form.on_load = [&app] { form1_load(app); };
  form.get<DriveList>("Drive1").on_change = [&form] { drive1_change(form); };
  auto& dir1 = form.get<DirList>("Dir1");
  dir1.on_change = [&form] { dir1_change(form); };
  dir1.on_click = [&form] { dir1_click(form); };
  dir1.on_key_press = [&form](int& key_ascii) { dir1_key_press(form, key_ascii); };
  auto& file1 = form.get<FileList>("File1");
  file1.on_dbl_click = [&app] { file1_dbl_click(app); };
  file1.on_key_press = [&app](int& key_ascii) { file1_key_press(app, key_ascii); };
  for (int member : {0, 1})
    form.get<OptionButton>("Option1", member).on_click = [&form](int& index) {
      option1_click(form, index);
    };
  form.get<CommandButton>("Command1").on_click = [&app] { command1_click(app); };
  form.get<CommandButton>("Command2").on_click = [&app, &form] { command2_click(app, form); };
  form.get<CommandButton>("Command3").on_click = [&form] { command3_click(form); };
}

}  // namespace

std::unique_ptr<Form> make_form1(App& app) {
  auto form = std::make_unique<Form>(std::string(form1));
  form->set_bounds(3, 9, 20, 63);
  form->set_caption("");
  form->set_border_style(BorderStyle::None);
  form->set_control_box(true);
  form->set_min_button(true);
  form->set_max_button(true);
  form->set_window_state(WindowState::Normal);
  form->set_back_color(cyan);
  form->set_fore_color(black);
  for (const ControlDefinition& def : controls) add_control(*form, def);
  bind_events(*form, app);
  return form;
}

}  // namespace menu
