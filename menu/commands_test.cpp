// The load handler and the three command buttons: what the command file holds when the
// menu ends, and how the menu ends.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <ostream>
#include <string>

#include "menu/test_fixture.h"
#include "platform/dos/session.h"
#include "platform/forms/controls/text_box.h"

namespace menu::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// ---- Load -------------------------------------------------------------------------

TEST_F(MenuTest, LoadChangesDriveCsDirectoryAndDeletesTheCommandFile) {
  std::string during;
  // The step runs inside run(), after the load, so it sees the directory and the file as the load
  // left them.
  then([&] { during = dos::session().current_path() + (command_file() ? " file" : " no file"); });
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(during, "C:\\MENU no file");
  EXPECT_EQ(errors.str(), "");
}

TEST_F(MenuTest, MissingCommandFileAtLoadIsNothingToDelete) {
  fs::remove(menu_dir() / "COMMAND.DAT");
  bool shown = false;
  then([&] { shown = form().visible(); });
  click(command1_at);
  EXPECT_EQ(run(), 0);
  EXPECT_TRUE(shown);
  // No file is there when Command1 is clicked, so this also shows that the write creates one.
  EXPECT_EQ(command_file_bytes(), exit_line);
}

// What lies there in place of a plain command file stays, and the menu ends before it
// shows anything.
struct Refused {
  const char* what;
  void (*make)(const fs::path& file);
};

// Each entry that needs the name for something else removes the fixture's plain file first; the
// read-only one keeps the file and changes only its permissions.
const Refused refused[] = {
    {"read-only file",
     [](const fs::path& f) { fs::permissions(f, fs::perms::owner_read | fs::perms::group_read); }},
    {"directory", [](const fs::path& f) { fs::remove(f), fs::create_directory(f); }},
    {"FIFO", [](const fs::path& f) { fs::remove(f), ::mkfifo(f.c_str(), 0644); }},
    {"dangling link", [](const fs::path& f) { fs::remove(f), fs::create_symlink("gone", f); }},
};

// GoogleTest finds this function by its name and prints the label in place of the parameter's raw
// bytes.
void PrintTo(const Refused& r, std::ostream* os) { *os << r.what; }

class RefusedCommandFile : public MenuTest, public ::testing::WithParamInterface<Refused> {};

TEST_P(RefusedCommandFile, IsAnAccessErrorAndStays) {
  const fs::path file = menu_dir() / "COMMAND.DAT";
  GetParam().make(file);
  // symlink_status looks at the link itself; status would follow the dangling link and report that
  // nothing is found.
  const auto type_before = fs::symlink_status(file).type();
  EXPECT_EQ(run(), 1);
  EXPECT_EQ(errors.str(), "Path/File access error\nC:\\MENU\\COMMAND.DAT\n");
  EXPECT_EQ(terminal.set_ups(), 0);
  EXPECT_EQ(fs::symlink_status(file).type(), type_before);
}

INSTANTIATE_TEST_SUITE_P(Entries, RefusedCommandFile, ::testing::ValuesIn(refused),
                         [](const auto& info) {
                           std::string name = info.param.what;
                           // GoogleTest takes only letters, digits and underscores in these names,
                           // so "read-only file" becomes "readonlyfile".
                           std::erase_if(name, [](char c) { return c == ' ' || c == '-'; });
                           return name;
                         });

TEST_F(MenuTest, InterpreterThatCannotStartAtLoadLeavesTheOldFile) {
  // The s suffix keeps the NUL in the string; a plain literal converted to std::string would stop
  // before it.
  put_command_file("c:\\menu\\virk3.exe old \0"s);
  // COMSPEC names the interpreter; with this value the first shell call in form1_load fails and
  // the deletion is not reached.
  dos::test::ScopedEnv comspec("COMSPEC", "C:\\NONE.COM");
  EXPECT_EQ(run(), 1);
  EXPECT_EQ(errors.str(), "Illegal function call\n");
  EXPECT_EQ(command_file_bytes(), "c:\\menu\\virk3.exe old \0"s);
}

// ---- Command1 ---------------------------------------------------------------------

TEST_F(MenuTest, ExitWritesTheExitLineAndEndsAtOnce) {
  click(command1_at);
  bool after = false;
  then([&] { after = true; });
  EXPECT_EQ(run(), 0);
  EXPECT_FALSE(after);
  EXPECT_EQ(command_file_bytes(), exit_line);
  EXPECT_FALSE(terminal.is_up());
}

// ---- Command3 ---------------------------------------------------------------------

struct RunCase {
  const char* name;
  int member;         // the run choice clicked, -1: untouched
  std::string typed;  // pasted into Text1
  std::string line;   // the command file afterwards
};

// Blanks at both ends go and those inside stay: "  one  two  " gives "one  two", followed by one
// blank and the NUL. A tab does not count as a blank, so the last case loses its outer blanks but
// keeps both tabs.
const RunCase run_cases[] = {
    {"UntouchedChoiceEmptyText", -1, "", "c:\\menu\\virk1.exe \0"s},
    {"SecondChoiceEmptyText", 1, "", "c:\\menu\\virk2.exe \0"s},
    {"ThirdChoiceBlanksAroundAndBetween", 2, "  one  two  ", "c:\\menu\\virk3.exe one  two \0"s},
    {"BlanksOnly", 2, "    ", "c:\\menu\\virk3.exe \0"s},
    {"TabStaysInside", 0, " a\tb\t ", "c:\\menu\\virk1.exe a\tb\t \0"s},
};

void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

class RunLine : public MenuTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(RunLine, IsWrittenAndTheFormUnloaded) {
  const RunCase& c = GetParam();
  // At -1 the form keeps its initial choice, Option2 member 0, hence virk1.exe in the first case.
  if (c.member >= 0) click(option2_at(c.member));
  click(text1_at);
  terminal.push(forms::PasteEvent{c.typed});
  click(command3_at);
  terminal.type("x");  // never reached: the form is gone
  EXPECT_EQ(run(), 0);
  // The x left unread keeps the script unfinished, which shows that the menu ended on the click.
  EXPECT_FALSE(terminal.script_done());
  EXPECT_FALSE(app.desktop().has_forms());
  EXPECT_EQ(command_file_bytes(), c.line);
}

INSTANTIATE_TEST_SUITE_P(Lines, RunLine, ::testing::ValuesIn(run_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuTest, RunFromTheKeyboard) {
  // From Drive1: Tab to Option2 member 0 (seven tabs), at the top of its group; Up goes
  // round to the bottom, member 2; Tab to Command3.
  tab(7);
  terminal.push(forms::key(forms::Key::Up));
  tab();
  terminal.type("\r");
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(command_file_bytes(), "c:\\menu\\virk3.exe \0"s);
}

TEST_F(MenuTest, AFileMadeInTheMeantimeKeepsItsTailBehindTheNul) {
  // This has to be a script step, since a file put there before run() would be deleted by the
  // load.
  then([&] { put_command_file("c:\\menu\\virk1.exe a much longer line of the meantime \0"s); });
  click(command3_at);
  EXPECT_EQ(run(), 0);
  // The new line is 19 bytes with its NUL and overwrites just those: the "a" of the old text
  // becomes the NUL and the rest stays.
  EXPECT_EQ(command_file_bytes(), "c:\\menu\\virk1.exe \0 much longer line of the meantime \0"s);
}

TEST_F(MenuTest, ACutShortWriteEndsTheMenuWithAnError) {
  // A file-size limit and an ignored signal hold for the whole process, so both are set in the
  // child's body.
  const std::string outcome = dos::test::in_child([&] {
    // By default SIGXFSZ kills the process; when it is ignored, a write past the limit fails with
    // an error the menu can report.
    std::signal(SIGXFSZ, SIG_IGN);
    then([] {
      const rlimit limit{10, 10};  // the run line is longer
      ::setrlimit(RLIMIT_FSIZE, &limit);
    });
    click(command3_at);
    const int status = run();
    return std::to_string(status) + " " + errors.str();
  });
  EXPECT_EQ(outcome, "1 Path/File access error\nC:\\MENU\\COMMAND.DAT\n");
}

}  // namespace
}  // namespace menu::testing
