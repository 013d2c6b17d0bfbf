/*
 * Checks a file list against real files in the fixture's temporary drives: which names it lists,
 * which events it raises and which errors it throws. Some tests only assign properties and read
 * the entries back; others show the form and send keys and clicks. Events go to a shared log,
 * cleared between steps where a test looks at one step alone.
 */
#include "platform/forms/controls/file_list.h"

#include <fstream>

#include <gtest/gtest.h>

#include "platform/forms/controls/test_fixture.h"
#include "platform/forms/runtime_error.h"

namespace forms {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

// The file list where the menu has it: rows 7 to 11, its entries on rows 8 to 10.
class FileListTest : public testing::ControlsTest {
 protected:
  FileListTest() : files(form().add<FileList>("File1")) {
    // Five rows less the two border rows leave three visible entries, so a longer list has to
    // scroll.
    files.set_bounds(7, 31, 5, 28);
    files.on_click = logs("click");
    files.on_dbl_click = logs("dblclick");
    files.on_key_press = [this](int& code) { log.push_back("key " + std::to_string(code)); };
    files.on_path_change = logs("path change");
    files.on_pattern_change = logs("pattern change");
  }
  static constexpr int first_row = 8, text_col = 32;

  Names names() const {
    Names out;
    for (int i = 0; i < files.list_count(); ++i) out.push_back(files.list(i));
    return out;
  }
  // Turns a call into its error text, or "done" when nothing is thrown, so that a table can hold
  // the expected results.
  std::string error_of(const std::function<void()>& call) {
    try {
      call();
      return "done";
    } catch (const RuntimeError& e) {
      return e.what();
    }
  }

  FileList& files;
};

TEST_F(FileListTest, PatternsInUpperCaseAndNamesInOrder) {
  std::ofstream(c() / "dup.exe") << "";
  // This needs a host file system that tells upper and lower case apart; otherwise both lines
  // would make the same file.
  std::ofstream(c() / "DUP.EXE") << "";  // shows as DUP~1.EXE beside DUP.EXE: each once
  struct Case {
    std::string pattern;
    std::string stored;
    Names listed;
  } cases[] = {
      {"*.*",
       "*.*",
       {"ALPHA.EXE", "BETA.EXE", "DUP.EXE", "DUP~1.EXE", "README.TXT", "RO.EXE", "TOOL.COM",
        "ZETA.EXE"}},
      {"*.exe", "*.EXE", {"ALPHA.EXE", "BETA.EXE", "DUP.EXE", "DUP~1.EXE", "RO.EXE", "ZETA.EXE"}},
      {"*.com", "*.COM", {"TOOL.COM"}},
      {"*.com;*.txt", "*.COM;*.TXT", {"README.TXT", "TOOL.COM"}},
      {"*.exe;z*",
       "*.EXE;Z*",
       {"ALPHA.EXE", "BETA.EXE", "DUP.EXE", "DUP~1.EXE", "RO.EXE", "ZETA.EXE"}},
      {"?eta.*", "?ETA.*", {"BETA.EXE", "ZETA.EXE"}},
      {"*.bat", "*.BAT", {}},
  };
  // ZETA.EXE matches both parts of "*.exe;z*" but must appear once. A pattern without matches
  // gives an empty list, not an error.
  for (const auto& c : cases) {
    files.set_pattern(c.pattern);
    EXPECT_EQ(files.pattern(), c.stored);
    EXPECT_EQ(names(), c.listed) << c.pattern;
  }
}

TEST_F(FileListTest, TheAttributeFilter) {
  using Filter = FileList::Filter;
  const Names usual{"ALPHA.EXE", "BETA.EXE", "README.TXT", "RO.EXE", "TOOL.COM", "ZETA.EXE"};
  struct Case {
    Filter filter;
    Names listed;
  } cases[] = {
      {{}, usual},  // directories, hidden and system files are left out
      {{.hidden = true},
       {".SECRET.EXE", "ALPHA.EXE", "BETA.EXE", "README.TXT", "RO.EXE", "TOOL.COM", "ZETA.EXE"}},
      {{.system = true},
       {"ALPHA.EXE", "BETA.EXE", "PIPE.EXE", "README.TXT", "RO.EXE", "TOOL.COM", "ZETA.EXE"}},
      {{.read_only = false}, {"ALPHA.EXE", "BETA.EXE", "README.TXT", "TOOL.COM", "ZETA.EXE"}},
      {{.archive = false}, {}},  // every regular file has its archive bit
  };
  // Each case changes at most one switch of the default filter. Without archive the list is empty
  // although normal files are allowed, because a file with its archive bit set does not count as
  // normal.
  for (const auto& c : cases) {
    files.set_filter(c.filter);
    EXPECT_EQ(names(), c.listed);
  }
}

TEST_F(FileListTest, PathAndPatternAssignments) {
  show();
  struct Step {
    std::function<void()> assign;
    Names events;
    Names listed;
  } steps[] = {
      {[&] { files.set_pattern("*.exe"); },
       {"pattern change"},
       {"ALPHA.EXE", "BETA.EXE", "RO.EXE", "ZETA.EXE"}},
      {[&] { files.set_pattern("*.EXE"); }, {}, {"ALPHA.EXE", "BETA.EXE", "RO.EXE", "ZETA.EXE"}},
      {[&] { files.set_path("D:"); }, {"path change"}, {"JOB.EXE"}},  // the directory current on D:
      {[&] { files.set_path("d:\\work"); }, {}, {"JOB.EXE"}},
      {[&] { files.set_path("D:\\"); }, {"path change"}, {"NOTES.EXE"}},
      {[&] { files.refresh(); }, {}, {"NOTES.EXE"}},
  };
  // The steps build on each other. Assigning the pattern in other letter case, or the directory
  // already reached through "D:", must raise no event, and neither must refresh.
  for (auto& s : steps) {
    log.clear();
    s.assign();
    EXPECT_EQ(log, s.events);
    EXPECT_EQ(names(), s.listed);
    EXPECT_EQ(files.list_index(), -1);
  }
  EXPECT_EQ(files.path(), "D:\\");
}

TEST_F(FileListTest, RefreshReadsTheDiskAgain) {
  files.set_pattern("*.COM");
  EXPECT_EQ(names(), Names{"TOOL.COM"});
  std::ofstream(c() / "new.com") << "";
  // The new file is not seen yet: nothing has marked the listing stale, so the earlier reading
  // still serves.
  EXPECT_EQ(names(), Names{"TOOL.COM"});
  files.refresh();
  EXPECT_EQ(names(), (Names{"NEW.COM", "TOOL.COM"}));
  // The log also covers the pattern assignment above, made before the form is shown; no event is
  // expected for that either.
  EXPECT_TRUE(log.empty());
}

TEST_F(FileListTest, DoubleClickOnlyOnTheHighlightedEntryAndNeverFromEnter) {
  files.set_pattern("*.com;*.txt");  // README.TXT, TOOL.COM
  show();
  form().set_focus(files);
  // Nothing is highlighted yet, and Enter must neither highlight an entry nor count as a double
  // click.
  press(Key::Enter);
  EXPECT_EQ(log, Names{"key 13"});
  log.clear();
  // The first click moves the highlight to TOOL.COM and the second finds it there, which makes the
  // double click.
  double_click(first_row + 1, text_col);
  EXPECT_EQ(log, (Names{"click", "dblclick"}));
  EXPECT_EQ(files.file_name(), "TOOL.COM");
  log.clear();
  double_click(first_row + 2, text_col);  // below the entries: the first release only
  EXPECT_EQ(log, Names{"click"});
  EXPECT_EQ(files.file_name(), "TOOL.COM");
}

TEST_F(FileListTest, AnEmptyListRaisesKeyPressButNoClick) {
  files.set_pattern("*.BAT");
  show();
  form().set_focus(files);
  // Down leaves no entry in the log: it has nothing to move to, and only the typed characters show
  // up as key presses.
  press(Key::Down);
  type("a\r");
  double_click(first_row, text_col);
  EXPECT_EQ(log, (Names{"key 97", "key 13"}));
  EXPECT_EQ(files.list_index(), -1);
}

TEST_F(FileListTest, KeysMoveTheHighlightFromNone) {
  show();
  form().set_focus(files);
  press(Key::Down);
  EXPECT_EQ(files.file_name(), "ALPHA.EXE");
  press(Key::End);
  EXPECT_EQ(files.file_name(), "ZETA.EXE");
  // The search starts behind ZETA.EXE, the last entry, and so wraps round to README.TXT, the first
  // name with that letter.
  type("r");
  EXPECT_EQ(files.file_name(), "README.TXT");
  type("r");
  EXPECT_EQ(files.file_name(), "RO.EXE");
  type("r");
  EXPECT_EQ(files.file_name(), "README.TXT");  // round again
  // Down and End log only the click of the move, while each typed letter logs its code, 114 for
  // "r", before the click.
  EXPECT_EQ(log,
            (Names{"click", "click", "key 114", "click", "key 114", "click", "key 114", "click"}));
  // The highlighted entry is drawn in the reversed colours, scrolled into view.
  EXPECT_EQ(terminal.row_text(first_row).substr(text_col, 10), "README.TXT");
  EXPECT_EQ(terminal.attr(first_row, text_col), attr(files.fore_color(), files.back_color()));
  // The entry below has the colours in normal order, which shows that only one row is reversed.
  EXPECT_EQ(terminal.attr(first_row + 1, text_col), attr(files.back_color(), files.fore_color()));
}

TEST_F(FileListTest, Errors) {
  struct Case {
    std::function<void()> call;
    std::string error;
  } cases[] = {
      {[&] { files.set_path("E:"); }, "Device unavailable"},
      {[&] { files.set_path("C:\\NOPE"); }, "Path not found"},
      {[&] { files.set_list_index(99); }, "Invalid property value"},
  };
  for (const auto& c : cases) EXPECT_EQ(error_of(c.call), c.error);
  // The path has to be set while the directory exists, since assigning a missing one fails.
  // Removing it afterwards leaves the list with a path that only refresh finds gone.
  files.set_path("C:\\GAMES");
  fs::remove(c() / "games");
  EXPECT_EQ(error_of([&] { files.refresh(); }), "Path not found");
}

}  // namespace
}  // namespace forms
