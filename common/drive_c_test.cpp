#include "common/drive_c.h"

#include <gtest/gtest.h>

#include "common/command_file.h"
#include "common/run_and_exit_lines.h"
#include "platform/dos/dos_path.h"
#include "platform/dos/test_support.h"

namespace common {
namespace {

namespace fs = std::filesystem;

// Drive C: as the boot lays it out holds the files the programs name by their DOS paths.
class DriveCLayout : public dos::test::DosTest {};

TEST_F(DriveCLayout, HoldsTheFilesTheProgramsName) {
  const fs::path programs = root() / "bin";
  // Only the three required programs are provided. The DOS commands have nothing to link to, and
  // the list of made entries below leaves them out.
  for (const char* p : {"command", "korvelin", "virk3"}) {
    dos::test::write_file(programs / p, "", 0755);
  }
  EXPECT_EQ(dos::lay_out_drive(c(), drive_c_layout(), programs).made,
            (std::vector<std::string>{"COMMAND.COM", "MENU\\KORVELIN.EXE", "MENU\\VIRK3.EXE",
                                      "MENU\\COMMAND.DAT"}));
  const std::pair<std::string_view, const char*> links[] = {
      {interpreter_path, "command"}, {menu_path, "korvelin"}, {run_choice_paths.back(), "virk3"}};
  for (const auto& [dos_path, program] : links) {
    // Resolving C:\\menu\\korvelin.EXE has to find MENU/KORVELIN.EXE, whatever the case.
    EXPECT_EQ(fs::read_symlink(dos::resolve(dos_path)), programs / program) << dos_path;
  }
  EXPECT_EQ(dos::test::file_content(dos::resolve(command_file_path)), exit_line());
  EXPECT_EQ(drive_c_layout().comspec, interpreter_path);
}

}  // namespace
}  // namespace common
