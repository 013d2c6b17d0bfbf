/*
 * Prepares the desktop and the form's text before the first frame is drawn.
 */
#include "viewer/load_handler.h"

#include "menu/screen_scheme.h"
#include "platform/forms/controls/text_box.h"
#include "platform/forms/windows/form.h"
#include "viewer/command_tail_text.h"

namespace viewer {

void load_virk3(forms::Desktop& desktop, forms::Form& virk3, std::string_view command_tail) {
  menu::apply_screen_scheme(desktop, menu::viewer_desktop_pattern);
  // Text2 is looked up by name, so the form definition must hold a text box of that name.
  virk3.get<forms::TextBox>("Text2").set_text(command_tail_text(command_tail));
}

}  // namespace viewer
