// The menu on screens smaller (12 rows of 40 columns) and larger (60 of 200) than its form,
// on the memory terminal: the first frame is the 25-by-80 one clipped, or placed on a
// larger desktop, and every control still works by the keyboard.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "menu/form1.h"
#include "menu/test_fixture.h"
#include "platform/forms/controls/dir_list.h"
#include "platform/forms/controls/file_list.h"

namespace {

using namespace std::string_literals;
using forms::Key;

struct Screen {
  forms::Size size;
};
void PrintTo(const Screen& screen, std::ostream* os) {
  *os << screen.size.cols << "x" << screen.size.rows;
}

class ScreenSize : public menu::testing::MenuTest, public ::testing::WithParamInterface<Screen> {
 protected:
  ScreenSize() : MenuTest(GetParam().size) {}

  forms::DirList& dir1() const { return control<forms::DirList>("Dir1"); }
  forms::FileList& file1() const { return control<forms::FileList>("File1"); }
  void key(Key k, int times = 1) {
    for (int i = 0; i < times; ++i) terminal.push(forms::key(k));
  }

  // The first frame of another Form1 on a 25-by-80 screen, made now: its lists show the
  // same directory as this test's menu.
  static forms::Screen usual_first_frame() {
    forms::MemoryTerminal usual;
    std::ostringstream errors;
    forms::App app{usual, errors};
    app.run(menu::make_form1(app));
    return usual.frame();
  }
};

std::string at(int row, int col) { return std::to_string(row) + "," + std::to_string(col); }

TEST_P(ScreenSize, FirstFrameIsTheUsualOneClippedOrPlaced) {
  const forms::Screen usual = usual_first_frame();
  const forms::Cell desktop = usual.at(0, 0);
  std::vector<std::string> wrong;
  then([&] {
    const forms::Screen& frame = terminal.frame();
    ASSERT_EQ(frame.size(), GetParam().size);
    for (int row = 0; row < frame.rows(); ++row)
      for (int col = 0; col < frame.cols(); ++col) {
        const bool inside = row < usual.rows() && col < usual.cols();
        if (frame.at(row, col) != (inside ? usual.at(row, col) : desktop))
          wrong.push_back(at(row, col));
      }
  });
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(wrong, std::vector<std::string>{});
}

TEST_P(ScreenSize, EveryControlWorksByTheKeyboard) {
  std::vector<std::string> seen;
  auto note = [&](const std::function<std::string()>& what) {
    then([&seen, what] { seen.push_back(what()); });
  };
  key(Key::F4);  // Drive1's drop-down list: D:, chosen with Enter
  key(Key::Down);
  key(Key::Enter);
  note([&] { return "Dir1 " + dir1().path(); });
  key(Key::Up);  // C: again, with the list closed: its current directory
  note([&] { return "Dir1 " + dir1().path(); });
  tab();  // Dir1: the file list follows the highlight; Enter opens the directory
  key(Key::Up);
  note([&] { return "File1 " + file1().path(); });
  key(Key::Enter);
  note([&] { return "Dir1 " + dir1().path(); });
  key(Key::Down);
  note([&] {
    return file1().path() == dir1().list(0) ? "File1 follows"s : "File1 " + file1().path();
  });
  key(Key::Enter);
  note([&] { return dir1().path() == file1().path() ? "Dir1 entered"s : "Dir1 " + dir1().path(); });
  tab();  // File1: Enter shows the file notice, Enter closes it
  key(Key::Enter);
  note([&] {
    const bool shown = terminal.find("This is where the zantor program") &&
                       terminal.find("would send control to exe/com") && terminal.find("selected.");
    return shown ? "notice"s : "no notice"s;
  });
  key(Key::Enter);
  note([&] { return terminal.find("This is where") ? "notice stays"s : "notice closed"s; });
  tab(3);  // past Command1 and Command2 to Option1 member 0: Right chooses "*.com"
  key(Key::Right);
  note([&] { return "File1 " + file1().pattern(); });
  tab();  // Text1
  terminal.type("hello");
  tab();  // Option2 member 0, at the top of its group: Up goes round to member 2
  key(Key::Up);
  tab();  // Command3
  terminal.type("\r");
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(seen, (std::vector<std::string>{"Dir1 D:\\", "Dir1 C:\\MENU", "File1 C:\\", "Dir1 C:\\",
                                            "File1 follows", "Dir1 entered", "notice",
                                            "notice closed", "File1 *.COM"}));
  EXPECT_EQ(command_file_bytes(), "c:\\menu\\virk3.exe hello \0"s);
  EXPECT_EQ(errors.str(), "");
}

TEST_P(ScreenSize, ExitByTheKeyboard) {
  tab(3);  // Command1
  terminal.type(" ");
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(command_file_bytes(), menu::testing::exit_line);
}

INSTANTIATE_TEST_SUITE_P(SmallerAndLarger, ScreenSize,
                         ::testing::Values(Screen{{12, 40}}, Screen{{60, 200}}),
                         [](const auto& info) {
                           return std::to_string(info.param.size.cols) + "x" +
                                  std::to_string(info.param.size.rows);
                         });

}  // namespace
