#include "menu/browsing.h"

#include <string_view>

#include "platform/forms/controls/dir_list.h"
#include "platform/forms/controls/drive_list.h"
#include "platform/forms/controls/file_list.h"
#include "platform/forms/windows/app.h"
#include "platform/forms/windows/form.h"

namespace menu {
namespace {

using forms::DirList;
using forms::FileList;

constexpr int enter = 13;

// Three lines, no title, one "OK" button.
constexpr std::string_view file_notice =
    "This is where the zantor program\r"
    "would send control to exe/com\r"
    "selected.";

DirList& dir1(forms::Form& form) { return form.get<DirList>("Dir1"); }
FileList& file1(forms::Form& form) { return form.get<FileList>("File1"); }

// Setting the path to another directory raises Dir1's change inside the assignment, and
// this runs once more, nested: the current-directory entry is selected then, so the
// nested run changes nothing.
void open_selected_directory(forms::Form& form) {
  DirList& dirs = dir1(form);
  dirs.set_path(dirs.list(dirs.list_index()));
  dirs.refresh();
  file1(form).refresh();
}

void show_file_notice(forms::App& app) { app.message_box(file_notice); }

}  // namespace

void drive1_change(forms::Form& form) {
  dir1(form).set_path(form.get<forms::DriveList>("Drive1").drive());
}

void dir1_change(forms::Form& form) { open_selected_directory(form); }

void dir1_click(forms::Form& form) {
  DirList& dirs = dir1(form);
  FileList& files = file1(form);
  files.set_path(dirs.list(dirs.list_index()));
  files.refresh();
}

void dir1_key_press(forms::Form& form, int& key_ascii) {
  if (key_ascii == enter) open_selected_directory(form);
}

void file1_dbl_click(forms::App& app) { show_file_notice(app); }

void file1_key_press(forms::App& app, int& key_ascii) {
  if (key_ascii == enter) show_file_notice(app);
}

void option1_click(forms::Form& form, int& index) {
  FileList& files = file1(form);
  if (index == 0)
    files.set_pattern("*.exe");
  else if (index == 1)
    files.set_pattern("*.com");
  files.refresh();
}

}  // namespace menu
