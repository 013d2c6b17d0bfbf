#pragma once
// The viewer's one form, Virk3: its three controls as the definition gives them, its load
// handler bound.

#include <memory>
#include <string>

namespace forms {
class App;
class Form;
}  // namespace forms

namespace viewer {

// Creates Virk3 with Text1, Text2 and Label1 and binds the load handler, which will show
// `command_tail` (the tail the program was started with) in Text2.
std::unique_ptr<forms::Form> make_virk3(forms::App& app, std::string command_tail);

}  // namespace viewer
