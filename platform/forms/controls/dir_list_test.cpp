/*
 * Drives a directory list through its settings, keys and mouse, and checks its entries, its
 * painted cells and the order of its events. The fixture binds the list's events to handlers that
 * write to a shared log, so a test compares what was raised as a list of strings. Directories made
 * on the host under c() appear to the list below C:\. A path set before show() raises no change,
 * which lets tests choose a starting directory without a log entry.
 */
#include "platform/forms/controls/dir_list.h"
#include "platform/dos/directories.h"

#include <map>

#include <gtest/gtest.h>

#include "platform/dos/session.h"
#include "platform/forms/controls/drive_list.h"
#include "platform/forms/controls/file_list.h"
#include "platform/forms/controls/test_fixture.h"
#include "platform/forms/runtime_error.h"
#include "platform/forms/screen/cp437_glyphs.h"

namespace forms {
namespace {

namespace fs = std::filesystem;

// The directory list where the menu has it: rows 2 to 6, columns 31 to 58; its entries
// are on rows 3 to 5 from column 32.
class DirListTest : public testing::ControlsTest {
 protected:
  DirListTest() : dir(form().add<DirList>("Dir1")) {
    dir.set_bounds(2, 31, 5, 28);
    dir.set_back_color(blue);
    dir.set_fore_color(yellow);
    // The entry number is logged from inside the event, so a test can tell that the new
    // directory's own entry is highlighted by then.
    dir.on_change = [this] {
      log.push_back("change " + dir.path() + " " + std::to_string(dir.list_index()));
    };
    // Logs the full path of the highlighted entry, which shows where the highlight was when the
    // click came.
    dir.on_click = [this] { log.push_back("click " + dir.list(dir.list_index())); };
    dir.on_dbl_click = logs("dblclick");
    dir.on_key_press = [this](int& code) { log.push_back("key " + std::to_string(code)); };
  }
  static constexpr int first_row = 3, text_col = 32;

  // The box is 28 columns wide; without its two edges 26 are left for text.
  std::string row(int r) const { return terminal.row_text(first_row + r).substr(text_col, 26); }

  DirList& dir;
};

TEST_F(DirListTest, EntriesAreNumberedFromTheCurrentDirectory) {
  const auto at_root = testing::subdirectory_names(c());
  // The empty texts mark both ends: -2 lies above the root, and the number of subdirectories is
  // one past the last of them.
  std::map<int, std::string> root_entries{
      {-2, ""}, {-1, "C:\\"}, {static_cast<int>(at_root.size()), ""}};
  for (std::size_t i = 0; i < at_root.size(); ++i)
    root_entries[static_cast<int>(i)] = "C:\\" + at_root[i];
  struct Case {
    std::string path;
    int subdirectories;
    std::map<int, std::string> entries;
  } cases[] = {
      {"C:\\", static_cast<int>(at_root.size()), root_entries},
      {"C:\\MENU", 1, {{-3, ""}, {-2, "C:\\"}, {-1, "C:\\MENU"}, {0, "C:\\MENU\\BIN"}, {1, ""}}},
      {"C:\\MENU\\BIN",
       0,
       {{-4, ""}, {-3, "C:\\"}, {-2, "C:\\MENU"}, {-1, "C:\\MENU\\BIN"}, {0, ""}}},
  };
  // The loop variable hides the fixture's c() inside this loop.
  for (const auto& c : cases) {
    dir.set_path(c.path);
    EXPECT_EQ(dir.path(), c.path);
    EXPECT_EQ(dir.list_index(), -1) << c.path;
    EXPECT_EQ(dir.list_count(), c.subdirectories) << c.path;
    for (const auto& [entry, text] : c.entries)
      EXPECT_EQ(dir.list(entry), text) << c.path << " " << entry;
  }
  // Hidden directories are listed, files and "." and ".." are not.
  EXPECT_NE(std::find(at_root.begin(), at_root.end(), ".HIDDEN"), at_root.end());
  // The scroll bar test needs this number too: the root and four subdirectories are five rows, too
  // many for a box of three.
  EXPECT_EQ(at_root.size(), 4u);
}

// Whatever order the host's directory gives them in (a hash order on Linux), the
// subdirectories are listed by name, as the file list lists its files.
TEST_F(DirListTest, SubdirectoriesAreInNameOrder) {
  const fs::path many = c() / "MANY";
  // Mixed case on the host, upper case in the list. The expected order fits the upper-case
  // character codes: '1' (49) comes before 'L' (76), and '_' (95) after 'Z' (90).
  const std::vector<std::string> made = {"ZETA", "alpha", "MID", "_UNDER", "Beta", "a1", "ZZ"};
  for (const auto& name : made) fs::create_directories(many / name);
  dir.set_path("C:\\MANY");
  std::vector<std::string> listed;
  for (int entry = 0; entry < dir.list_count(); ++entry) listed.push_back(dir.list(entry));
  EXPECT_EQ(listed, (std::vector<std::string>{"C:\\MANY\\A1", "C:\\MANY\\ALPHA", "C:\\MANY\\BETA",
                                              "C:\\MANY\\MID", "C:\\MANY\\ZETA", "C:\\MANY\\ZZ",
                                              "C:\\MANY\\_UNDER"}));
  show();
  EXPECT_EQ(row(2), "  A1                      ") << "the first row below MANY";
}

TEST_F(DirListTest, ShowsTheCurrentDirectoryOfTheCurrentDriveAsMade) {
  dos::change_directory("C:\\MENU");
  DirList later("Dir2");
  EXPECT_EQ(later.path(), "C:\\MENU");
  EXPECT_EQ(dir.path(), "C:\\");
}

TEST_F(DirListTest, PathAssignmentsAndTheirChangeEvents) {
  // The form is shown first because the changes are to be logged.
  show();
  // The steps run in order, each from the path the last one left. The ".." step starts with the
  // list on D:\WORK and ends at C:\; taken from the list's own path it would have given D:\.
  struct Step {
    std::string assigned;
    std::string path;
    bool change;
  } steps[] = {
      {"c:\\menu", "C:\\MENU", true},
      {"C:\\MENU", "C:\\MENU", false},
      {"c:\\menu\\.", "C:\\MENU", false},
      {"C:", "C:\\MENU", false},  // a bare drive the list is on already
      {" c: [" + c().string() + "] ", "C:\\MENU", false},
      {"D:", "D:\\WORK", true},  // the directory current on D:
      {"d: [anything]", "D:\\WORK", false},
      {"..", "C:\\", true},  // from the current directory of the current drive
      {"C:\\MENU\\BIN", "C:\\MENU\\BIN", true},
      {"C:\\", "C:\\", true},
  };
  for (const auto& s : steps) {
    log.clear();
    dir.set_path(s.assigned);
    EXPECT_EQ(dir.path(), s.path) << s.assigned;
    // Inside the assignment, the list is read and its current-directory entry highlighted.
    const std::vector<std::string> expected =
        s.change ? std::vector<std::string>{"change " + s.path + " -1"}
                 : std::vector<std::string>{};
    EXPECT_EQ(log, expected) << s.assigned;
  }
}

TEST_F(DirListTest, AnEventOfAnAssignmentRunsInsideIt) {
  auto& drive = form().add<DriveList>("Drive1");
  drive.on_change = [&] {
    log.push_back("drive change begins");
    // This change has to be logged between the two lines around it; an event put off until later
    // would come after the second.
    dir.set_path(drive.drive());
    log.push_back("drive change ends");
  };
  show();
  drive.set_drive("D");
  EXPECT_EQ(log, (std::vector<std::string>{"drive change begins", "change D:\\WORK -1",
                                           "drive change ends"}));
}

// A drive's host directory is data: whatever bytes it holds (brackets and blanks as the
// drive list's entry has them around it too), that entry leads the list to the drive.
TEST_F(DirListTest, ADriveListEntryLeadsToItsDriveWhateverItsHostPathHolds) {
  // The blank after \xff also ends the hex escape, which would otherwise take in a following hex
  // digit.
  const std::vector<std::string> names = {
      "a]b", "ends] ", "]", "[", "[x]y", "] [", "new\nline", "bad\xff byte", "semi;colon"};
  std::vector<dos::Drive> table;
  for (const auto& name : names) {
    fs::create_directory(root() / name);
    // The size is read before the drive is added, so the nine names get the letters F to N.
    table.push_back({static_cast<char>('F' + table.size()), root() / name});
  }
  // Installed before the lists are made, since a DirList takes its first path from the session in
  // its constructor.
  dos::install_session(dos::Session::start(dos::DriveTable(table), "/"));
  // Neither this list nor the directory lists below belong to a form. Without a host they raise no
  // events, but their settings work.
  DriveList drives("Drive2");
  // Stops the test on a mismatch, because the loop uses the same index for the drives and for
  // names.
  ASSERT_EQ(drives.list_count(), static_cast<int>(names.size()));
  for (int i = 0; i < drives.list_count(); ++i) {
    drives.set_list_index(i);
    // A fresh list for each drive, so that one that fails cannot show the path reached by the one
    // before.
    DirList shown("Dir2");
    std::string reached;
    try {
      shown.set_path(drives.drive());
      reached = shown.path();
    } catch (const RuntimeError& e) {
      // The error text takes the place of the path, so a failure says what went wrong and the
      // remaining drives are still tried.
      reached = e.what();
    }
    EXPECT_EQ(reached, (std::string{static_cast<char>('F' + i), ':', '\\'}))
        << names[static_cast<std::size_t>(i)];
  }
}

TEST_F(DirListTest, TheHighlightMovedByKeysRaisesClick) {
  dir.set_path("C:\\MENU");
  show();
  form().set_focus(dir);
  // Each key starts from the highlight the last one left, beginning on MENU in the rows C:\, MENU,
  // BIN. The 'm' is typed on BIN, the last row, and finds MENU above it, so the search wraps
  // round. Characters and Enter report a key press, and for a letter that comes before the click;
  // the arrow keys report none.
  struct Case {
    KeyEvent key;
    std::vector<std::string> events;
  } cases[] = {
      {key(Key::Down), {"click C:\\MENU\\BIN"}},
      {key(Key::Down), {}},  // the last entry already
      {key(Key::Up), {"click C:\\MENU"}},
      {key(Key::Home), {"click C:\\"}},
      {key(Key::Up), {}},
      {key(Key::End), {"click C:\\MENU\\BIN"}},
      {key(Key::PageUp), {"click C:\\"}},
      {char_key('b'), {"key 98", "click C:\\MENU\\BIN"}},  // a letter jumps to the next entry
      {char_key('m'), {"key 109", "click C:\\MENU"}},
      {key(Key::Enter), {"key 13"}},  // no click, no change
      {key(Key::F4), {}},
  };
  for (const auto& c : cases) {
    log.clear();
    press(c.key);
    EXPECT_EQ(log, c.events) << c.key.ch << " " << static_cast<int>(c.key.key);
  }
  EXPECT_EQ(dir.path(), "C:\\MENU");  // the highlight moves, the path stays
}

TEST_F(DirListTest, KeyPressMayChangeOrDropTheKey) {
  dir.set_path("C:\\MENU");
  show();
  form().set_focus(dir);
  // The code is passed by reference: 'x' is turned into 'b', and any other key becomes 0, which
  // drops it.
  dir.on_key_press = [](int& code) { code = code == 'x' ? 'b' : 0; };
  type("m");
  EXPECT_EQ(dir.list_index(), -1);
  // No entry begins with x, so reaching BIN shows that the list searched for the changed key.
  type("x");
  EXPECT_EQ(dir.list_index(), 0);
}

TEST_F(DirListTest, AssigningTheSelectedEntry) {
  dir.set_path("C:\\MENU");
  show();
  dir.set_list_index(0);
  // The entry is highlighted already, so this adds no click to the log.
  dir.set_list_index(0);
  dir.set_list_index(-2);
  EXPECT_EQ(log, (std::vector<std::string>{"click C:\\MENU\\BIN", "click C:\\"}));
  // The entries run from -2 to 0, so these are the nearest numbers outside at either end.
  for (int none : {1, -3}) {
    try {
      dir.set_list_index(none);
      ADD_FAILURE() << none;
    } catch (const RuntimeError& e) {
      EXPECT_STREQ(e.what(), "Invalid property value");
    }
  }
}

TEST_F(DirListTest, TheMouseRaisesClickOnEveryRelease) {
  dir.set_path("C:\\MENU");  // rows: C:\, MENU, BIN
  show();
  // BIN is on the third row, indented by two, so this column falls on its second letter.
  mouse(MouseAction::Press, first_row + 2, text_col + 3);
  EXPECT_TRUE(log.empty());  // a press moves the highlight without a click
  EXPECT_EQ(dir.list_index(), 0);
  mouse(MouseAction::Drag, first_row, text_col);
  EXPECT_EQ(dir.list_index(), -2);
  EXPECT_TRUE(log.empty());
  // The click comes with the release and names the entry under the mouse then, not BIN, where the
  // press began.
  mouse(MouseAction::Release, first_row, text_col);
  click(first_row, text_col);  // over the entry highlighted already
  EXPECT_EQ(log, (std::vector<std::string>{"click C:\\", "click C:\\"}));
  EXPECT_EQ(dir.path(), "C:\\MENU");
}

TEST_F(DirListTest, DoubleClickClicksThenEntersThenReportsTheDoubleClick) {
  dir.set_path("C:\\MENU");
  show();
  double_click(first_row + 2, text_col + 3);  // BIN
  // The release clicks first. The path then changes, with the highlight back at -1, and the
  // double-click is reported last, when the list already shows BIN.
  EXPECT_EQ(log, (std::vector<std::string>{"click C:\\MENU\\BIN", "change C:\\MENU\\BIN -1",
                                           "dblclick"}));
  EXPECT_EQ(dir.path(), "C:\\MENU\\BIN");
  log.clear();
  // The same cell is still BIN, but as the last level of the path, no longer as a subdirectory.
  double_click(first_row + 2, text_col + 3);  // the current directory: nothing changes
  EXPECT_EQ(log, (std::vector<std::string>{"click C:\\MENU\\BIN", "dblclick"}));
}

TEST_F(DirListTest, RefreshReadsAgainAndHighlightsTheCurrentDirectoryWithoutEvents) {
  dir.set_path("C:\\MENU");
  show();
  // Moves the highlight off the current directory, so that its return to -1 can be seen.
  dir.set_list_index(0);
  log.clear();
  // The host's own name is in lower case, while the list knows the directory as C:\MENU.
  fs::create_directory(c() / "menu" / "new");
  dir.refresh();
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(dir.list_index(), -1);
  // BIN and the directory just made.
  EXPECT_EQ(dir.list_count(), 2);
}

TEST_F(DirListTest, ErrorsOfPathsAndRefresh) {
  // A call that throws nothing gives "done", so a missing error shows up as a plain mismatch of
  // texts.
  const auto error_of = [](const std::function<void()>& call) -> std::string {
    try {
      call();
      return "done";
    } catch (const RuntimeError& e) {
      return e.what();
    }
  };
  struct Case {
    std::string assigned;
    std::string error;
  } cases[] = {
      {"E:", "Device unavailable"},  // its directory is missing
      {"E:\\", "Device unavailable"},
      {"Q:\\", "Device unavailable"},  // not in the drive table
      {"q: [x]", "Device unavailable"},
      {"C:\\NOPE", "Path not found"},
      {"C:\\NOPE\\DEEPER", "Path not found"},
      {"C:\\README.TXT", "Path not found"},  // a file
  };
  for (const auto& c : cases)
    EXPECT_EQ(error_of([&] { dir.set_path(c.assigned); }), c.error) << c.assigned;
  // A failed assignment throws before the new path is stored, so the list is still where it began.
  EXPECT_EQ(dir.path(), "C:\\");
  dir.set_path("C:\\GAMES");
  // The directory goes while the list is on it, and only the refresh finds out.
  fs::remove(c() / "games");
  EXPECT_EQ(error_of([&] { dir.refresh(); }), "Path not found");
}

TEST_F(DirListTest, AnErrorInAHandlerEndsTheProgramWithTheReport) {
  auto& drive = form().add<DriveList>("Drive1");
  drive.set_bounds(1, 31, 1, 28);
  // First in the tab order, so the drive list has the focus at the start and gets the Down keys.
  drive.set_tab_index(0);
  dir.set_tab_index(1);
  drive.on_change = [&] {
    // Logged before the path is set, so E: is on record even though its assignment throws.
    log.push_back(drive.drive().substr(0, 2));
    dir.set_path(drive.drive());
  };
  for (int i = 0; i < 3; ++i) terminal.push(key(Key::Down));  // C: to D:, to E:, to nothing
  EXPECT_EQ(run(), 1);
  EXPECT_EQ(errors.str(), "Device unavailable\nE:\n");
  // The log ends at E:, so the third Down had no effect: the error had ended the run.
  EXPECT_EQ(log, (std::vector<std::string>{"D:", "change D:\\WORK -1", "E:"}));
  EXPECT_FALSE(terminal.is_up());
}

TEST_F(DirListTest, ADirectoryThatMayNotBeReadShowsNoSubdirectories) {
  fs::create_directories(c() / "locked" / "inner");
  // With execute permission alone a directory can be entered but its names cannot be listed.
  fs::permissions(c() / "locked",
                  fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec);
  // Permission bits do not keep root from listing a directory, so the check goes through as_nobody
  // and hands its findings back as one string.
  const std::string seen = testing::as_nobody([] {
    DirList list("Dir1");
    list.set_path("C:\\LOCKED");
    return list.path() + " " + std::to_string(list.list_count()) + " " + list.list(-1);
  });
  // The path is accepted and its own entry is there; only the subdirectories are missing.
  EXPECT_EQ(seen, "C:\\LOCKED 0 C:\\LOCKED");
}

TEST_F(DirListTest, DrawsTheTreeInAShadedBox) {
  dir.set_path("C:\\MENU");
  show();
  // Each level is indented one column more than the last, and blanks fill the row to its 26
  // columns.
  EXPECT_EQ(row(0), "C:\\                       ");
  EXPECT_EQ(row(1), " MENU                     ");
  EXPECT_EQ(row(2), "  BIN                     ");
  // The current-directory entry is highlighted: the list's colours reversed.
  EXPECT_EQ(terminal.attr(first_row + 1, text_col), attr(yellow, blue));
  // The background comes first in attr, so this is yellow text on blue.
  EXPECT_EQ(terminal.attr(first_row, text_col), attr(blue, yellow));
  // Sunken edges: black on the top and left, light blue on the bottom and right.
  EXPECT_EQ(terminal.attr(2, 31), attr(blue, black));
  // The far corner: row 2 + 5 - 1 and column 31 + 28 - 1.
  EXPECT_EQ(terminal.attr(6, 58), attr(blue, light_blue));
  EXPECT_EQ(terminal.ch(2, 31), cp437::box_tl);
  EXPECT_NE(terminal.ch(4, 58), cp437::arrow_up);  // three entries fit: no scroll bar
}

TEST_F(DirListTest, AScrollBarWhenTheEntriesDoNotFit) {
  show();  // C:\ and four subdirectories in three rows
  // The arrows lie in the right edge of the box, column 58, on the first and last rows of the
  // inside.
  EXPECT_EQ(terminal.ch(first_row, 58), cp437::arrow_up);
  EXPECT_EQ(terminal.ch(first_row + 2, 58), cp437::arrow_down);
  // Compared with itself after the wheel, so the test does not depend on how many rows one turn
  // scrolls.
  const std::string top = row(0);
  mouse(MouseAction::WheelDown, first_row + 1, text_col);
  EXPECT_NE(row(0), top);
  click(first_row + 2, 58);  // the down arrow scrolls, no click
  EXPECT_TRUE(log.empty());
  // The highlight is still on C:\, although that row has been scrolled out of view.
  EXPECT_EQ(dir.list_index(), -1);
}

}  // namespace
}  // namespace forms
