#pragma once
// The browsing handlers of Form1: the drive, directory and file lists follow one another,
// the file-type buttons switch the file list's pattern, and picking a file shows a notice.

namespace forms {
class App;
class Form;
}  // namespace forms

namespace menu {

// Drive1 change: Dir1 goes to the drive chosen.
void drive1_change(forms::Form& form);
// Dir1 change: open selected directory.
void dir1_change(forms::Form& form);
// Dir1 click: File1 lists the directory highlighted in Dir1.
void dir1_click(forms::Form& form);
// Dir1 key press: Enter opens the selected directory; the code is never changed.
void dir1_key_press(forms::Form& form, int& key_ascii);
// File1 double-click, and Enter in File1: the file notice.
void file1_dbl_click(forms::App& app);
void file1_key_press(forms::App& app, int& key_ascii);
// Option1 click: member 0 lists "*.exe", member 1 "*.com".
void option1_click(forms::Form& form, int& index);

}  // namespace menu
