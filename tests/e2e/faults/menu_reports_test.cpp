// The real zantor and korvelin on a pseudo-terminal: what went wrong in a turn is shown
// in the next menu, in a message box, and a run-time error after the menu was up does not
// end the session, unless the menu keeps failing right after its start, untouched.
#include <gtest/gtest.h>

#include <string>

#include "platform/dos/temp_drives.h"
#include "tests/e2e/faults/installed_system.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using faults::InstalledSystem;

const std::string down = "\x1b[B";
constexpr faults::At virk2_choice{7, 20};

bool shows(const e2e::PtySession& s, const std::string& text) {
  return s.screen_text().find(text) != std::string::npos;
}

// The message box is up with these lines and its OK button.
void expect_box(e2e::PtySession& s, const std::vector<std::string>& lines) {
  ASSERT_TRUE(s.wait_for_text(lines.front()) && s.wait_quiet()) << s.screen_text();
  for (const auto& line : lines) EXPECT_TRUE(shows(s, line)) << line << "\n" << s.screen_text();
  EXPECT_TRUE(shows(s, "< OK >")) << s.screen_text();
  EXPECT_TRUE(shows(s, faults::menu_title)) << "the form is drawn behind the box";
}

void close_box(e2e::PtySession& s) {
  s.send("\r");
  s.wait_quiet();
  EXPECT_FALSE(shows(s, "< OK >")) << s.screen_text();
}

class MenuReports : public ::testing::Test {
 protected:
  InstalledSystem system;
};

struct RunCase {
  const char* name;
  faults::At choice;
  std::string parameters;
  std::string report;
  std::vector<std::string> detail;  // the box's second line, in pieces that do not wrap
};

void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

class RunChoiceReport : public MenuReports, public ::testing::WithParamInterface<RunCase> {};

// The second run choice is not there, or the parameters are too long for a start: the
// report line goes to the standard error stream as it is and is shown once, in the next
// menu, with a second line that names the program and what went wrong. The run choice
// and the parameters come back as they were typed.
TEST_P(RunChoiceReport, ShownOnceInTheNextMenu) {
  auto s = system.start_zantor();
  faults::click(*s, GetParam().choice);
  if (!GetParam().parameters.empty()) {
    faults::click(*s, faults::text1);
    s->send(GetParam().parameters);
    s->wait_quiet();
  }
  faults::click(*s, faults::command3);
  std::vector<std::string> lines{GetParam().report};
  lines.insert(lines.end(), GetParam().detail.begin(), GetParam().detail.end());
  expect_box(*s, lines);
  EXPECT_NE(s->output().find(GetParam().report + "\r\n"), std::string::npos);
  close_box(*s);
  // The focus is on the drive list, as at every start: Down goes to the next drive.
  s->send(down);
  s->wait_quiet();
  EXPECT_TRUE(shows(*s, "Z:\\")) << s->screen_text();
  // What was typed is back: the run choice selected, the parameters untrimmed.
  EXPECT_EQ(s->cell(GetParam().choice.row, 11).ch, "\u2022") << s->screen_text();
  faults::click(*s, faults::text1);
  s->send("\x1b[H");  // Home
  s->wait_quiet();
  const std::string typed = GetParam().parameters.substr(0, 61);
  EXPECT_EQ(s->row_text(21).substr(std::string("\u2593").size() * 9 + 3, typed.size()), typed)
      << s->screen_text();
  s->send("\x1b[F");  // End, then each character rubbed out
  for (std::size_t i = 0; i < GetParam().parameters.size(); ++i) s->send("\x7f");
  s->wait_quiet();
  // Run the first choice, which works: the menu comes back without a box.
  faults::click(*s, faults::virk1_choice);
  faults::click(*s, faults::command3);
  ASSERT_TRUE(faults::menu_shown(*s)) << s->screen_text();
  EXPECT_FALSE(shows(*s, "< OK >")) << s->screen_text();
  faults::click(*s, faults::command1);
  EXPECT_EQ(faults::exit_status(*s), 0) << s->screen_text();
  EXPECT_EQ(system.runs(), "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RunChoiceReport,
    ::testing::Values(RunCase{"Missing",
                              virk2_choice,
                              "",
                              "exec error: No such file or directory",
                              {"C:\\MENU\\VIRK2.EXE is not there; a program is put there by:",
                               "/usr/bin/top", "/c/MENU/VIRK2.EXE"}},
                      RunCase{"TailTooLong",
                              faults::virk1_choice,
                              "  " + std::string(126, 'p') + "  ",
                              "exec error: Not enough memory",
                              {"C:\\MENU\\VIRK1.EXE: 127 characters; 126 fit"}},
                      RunCase{"LineTooLong",
                              faults::virk1_choice,
                              std::string(120, 'p') + " " + std::string(120, 'q'),
                              "exec error: Arg list too big",
                              {"C:\\MENU\\VIRK1.EXE: 260 bytes; 255 fit"}},
                      RunCase{"TooManyParameters",
                              faults::virk1_choice,
                              "a b c d e f g h i j k l m n o p q r s t u v w x y z 1 2 3",
                              "exec error: Arg list too big",
                              {"C:\\MENU\\VIRK1.EXE: 29 parameters; 28 fit"}}),
    [](const auto& info) { return std::string(info.param.name); });

// D: stands for a directory that is not there: a Down in the drive list, which has the
// focus at the menu's start, chooses it.
std::vector<std::string> unreadable_d(const InstalledSystem& system) {
  return {"ZANTOR_DRIVES=C=" + system.c().string() + ";D=" + (system.root() / "gone").string() +
          ";Z=/"};
}

const std::string old_run_line = std::string("c:\\menu\\virk1.exe old \0\0", 24);

// A program that started and ended with a failure is no failed start: the next menu
// shows no box and keeps nothing of what was typed for it, nor does a menu started again
// after its error report.
TEST_F(MenuReports, WhatRanKeepsNothingOfWhatWasTyped) {
  dos::test::write_file(system.menu() / "VIRK2.EXE", "#!/bin/sh\nexit 3\n", 0755);
  auto s = system.start_zantor(unreadable_d(system));
  faults::click(*s, virk2_choice);
  faults::click(*s, faults::text1);
  s->send("  kept?  ");
  faults::click(*s, faults::command3);
  ASSERT_TRUE(faults::menu_shown(*s)) << s->screen_text();
  EXPECT_FALSE(shows(*s, "< OK >")) << s->screen_text();
  EXPECT_FALSE(shows(*s, "kept?")) << s->screen_text();
  EXPECT_EQ(s->cell(faults::virk1_choice.row, 11).ch, "\u2022") << "member 0, as at every start";
  s->send(down);  // D: cannot be read: the menu's error report, and a new menu shows it
  expect_box(*s, {"Device unavailable"});
  close_box(*s);
  EXPECT_FALSE(shows(*s, "kept?")) << s->screen_text();
  EXPECT_EQ(s->cell(faults::virk1_choice.row, 11).ch, "\u2022");
  faults::click(*s, faults::command1);
  EXPECT_EQ(faults::exit_status(*s), 0) << s->screen_text();
}

// The menu ends through its error report; the launcher starts it again, and the new menu
// shows the report. The command file is not read after the failure: an old line found
// there is not run.
TEST_F(MenuReports, ARunTimeErrorAfterTheMenuWasUpDoesNotEndTheSession) {
  auto s = system.start_zantor(unreadable_d(system));
  system.put_command_file(old_run_line);
  s->send(down);
  // The report names the drive on its second line, on the terminal and in the box.
  expect_box(*s, {"Device unavailable", "D:  "});
  EXPECT_NE(s->output().find("Device unavailable\r\nD:\r\n"), std::string::npos) << s->output();
  close_box(*s);
  EXPECT_EQ(system.runs(), "");
  EXPECT_EQ(system.command_file(), std::nullopt) << "the new menu's load deleted it";
  faults::click(*s, faults::command1);
  EXPECT_EQ(faults::exit_status(*s), 0) << s->screen_text();
  EXPECT_EQ(system.runs(), "");
}

// A menu started at the Shell to Dos prompt fails there, in sight: its report is not shown
// again by a later menu.
TEST_F(MenuReports, AReportSeenAtThePromptIsNotShownLater) {
  auto s = system.start_zantor(unreadable_d(system));
  faults::click(*s, faults::command2);
  ASSERT_TRUE(s->wait_for_text("C:\\MENU>")) << s->screen_text();
  s->send("c:\\menu\\korvelin.exe\r");
  ASSERT_TRUE(faults::menu_shown(*s)) << s->screen_text();
  s->send(down);
  ASSERT_TRUE(s->wait_for_text("Device unavailable")) << s->screen_text();
  s->send("exit\r");
  ASSERT_TRUE(faults::menu_shown(*s)) << s->screen_text();
  faults::click(*s, faults::virk1_choice);
  faults::click(*s, faults::command3);
  ASSERT_TRUE(faults::menu_shown(*s)) << s->screen_text();
  EXPECT_EQ(system.runs(), "\n");
  EXPECT_FALSE(shows(*s, "< OK >")) << s->screen_text();
  faults::click(*s, faults::command1);
  EXPECT_EQ(faults::exit_status(*s), 0) << s->screen_text();
}

// A failure the user's own key raised, however quick and however often, restarts the
// menu: only a menu that fails untouched, three times in a row, ends the session.
TEST_F(MenuReports, QuickFailuresTheUserRaisedRestartTheMenuEveryTime) {
  auto s = system.start_zantor(unreadable_d(system));
  for (int restarted = 0; restarted < 4; ++restarted) {
    system.put_command_file(old_run_line);
    s->send(down);
    expect_box(*s, {"Device unavailable"});
    close_box(*s);
  }
  EXPECT_EQ(s->output().find("times in a row"), std::string::npos) << s->output();
  faults::click(*s, faults::command1);
  EXPECT_EQ(faults::exit_status(*s), 0) << s->screen_text();
  EXPECT_EQ(system.runs(), "");
}

struct GoneCase {
  const char* name;
  std::string at_the_prompt;  // makes D: or a directory below it the current directory
  fs::path removed;           // then removed from outside: D:'s directory, or one below it
};

void PrintTo(const GoneCase& c, std::ostream* os) { *os << c.name; }

class CurrentDirectoryGone : public MenuReports, public ::testing::WithParamInterface<GoneCase> {};

// The current directory of the session is removed from outside while "Shell to Dos" runs:
// the menus after it still come up, the next one after a program too.
TEST_P(CurrentDirectoryGone, TheMenuStillComesUp) {
  const fs::path d = system.root() / "d";
  fs::create_directories(d);
  auto s =
      system.start_zantor({"ZANTOR_DRIVES=C=" + system.c().string() + ";D=" + d.string() + ";Z=/"});
  faults::click(*s, faults::command2);
  ASSERT_TRUE(s->wait_for_text("C:\\MENU>")) << s->screen_text();
  s->send(GetParam().at_the_prompt);
  ASSERT_TRUE(s->wait_for_text(">exit")) << s->screen_text();
  fs::remove_all(GetParam().removed.empty() ? d : d / GetParam().removed);
  s->send("\r");
  ASSERT_TRUE(faults::menu_shown(*s)) << s->screen_text();
  if (shows(*s, "< OK >")) close_box(*s);
  faults::click(*s, faults::virk1_choice);
  faults::click(*s, faults::command3);
  ASSERT_TRUE(faults::menu_shown(*s)) << s->screen_text();
  EXPECT_EQ(system.runs(), "\n");
  faults::click(*s, faults::command1);
  EXPECT_EQ(faults::exit_status(*s), 0) << s->screen_text();
}

INSTANTIATE_TEST_SUITE_P(Cases, CurrentDirectoryGone,
                         ::testing::Values(GoneCase{"DriveRoot", "d:\rexit", ""},
                                           GoneCase{"Subdirectory", "md d:\\sub\rd:\rcd sub\rexit",
                                                    "sub"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
