// The real zantor on a temporary drive C:, with a scripted stand-in for the menu as
// C:\MENU\KORVELIN.EXE and a recording program as C:\BIN\REC.EXE.
#include "tests/e2e/harness/installed_drive.h"
#include "tests/e2e/harness/pty_session.h"
#include "tests/e2e/launcher/piped_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

// The test process's own environment, which environment() filters before a launcher gets it.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using launcher_e2e::Ended;
using Lines = std::vector<std::string>;

const std::string exit_line(255, '\0');

// A file that cannot be opened gives an empty string, so log() has no lines when neither the menu
// nor the recorder has started.
std::string contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// What the recording program wrote about its start.
struct Record {
  Lines argv;
  std::string cwd;
  Lines env;
};

// A process ended by a signal has no exit status. It gives nullopt, which equals no number, so a
// comparison with 0 or 1 fails then too.
std::optional<int> exit_status(const Ended& ended) {
  if (!WIFEXITED(ended.status)) {
    return std::nullopt;
  }
  return WEXITSTATUS(ended.status);
}

class Launcher : public testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(script_);
    drive_.link("MENU/KORVELIN.EXE", SCRIPT_MENU);
    drive_.link("BIN/REC.EXE", RECORDER);
    // An installed drive C: is not brand new: nothing may count on its directories
    // looking freshly changed.
    for (const auto& dir : {drive_c_, drive_c_ / "MENU", drive_c_ / "BIN"}) {
      // This comes after the links, because a new entry in a directory renews that directory's
      // modification time.
      fs::last_write_time(dir, fs::file_time_type::clock::now() - std::chrono::hours(1));
    }
  }

  fs::path menu_file() const { return drive_c_ / "MENU" / "KORVELIN.EXE"; }
  // The recording program's argv[0]: the host file it is, as Linux programs expect.
  std::string rec_host() const { return (drive_c_ / "BIN" / "REC.EXE").string(); }
  fs::path command_file() const { return drive_c_ / "MENU" / "COMMAND.DAT"; }
  void put_command_file(const std::string& bytes) const {
    std::ofstream(command_file(), std::ios::binary | std::ios::trunc) << bytes;
  }

  // The command line the menu's n-th start leaves behind (without one: the exit line).
  void script(int turn, const std::string& line) const {
    std::ofstream(script_ / (std::to_string(turn) + ".line"), std::ios::binary) << line;
  }
  // What the menu's n-th start does instead: "exit 1", "signal 9", "delete", "fifo", "dir".
  void script_action(int turn, const std::string& action) const {
    std::ofstream(script_ / (std::to_string(turn) + ".do")) << action;
  }

  // The first test looks for each of these, unchanged, in the recorder's environment, so a
  // variable added here is checked there as well.
  std::vector<std::string> variables() const {
    return {"ZANTOR_DRIVES=C=" + drive_c_.string() + ";Z=/",
            "XDG_RUNTIME_DIR=" + drive_.run().string(), "SCRIPT_DIR=" + script_.string(),
            "COMMAND_FILE=" + command_file().string(), "LAUNCHER_TEST_MARK=passed on",
            // The launcher asks for a terminal the menu can use, whatever runs the tests.
            "TERM=xterm-256color"};
  }
  // The names set by variables() with a meaning for the launcher are dropped from the inherited
  // environment first, so that no second value stands beside the test's own. The ZANTOR_ prefix
  // also takes out a ZANTOR_SESSION from a session the tests may run in. The entries of `extra`
  // come last and replace nothing.
  std::vector<std::string> environment(const std::vector<std::string>& extra) const {
    std::vector<std::string> env;
    for (char** entry = environ; *entry; ++entry) {
      const std::string_view e(*entry);
      if (!e.starts_with("ZANTOR_") && !e.starts_with("COMSPEC=") &&
          !e.starts_with("XDG_RUNTIME_DIR=") && !e.starts_with("TERM=")) {
        env.emplace_back(e);
      }
    }
    for (const auto& list : {variables(), extra}) {
      env.insert(env.end(), list.begin(), list.end());
    }
    return env;
  }

  Ended run_zantor(const Lines& args = {}, const Lines& extra_env = {}) const {
    Lines argv = {e2e::bin("zantor")};
    argv.insert(argv.end(), args.begin(), args.end());
    return launcher_e2e::piped_run(argv, environment(extra_env), drive_c_.string());
  }

  // For the tests that must press Ctrl-C while the recorder waits, which piped_run, with its
  // standard input on /dev/null, cannot do.
  e2e::PtySession zantor_on_pty() const {
    e2e::Options options;
    options.argv = {e2e::bin("zantor")};
    options.env = variables();
    options.unset = {"ZANTOR_SESSION", "COMSPEC"};
    options.cwd = drive_c_.string();
    return e2e::PtySession(std::move(options));
  }

  // "menu" for each start of the menu, "run" for each start of the recorder.
  Lines log() const {
    std::istringstream in(contents(script_ / "log"));
    Lines lines;
    for (std::string line; std::getline(in, line);) {
      lines.push_back(line);
    }
    return lines;
  }

  // `turn` is the menu start that chose the program, not the number of the run: the recorder names
  // its file by the menu's counter. After a refused start that turn has no record, and the result
  // is nullopt.
  std::optional<Record> record(int turn) const {
    const auto file = script_ / ("record." + std::to_string(turn));
    if (!fs::exists(file)) {
      return std::nullopt;
    }
    Record found;
    std::istringstream in(contents(file));
    Lines* part = &found.argv;
    Lines cwd;
    for (std::string s; std::getline(in, s, '\0');) {
      if (s.empty()) {
        // An empty string ends a part: argv, then cwd, then env, where it stays. The bytes
        // "rec\0x\0\0/c\0\0A=1\0\0" give argv {rec, x}, cwd /c and env {A=1}. An empty argument
        // would end argv too early, so no script may rely on one.
        part = part == &found.argv ? &cwd : &found.env;
        continue;
      }
      part->push_back(s);
    }
    found.cwd = cwd.empty() ? "" : cwd.front();
    return found;
  }

  // Drive C: as installed, but for the menu: a scripted stand-in.
  const e2e::InstalledDrive drive_{"zantor-launcher"};
  // Both are made from drive_, so they must stay declared after it: members are initialised in the
  // order of their declaration.
  const fs::path drive_c_ = drive_.c(), script_ = drive_.root() / "script";
};

// The cases of a table are named by their `name`, in test names and messages alike.
template <typename Case>
requires requires(const Case& c) { c.name; }
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// case types.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
const auto case_name = [](const auto& info) { return std::string(info.param.name); };

const Lines menu_only = {"menu"};
const Lines menu_menu = {"menu", "menu"};
const Lines menu_run_menu = {"menu", "run", "menu"};

TEST_F(Launcher, RunLineStartsTheProgramWithItsWordsThenTheMenuAgain) {
  // A run of blanks separates two words as one blank does, but a tab separates nothing: "one\ttab"
  // arrives as a single argument.
  script(1, "c:\\bin\\rec.exe   one\ttab  two \0"s);
  const Ended ended = run_zantor({"arguments", "are ignored"});
  EXPECT_EQ(exit_status(ended), 0);
  EXPECT_EQ(ended.err, "");
  EXPECT_EQ(log(), menu_run_menu);
  const auto rec = record(1);
  ASSERT_TRUE(rec);
  EXPECT_EQ(rec->argv, (Lines{rec_host(), "one\ttab", "two"}));
  EXPECT_EQ(fs::path(rec->cwd), fs::canonical(drive_c_));
  for (const auto& variable : variables()) {
    EXPECT_NE(std::find(rec->env.begin(), rec->env.end(), variable), rec->env.end()) << variable;
  }
  EXPECT_NE(std::find(rec->env.begin(), rec->env.end(), "COMSPEC=C:\\COMMAND.COM"), rec->env.end());
}

TEST_F(Launcher, EveryTurnRunsItsOwnLine) {
  script(1, "c:\\bin\\rec.exe first \0"s);
  script(2, "c:\\bin\\rec.exe \0"s);
  // With neither drive nor extension, this still has to find the same C:\BIN\REC.EXE. The fourth
  // turn has no script, so its exit line ends the loop.
  script(3, "\\bin\\rec second  third \0"s);
  const Ended ended = run_zantor();
  EXPECT_EQ(exit_status(ended), 0);
  EXPECT_EQ(ended.err, "");
  EXPECT_EQ(log(), (Lines{"menu", "run", "menu", "run", "menu", "run", "menu"}));
  EXPECT_EQ(record(1)->argv, (Lines{rec_host(), "first"}));
  EXPECT_EQ(record(2)->argv, (Lines{rec_host()}));
  EXPECT_EQ(record(3)->argv, (Lines{rec_host(), "second", "third"}));
}

struct NoWordCase {
  const char* name;
  std::string line;
};

class NoFirstWord : public Launcher, public testing::WithParamInterface<NoWordCase> {};

TEST_P(NoFirstWord, EndsWithStatus0AndStartsNothing) {
  script(1, GetParam().line);
  const Ended ended = run_zantor();
  EXPECT_EQ(exit_status(ended), 0);
  EXPECT_EQ(ended.err, "");
  EXPECT_EQ(ended.out, "");
  EXPECT_EQ(log(), menu_only);
}

// In none of these does a word come before the first NUL or the end of the file. In the last one
// the words are there, but behind the NUL, where they must not count.
INSTANTIATE_TEST_SUITE_P(Cases, NoFirstWord,
                         testing::Values(NoWordCase{"ExitLine", exit_line},
                                         NoWordCase{"BlanksOnly", "      \0"s},
                                         NoWordCase{"EmptyFile", ""},
                                         NoWordCase{"NulBeforeTheWords", "\0c:\\bin\\rec.exe"s}),
                         case_name);

// The report is compared with the whole of standard error, and whether it is empty also decides
// which log is expected.
struct StartCase {
  const char* name;
  std::string line;
  std::string report;  // empty: the program runs
};

class ChosenProgram : public Launcher, public testing::WithParamInterface<StartCase> {};

TEST_P(ChosenProgram, RunsOrGivesExactlyTheReportLineThenTheMenuAgain) {
  script(1, GetParam().line);
  const Ended ended = run_zantor();
  EXPECT_EQ(exit_status(ended), 0);
  EXPECT_EQ(ended.err, GetParam().report);
  // A refused start is no end for the launcher: the menu comes a second time in both cases, and
  // its unscripted second turn writes the exit line.
  EXPECT_EQ(log(), GetParam().report.empty() ? menu_run_menu : menu_menu);
}

// With one blank it makes the tail of 126 that still runs. One x more makes 127, which is refused.
const std::string word_of_125(125, 'x');

// The path c:\bin\rec.exe has 14 characters. LongestLineFits adds 240 blanks and an x, 255 in all,
// so its NUL is the 256th byte and is still read. One blank more fills all 256 bytes without a
// NUL, and the line is refused. In NulBeyondTheBuffer the NUL comes after 315 bytes, too late to
// be seen, so the report is the same. ExitCode3NotReported shows that a program's own exit status
// neither gives a report nor stops the loop.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChosenProgram,
    testing::Values(
        StartCase{"NotFound", "c:\\bin\\nothere.exe a \0"s,
                  "exec error: No such file or directory\n"},
        StartCase{"WildCard", "c:\\bin\\*.exe \0"s, "exec error: No such file or directory\n"},
        StartCase{"TailOf126", "c:\\bin\\rec.exe " + word_of_125 + " \0"s, ""},
        StartCase{"TailOf127", "c:\\bin\\rec.exe " + word_of_125 + "x \0"s,
                  "exec error: Not enough memory\n"},
        StartCase{"ExitCode3NotReported", "c:\\bin\\rec.exe exit=3 \0"s, ""},
        // A line that no longer fits: 256 bytes read, none of them NUL.
        StartCase{"LongestLineFits", "c:\\bin\\rec.exe" + std::string(255 - 15, ' ') + "x" + '\0',
                  ""},
        StartCase{"LineOf256BytesWithoutNul", "c:\\bin\\rec.exe" + std::string(256 - 15, ' ') + "x",
                  "exec error: Arg list too big\n"},
        StartCase{"NulBeyondTheBuffer", "c:\\bin\\rec.exe " + std::string(300, 'a') + '\0',
                  "exec error: Arg list too big\n"}),
    case_name);

TEST_F(Launcher, CtrlCEndOfTheProgramIsNotReported) {
  script(1, "c:\\bin\\rec.exe wait \0"s);
  auto pty = zantor_on_pty();
  // The recorder writes its record and its log line before READY, so the Ctrl-C cannot come too
  // early for "run" to be in the log.
  ASSERT_TRUE(pty.wait_for_text("READY"));
  pty.send("\x03");
  const auto status = pty.wait_exit();
  ASSERT_TRUE(status);
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << pty.output();
  EXPECT_EQ(pty.output().find("error"), std::string::npos) << pty.output();
  EXPECT_EQ(log(), menu_run_menu);
}

TEST_F(Launcher, StaleBytesOfAnEarlierTurnAreNoPartOfTheLine) {
  script(1, "c:\\bin\\rec.exe aaaa bbbb cccc dddd \0"s);
  script(2, "c:\\bin\\rec.exe x");  // shorter, and without its NUL
  const Ended ended = run_zantor();
  EXPECT_EQ(exit_status(ended), 0);
  EXPECT_EQ(ended.err, "");
  // Laid over the first turn's bytes, the second line would end in "xaaa bbbb cccc dddd". The end
  // of the file has to end the line where the NUL is absent.
  EXPECT_EQ(record(2)->argv, (Lines{rec_host(), "x"}));
}

// The count includes the program itself: 3 gives "c:\bin\rec.exe w1 w2 " and the NUL.
std::string words_line(int count) {
  std::string line = "c:\\bin\\rec.exe";
  for (int i = 1; i < count; ++i) {
    line += " w" + std::to_string(i);
  }
  return line + " \0"s;
}

// The words w1 to w29 with their blanks take 107 characters, well below the tail's limit of 126,
// so it is the number of words that is refused here, not their length.
TEST_F(Launcher, TwentyNineWordsRunThirtyAreRefused) {
  script(1, words_line(29));
  script(2, words_line(30));
  const Ended ended = run_zantor();
  EXPECT_EQ(exit_status(ended), 0);
  EXPECT_EQ(ended.err, "exec error: Arg list too big\n");
  EXPECT_EQ(log(), (Lines{"menu", "run", "menu", "menu"}));
  const auto rec = record(1);
  ASSERT_TRUE(rec);
  ASSERT_EQ(rec->argv.size(), 29u);
  EXPECT_EQ(rec->argv.back(), "w28");
}

struct MenuEndCase {
  const char* name;
  std::string action;
  std::string report;
};

class MenuEnd : public Launcher, public testing::WithParamInterface<MenuEndCase> {};

// The command file still holds an old run line: it must not run again.
TEST_P(MenuEnd, AnythingButANormalEndStopsTheLauncher) {
  put_command_file("c:\\bin\\rec.exe old \0"s);
  script_action(1, GetParam().action);
  const Ended ended = run_zantor();
  EXPECT_EQ(exit_status(ended), 1);
  EXPECT_EQ(ended.err, GetParam().report);
  EXPECT_EQ(log(), menu_only);
}

// Of these signals only 2 has a wording of its own. The other two are reported by number and name.
INSTANTIATE_TEST_SUITE_P(
    Cases, MenuEnd,
    testing::Values(
        MenuEndCase{"ExitStatus1", "exit 1",
                    "zantor: the menu C:\\menu\\korvelin.EXE ended with exit status 1\n"},
        MenuEndCase{"ExitStatus255", "exit 255",
                    "zantor: the menu C:\\menu\\korvelin.EXE ended with exit status 255\n"},
        MenuEndCase{"CtrlC", "signal 2",
                    "zantor: the menu C:\\menu\\korvelin.EXE was ended by Ctrl-C\n"},
        MenuEndCase{"Killed", "signal 9",
                    "zantor: the menu C:\\menu\\korvelin.EXE was ended by signal 9 (Killed)\n"},
        MenuEndCase{"Crashed", "signal 11",
                    "zantor: the menu C:\\menu\\korvelin.EXE was ended by signal 11 "
                    "(Segmentation fault)\n"}),
    case_name);

TEST_F(Launcher, MenuThatCannotStartStopsTheLauncher) {
  put_command_file("c:\\bin\\rec.exe old \0"s);
  // Removed first, so that the text goes into a new file and not into whatever KORVELIN.EXE was
  // linked to. Without an execute permission the start then fails with "Permission denied".
  fs::remove(menu_file());
  std::ofstream(menu_file()) << "not a program";
  fs::permissions(menu_file(), fs::perms::owner_read | fs::perms::owner_write);
  const Ended ended = run_zantor();
  EXPECT_EQ(exit_status(ended), 1);
  EXPECT_EQ(ended.err,
            "zantor: the menu C:\\menu\\korvelin.EXE cannot be started: "
            "exec error: Permission denied\n");
  EXPECT_EQ(log(), Lines{});
}

// Without the menu nothing is started: the line names what is missing.
TEST_F(Launcher, MenuThatIsMissingStopsTheLauncherAtOnce) {
  put_command_file("c:\\bin\\rec.exe old \0"s);
  fs::remove(menu_file());
  const Ended ended = run_zantor();
  EXPECT_EQ(exit_status(ended), 1);
  EXPECT_EQ(ended.err,
            "zantor: drive C: (" + drive_c_.string() + ") has no C:\\MENU\\KORVELIN.EXE\n");
  EXPECT_EQ(log(), Lines{});
}

TEST_F(Launcher, EnvironmentTooLargeForTheMenuIsReportedWithItsSize) {
  // This one variable is already larger than the 8192 that the report has to name. The full size
  // depends on the environment the tests run in, so only the start of the message, that number and
  // its being one line are checked.
  const Ended ended = run_zantor({}, {"LAUNCHER_TEST_BIG=" + std::string(9000, 'e')});
  EXPECT_EQ(exit_status(ended), 1);
  EXPECT_TRUE(
      ended.err.starts_with("zantor: the menu C:\\menu\\korvelin.EXE cannot be "
                            "started: exec error: Not enough memory ("))
      << ended.err;
  EXPECT_NE(ended.err.find("8192"), std::string::npos) << ended.err;
  EXPECT_EQ(std::count(ended.err.begin(), ended.err.end(), '\n'), 1) << ended.err;
  EXPECT_EQ(log(), Lines{});
}

struct FileCase {
  const char* name;
  std::string action;
  std::string reason;
};

class CommandFileAfterTheMenu : public Launcher, public testing::WithParamInterface<FileCase> {};

TEST_P(CommandFileAfterTheMenu, ThatCannotBeReadStopsTheLauncher) {
  // Each action ends the menu with status 0, so it is the reading of the file that fails, not the
  // menu. A launcher that blocked on opening the fifo would be killed by piped_run after 30 s and
  // leave no exit status.
  script_action(1, GetParam().action);
  const Ended ended = run_zantor();
  EXPECT_EQ(exit_status(ended), 1);
  EXPECT_EQ(ended.err, "zantor: cannot read the command file c:\\menu\\command.dat: " +
                           GetParam().reason + "\n");
  EXPECT_EQ(log(), menu_only);
}

INSTANTIATE_TEST_SUITE_P(Cases, CommandFileAfterTheMenu,
                         testing::Values(FileCase{"Missing", "delete", "File not found"},
                                         FileCase{"Directory", "dir", "Path/File access error"},
                                         FileCase{"Fifo", "fifo", "Path/File access error"}),
                         case_name);

TEST_F(Launcher, SecondSessionOnTheSameDriveCEndsAtOnce) {
  script(1, "c:\\bin\\rec.exe wait \0"s);
  auto first = zantor_on_pty();
  // Only from here on is the first session known to be running, so the second cannot get in before
  // it.
  ASSERT_TRUE(first.wait_for_text("READY"));
  const Ended second = run_zantor();
  EXPECT_EQ(exit_status(second), 1);
  EXPECT_NE(second.err.find("C:"), std::string::npos) << second.err;
  EXPECT_EQ(std::count(second.err.begin(), second.err.end(), '\n'), 1) << second.err;
  first.send("\x03");
  const auto status = first.wait_exit();
  ASSERT_TRUE(status);
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << first.output();
  // Both launchers share the script directory, so a menu started by the second would have added a
  // line to this log. The first goes on undisturbed: its program ends by Ctrl-C, and its menu
  // comes again.
  EXPECT_EQ(log(), menu_run_menu) << "the second launcher started no menu";
}

}  // namespace
