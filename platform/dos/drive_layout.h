#pragma once
// A drive's layout as the boot lays it out: links to the programs of a directory and files
// of fixed bytes, each at a path below the drive's root. What the layout holds is the
// programs' to say; the platform only makes what is missing.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace dos {

struct DriveLayout {
  struct Link {
    std::string path;     // below the root, DOS form: "MENU\\KORVELIN.EXE"
    std::string program;  // the file of the programs' directory it leads to: "korvelin"
    bool needed = true;   // a start needs it (layout_gap asks for it)
  };
  struct File {
    std::string path;
    std::string bytes;
  };
  std::string comspec{};  // what COMSPEC is set to when the environment has none
  std::vector<Link> links{};
  std::vector<File> files{};
  // Where the programs are installed, from the directory of the one that boots, when they
  // are not beside it: "../libexec/zantor". Every installation's program directory ends in
  // its named part ("libexec/zantor").
  std::filesystem::path installed_programs{};
  // The host name, below the root, of the record of the links the layout made (none: no
  // record is kept, and every link that is there is left alone).
  std::string record{};
};

// What a lay-out changed, by DOS paths below the root.
struct LaidOut {
  std::vector<std::string> made;              // entries that were missing (or dangling links)
  std::vector<std::string> repointed;         // recorded links pointed at the programs again
  std::optional<std::string> record_error{};  // why the record could not be written, if not
};

// Makes the entries of `layout` that are missing or dangling links in `drive`: each link
// (when its program is in `programs`), then each file; an entry that is there, in any
// letter case, is left alone. A link the record names (one laid out before) that leads
// nowhere, or to the same program in another directory (another installation), is pointed
// at `programs` again; a link the record does not name is the user's. A drive with no record
// yet (laid out before records were kept) has its links that lead to `programs`, or to the
// same program in an installation's program directory, taken into the record as though
// this lay-out had made them. The record then names the links of the layout that lead where
// it put them.
LaidOut lay_out_drive(const std::filesystem::path& drive, const DriveLayout& layout,
                      const std::filesystem::path& programs);

// What keeps `drive` from serving its layout, in a line naming it: its directory missing
// or not a directory, or one of the layout's needed links (in any letter case) missing or
// leading nowhere, shown as `letter`:\PATH. Nothing when the drive holds them all. The layout's
// files are the programs' to make and are not asked for.
std::optional<std::string> layout_gap(const std::filesystem::path& drive, const DriveLayout& layout,
                                      char letter);

// Where the programs of `layout` are: beside this executable when its first link's program
// is there, else its installed_programs.
std::filesystem::path programs_directory(const DriveLayout& layout);

}  // namespace dos
