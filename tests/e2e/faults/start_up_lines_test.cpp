// The real programs started where they cannot work: a drive table that cannot be used, a
// terminal that cannot show a screen. Each says why in one line and ends with status 1,
// having started nothing and left no session behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/e2e/faults/installed_system.h"

namespace {

using faults::InstalledSystem;

class StartUpLines : public ::testing::Test {
 protected:
  // `argv` on a terminal of type `term`, with ZANTOR_DRIVES set to `drives`.
  std::unique_ptr<e2e::PtySession> start(std::vector<std::string> argv, const std::string& drives,
                                         const std::string& term = "xterm-256color") const {
    e2e::Options options;
    options.argv = std::move(argv);
    options.env = {"ZANTOR_DRIVES=" + drives, "XDG_RUNTIME_DIR=" + system.run().string(),
                   "LANG=C.UTF-8", "LC_ALL=C.UTF-8"};
    options.unset = {"ZANTOR_SESSION", "COMSPEC"};
    options.cwd = system.c().string();
    options.term = term;
    return std::make_unique<e2e::PtySession>(std::move(options));
  }
  // Ends with status 1 having written only `line`.
  void expect_only(e2e::PtySession& s, const std::string& line) const {
    EXPECT_EQ(faults::exit_status(s), 1) << s.output();
    EXPECT_EQ(s.output(), line + "\r\n");
    EXPECT_TRUE(system.session_directories().empty());
    EXPECT_EQ(system.runs(), "");
  }
  std::string c() const { return system.c().string(); }

  InstalledSystem system;
};

TEST_F(StartUpLines, ADriveTableThatCannotBeUsedNamesTheEntry) {
  struct Case {
    std::string drives;
    std::string what;
  };
  const Case cases[] = {
      {"C=" + c() + ";=/tmp", "ZANTOR_DRIVES entry \"=/tmp\": no drive letter"},
      {"C=drive_c", "ZANTOR_DRIVES entry \"C=drive_c\": the directory is not absolute"},
      {"C=" + c() + ";Z", "ZANTOR_DRIVES entry \"Z\": not of the form letter=/directory"},
      {"C=" + c() + ";c=/tmp", "ZANTOR_DRIVES entry \"c=/tmp\": drive C: is given twice"},
      {"D=" + c() + ";Z=/", "ZANTOR_DRIVES gives no drive C:"},
  };
  for (const auto& [drives, what] : cases) {
    SCOPED_TRACE(drives);
    for (const char* program : {"zantor", "korvelin", "virk3"}) {
      auto s = start({e2e::bin(program)}, drives);
      expect_only(*s, program + (": " + what));
    }
    auto s = start({e2e::bin("command"), "/C", "echo", "never"}, drives);
    expect_only(*s, "command: " + what);
  }
}

// The programs judge the terminal before anything else: the command file the menu's load
// would remove stays as it was.
TEST_F(StartUpLines, ATerminalThatCannotPlaceTheCursor) {
  const std::string drives = "C=" + c() + ";Z=/";
  const auto menu = system.c() / "MENU";
  std::filesystem::create_directories(menu);
  const auto command_file = menu / "COMMAND.DAT";
  for (const char* program : {"zantor", "korvelin", "virk3"}) {
    SCOPED_TRACE(program);
    { std::ofstream(command_file) << "left alone"; }
    auto s = start({e2e::bin(program)}, drives, "dumb");
    expect_only(*s, program + std::string(": cannot use the terminal of type dumb: it cannot "
                                          "place the cursor"));
    std::ifstream in(command_file);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "left alone");
  }
}

// The menu on its own needs drive C:'s directory, for its start's "cd c:\menu".
TEST_F(StartUpLines, TheMenuWithoutDriveC) {
  const std::string missing = (system.root() / "missing").string();
  auto s = start({e2e::bin("korvelin")}, "C=" + missing + ";Z=/");
  expect_only(*s, "korvelin: the directory of drive C: (" + missing + ") is missing");
}

// The terminal says it is larger than a screen can be held for: the menu's start is a
// shortage of memory, reported as the error report does, and the launcher ends.
TEST_F(StartUpLines, ATerminalTooLargeIsOutOfMemory) {
  const std::string zantor = e2e::bin("zantor");
  auto s = start({"/bin/sh", "-c", "stty rows 65535 cols 65535 && exec \"$0\"", zantor},
                 "C=" + c() + ";Z=/");
  EXPECT_EQ(faults::exit_status(*s), 1) << s->output();
  EXPECT_EQ(
      s->output(),
      "Out of memory\r\nzantor: the menu C:\\menu\\korvelin.EXE ended with exit status 1\r\n");
  EXPECT_EQ(system.runs(), "");
}

}  // namespace
