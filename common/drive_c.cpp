/*
 * Describes drive C: as the boot should lay it out and compares the session's drive with that
 * description. The layout is built from the same path constants that the programs use, so the two
 * cannot drift apart. Both gap checks go through one helper and differ only in the layout they
 * pass.
 */
#include "common/drive_c.h"

#include <string>

#include "common/command_file.h"
#include "common/run_and_exit_lines.h"
#include "platform/dos/ascii_case.h"
#include "platform/dos/session.h"

namespace common {
namespace {

// The entry's path below the root, as the boot names it: "c:\\menu\\virk3.exe" gives
// "MENU\\VIRK3.EXE".
std::string below_root(std::string_view dos_path) {
  // Drops the first three characters without looking at them, so the path must start with a drive,
  // a colon and a backslash.
  return dos::upper(dos_path.substr(std::string_view("C:\\").size()));
}

std::optional<std::string> drive_c_lacks(const dos::DriveLayout& layout) {
  const dos::Drive* c = dos::session().drives().find('C');
  if (c == nullptr) return "there is no drive C:";
  return dos::layout_gap(c->host, layout, 'C');
}

}  // namespace

// The entries marked false are those a start does without. The command file starts as the exit
// line, which names no program.
dos::DriveLayout drive_c_layout() {
  return dos::DriveLayout{
      .comspec = std::string(interpreter_path),
      .links = {{below_root(interpreter_path), "command"},
                {below_root(menu_path), "korvelin"},
                {below_root(run_choice_paths.back()), "virk3"},
                {"DOS\\ATTRIB.EXE", "attrib", false},
                {"DOS\\CHOICE.COM", "choice", false},
                {"DOS\\DELTREE.EXE", "deltree", false},
                {"DOS\\FC.EXE", "fc", false},
                {"DOS\\FIND.EXE", "find", false},
                {"DOS\\SORT.EXE", "sort", false},
                {"DOS\\TREE.COM", "tree", false},
                {"DOS\\XCOPY.EXE", "xcopy", false}},
      .files = {{below_root(command_file_path), exit_line()}},
      .installed_programs = "../libexec/zantor",
      .record = ".zantor-links",
  };
}

std::optional<std::string> drive_c_gap() { return drive_c_lacks(drive_c_layout()); }

// An empty layout asks for no entries, which leaves the directory itself to check.
std::optional<std::string> drive_c_directory_gap() { return drive_c_lacks({}); }

}  // namespace common
