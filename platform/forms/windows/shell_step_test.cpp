/*
 * Runs App::shell against real child processes. Small shell scripts on a temporary drive C: take
 * the interpreter's place and write their arguments to the file "args", which the tests read back
 * to see how the command was passed. error_of() turns a thrown RuntimeError into its text, so one
 * comparison covers success and failure. The memory terminal's counters show when the screen was
 * taken down and set up again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/dos/session.h"
#include "platform/dos/temp_drives.h"
#include "platform/dos/test_support.h"
#include "platform/forms/runtime_error.h"
#include "platform/forms/windows/test_fixture.h"

namespace forms {
namespace {

namespace fs = std::filesystem;

using dos::test::ScopedEnv;

// Drive C: in a temporary directory, with interpreters that write down their arguments.
class ShellStep : public testing::AppTest {
 protected:
  ShellStep() {
    drives.start_session("C");
    interpreter("COMMAND.COM", 0);
    interpreter("FAILS.COM", 3);
  }
  // This body runs before the members are destroyed, so the session ends while the temporary
  // drives still exist.
  ~ShellStep() override { dos::reset_session(); }
  // The shell's printf repeats its format for each argument, so "/C" and "Cls" are written as
  // "/C|Cls|". The full path of "args" is written into the script, so the child's current
  // directory does not matter.
  void interpreter(const std::string& name, int status) {
    const fs::path path = drive / name;
    // The unnamed stream closes at the end of this statement, so the script is complete before it
    // is made executable and run.
    std::ofstream(path) << "#!/bin/sh\nprintf '%s|' \"$@\" > '" << (drive / "args").string()
                        << "'\nexit " << status << "\n";
    fs::permissions(path, fs::perms::owner_all);
  }
  std::string args() {
    std::ifstream in(drive / "args");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // An empty result means nothing was thrown; an exception of another type is not caught here and
  // fails the test.
  std::string error_of(std::string_view command) {
    try {
      app.shell(command);
    } catch (const RuntimeError& e) {
      return e.what();
    }
    return "";
  }
  dos::test::TempDrives drives;
  // Initialised from drives, so it must stay declared after it.
  const fs::path drive = drives.c();
  ScopedEnv no_session{"ZANTOR_SESSION", std::nullopt};
};

TEST_F(ShellStep, RunsTheInterpreterOfComspecWithSlashC) {
  ScopedEnv comspec("COMSPEC", "C:\\FAILS.COM");
  EXPECT_EQ(error_of("cd c:\\menu"), "");  // its exit status is not looked at
  EXPECT_EQ(args(), "/C|cd|c:\\menu|");
}

TEST_F(ShellStep, WithoutComspecTheCommandComOfTheCurrentDrive) {
  ScopedEnv comspec("COMSPEC", std::nullopt);
  EXPECT_EQ(error_of("Cls"), "");
  EXPECT_EQ(args(), "/C|Cls|");
}

TEST_F(ShellStep, EmptyCommandStartsItWithAnEmptyTail) {
  ScopedEnv comspec("COMSPEC", std::nullopt);
  EXPECT_EQ(error_of(""), "");
  EXPECT_EQ(args(), "|");  // printf with no arguments at all
}

TEST_F(ShellStep, TakesTheFormsScreenDownAndPutsItUpAgain) {
  ScopedEnv comspec("COMSPEC", std::nullopt);
  show(titled_form());
  app.desktop().set_insert_toggle(false);
  const int presents = terminal.presents();
  EXPECT_EQ(error_of("Cls"), "");
  EXPECT_EQ(terminal.take_downs(), 1);
  // One set-up for the form's first frame and one for the refresh after the command.
  EXPECT_EQ(terminal.set_ups(), 2);
  EXPECT_EQ(terminal.presents(), presents + 1);
  EXPECT_TRUE(terminal.is_up());
  EXPECT_FALSE(app.desktop().insert_toggle());
}

TEST_F(ShellStep, WithNoFormShowingTheScreenStaysDown) {
  ScopedEnv comspec("COMSPEC", std::nullopt);
  EXPECT_EQ(error_of("cd c:\\menu"), "");
  EXPECT_EQ(terminal.set_ups(), 0);
}

TEST_F(ShellStep, CommandOfAtMost124Characters) {
  ScopedEnv comspec("COMSPEC", std::nullopt);
  show(titled_form());
  EXPECT_EQ(error_of(std::string(125, 'x')), "Illegal function call");
  // This has to come before the accepted command below, which creates the file. The length is
  // checked before the terminal is touched, so the screen is still up too.
  EXPECT_FALSE(fs::exists(drive / "args"));
  EXPECT_TRUE(terminal.is_up());
  EXPECT_EQ(error_of(std::string(124, 'x')), "");
  EXPECT_EQ(args(), "/C|" + std::string(124, 'x') + "|");
}

TEST_F(ShellStep, InterpreterThatCannotStart) {
  struct Case {
    const char* comspec;
    std::optional<std::string> big;  // an environment beyond the limit: short of memory
    const char* error;
  } cases[] = {
      {"C:\\NOWHERE.COM", std::nullopt, "Illegal function call"},
      {"", std::nullopt, "Illegal function call"},
      {"C:\\COMMAND.COM", std::string(9000, 'x'), "Out of memory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.comspec);
    ScopedEnv comspec("COMSPEC", c.comspec);
    ScopedEnv big("FORMS_TEST_BIG", c.big);
    // Each case needs its own terminal and App, because a failed start leaves the screen down.
    // error_of() works on the fixture's App, hence the try block here.
    MemoryTerminal t;
    std::ostringstream report;
    App a(t, report);
    a.desktop().load(titled_form()).show();
    a.desktop().set_insert_toggle(false);
    try {
      a.shell("Cls");
      ADD_FAILURE() << "started";
    } catch (const RuntimeError& e) {
      EXPECT_STREQ(e.what(), c.error);
    }
    EXPECT_FALSE(t.is_up());  // down before the start, and not put up again
    EXPECT_FALSE(a.desktop().insert_toggle());
  }
}

}  // namespace
}  // namespace forms
