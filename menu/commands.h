#pragma once
// The menu's load handler and its three command buttons: the look and the command file
// at load, exit, the shell escape, and handing the chosen program to the launcher.

namespace forms {
class App;
class Form;
}  // namespace forms

namespace menu {

// Form1 load: the screen scheme, "cd c:\menu" through the interpreter, the command file
// deleted.
void form1_load(forms::App& app);
// "Exit Menu Program to Sytsem": the exit line, then the program ends at once.
void command1_click(forms::App& app);
// "Shell to Dos": the form hidden, the interpreter's prompt on a cleared screen, the form
// shown again as it was, its lists read again (DirList::revisit, FileList::revisit).
void command2_click(forms::App& app, forms::Form& form);
// "Run selected exe prog": the run line of the chosen program and the parameters, then
// Form1 unloaded, which ends the program.
void command3_click(forms::Form& form);

}  // namespace menu
