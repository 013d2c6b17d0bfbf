#pragma once
// A drive's layout as the boot lays it out: links to the programs of a directory and files
// of fixed bytes, each at a path below the drive's root. What the layout holds is the
// programs' to say; the platform only makes what is missing.

#include <filesystem>
#include <string>
#include <vector>

namespace dos {

struct DriveLayout {
  struct Link {
    std::string path;     // below the root, DOS form: "MENU\\KORVELIN.EXE"
    std::string program;  // the file of the programs' directory it leads to: "korvelin"
  };
  struct File {
    std::string path;
    std::string bytes;
  };
  std::string comspec{};  // what COMSPEC is set to when the environment has none
  std::vector<Link> links{};
  std::vector<File> files{};
  // Where the programs are installed, from the directory of the one that boots, when they
  // are not beside it: "../libexec/zantor".
  std::filesystem::path installed_programs{};
};

// Makes the entries of `layout` that are missing or dangling links in `drive`: each link
// (when its program is in `programs`), then each file. An entry that is there, in any
// letter case, is left alone. Gives the DOS paths of the entries made.
std::vector<std::string> lay_out_drive(const std::filesystem::path& drive,
                                       const DriveLayout& layout,
                                       const std::filesystem::path& programs);

// Where the programs of `layout` are: beside this executable when its first link's program
// is there, else its installed_programs.
std::filesystem::path programs_directory(const DriveLayout& layout);

}  // namespace dos
