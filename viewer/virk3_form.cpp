/*
 * Describes the viewer's window in constant tables and builds it from them. make_virk3 has
 * make_form turn the definition into a form, then attaches a handler that passes the command tail
 * to load_virk3 when the form loads, not when it is built.
 */
#include "viewer/virk3_form.h"

#include <array>
#include <string_view>
#include <utility>

#include "platform/forms/windows/app.h"
#include "platform/forms/windows/form.h"
#include "platform/forms/windows/form_definition.h"
#include "viewer/load_handler.h"

namespace viewer {
namespace {

using namespace forms;

// Names the form and is also the container of its three controls, so the two cannot drift apart.
constexpr std::string_view virk3 = "Virk3";
// At 69 characters this is longer than the 57 columns inside Text1's border, so the box is
// multi_line and 4 high: two rows of text and two of border.
constexpr std::string_view notice =
    "Program Virk3.exe is now running. Use Alt - to exit from control box.";

// clang-format off
constexpr std::array<ControlDefinition, 3> controls = {{
//  kind                    name      member     container top left  h   w  tab  stop   setting                 back  fore    selected multi_line
  {ControlKind::text_box, "Text1",  no_member, virk3,     0,   0,  4, 59,  0, true,  notice,                 blue, yellow, false,   true},
  {ControlKind::text_box, "Text2",  no_member, virk3,     5,   0,  3, 59,  1, true,  "",                     blue, yellow, false,   false},
  {ControlKind::label,    "Label1", no_member, virk3,     4,   0,  1, 20,  2, false, "Command line string:", cyan, black,  false,   false},
}};
// clang-format on

constexpr FormDefinition definition{.name = virk3,
                                    .top = 3,
                                    .left = 10,
                                    .height = 10,
                                    .width = 61,
                                    .caption = "Virk3",
                                    .border_style = BorderStyle::Sizable,
                                    .control_box = true,
                                    .min_button = true,
                                    .max_button = true,
                                    .window_state = WindowState::Normal,
                                    .back = cyan,
                                    .fore = black,
                                    .controls = controls};

}  // namespace

std::unique_ptr<Form> make_virk3(App& app, std::string command_tail) {
  auto form = make_form(definition);
  Form& virk3_form = *form;
  // The handler outlives this call, so it owns the tail. The form is held by reference, which
  // stays valid when the unique_ptr is moved; app must live as long as the handler can run.
  form->on_load = [&app, &virk3_form, tail = std::move(command_tail)] {
    load_virk3(app.desktop(), virk3_form, tail);
  };
  return form;
}

}  // namespace viewer
