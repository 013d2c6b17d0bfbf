// Form1 as the user first sees it: the cells and colours of every control, the desktop
// and shadow around the form, the focus, and the order the Tab key visits the controls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu/test_fixture.h"
#include "platform/forms/controls/command_button.h"
#include "platform/forms/controls/dir_list.h"
#include "platform/forms/controls/drive_list.h"
#include "platform/forms/controls/file_list.h"
#include "platform/forms/controls/option_button.h"

namespace menu::testing {
namespace {

using forms::Attr;
using forms::attr;

constexpr Attr desktop = attr(forms::red, forms::light_grey);

class Form1Screen : public MenuTest {
 protected:
  // The menu shown and waiting for its first key: the script runs out there, and the
  // terminal keeps the last frame.
  void first_frame() { EXPECT_EQ(run(), 0); }
  std::string text_at(int row, int col, std::size_t length) const {
    return terminal.row_text(row).substr(static_cast<std::size_t>(col), length);
  }
};

TEST_F(Form1Screen, DesktopAroundTheFormWithItsShadow) {
  std::vector<std::string> wrong;
  first_frame();
  for (int row = 0; row < 25; ++row)
    for (int col = 0; col < 80; ++col) {
      const bool form = row >= 3 && row <= 22 && col >= 9 && col <= 71;
      if (form) continue;
      const bool shadow = (row >= 4 && row <= 23 && (col == 72 || col == 73)) ||
                          (row == 23 && col >= 11 && col <= 71);
      const Attr want = shadow ? attr(forms::black, forms::dark_grey) : desktop;
      if (terminal.ch(row, col) != 178 || terminal.attr(row, col) != want)
        wrong.push_back(std::to_string(row) + "," + std::to_string(col));
    }
  EXPECT_EQ(wrong, std::vector<std::string>{});
}

struct Text {
  const char* what;
  int row, col;
  std::string text;
  Attr colours;
};

TEST_F(Form1Screen, EveryCaptionInItsPlaceAndColours) {
  first_frame();
  const Attr yellow_on_blue = attr(forms::blue, forms::yellow);
  const Attr yellow_on_magenta = attr(forms::magenta, forms::yellow);
  const Attr buttons = attr(forms::cyan, forms::bright_white);
  const Text texts[] = {
      // The title fills row 0 of the form, no title bar above it.
      {"Label2", 3, 9,
       std::string("     ZANTOR Menu Control Panel  -  Select File to Run") + std::string(10, ' '),
       yellow_on_magenta},
      {"Label1", 15, 9, "           File Types to Show:", yellow_on_blue},
      {"Label3", 19, 9, "Enter Program Parameters below:    ", yellow_on_magenta},
      {"Command1", 17, 16, "Exit Menu Program to Sytsem", buttons},
      {"Command2", 17, 52, "Shell to Dos", buttons},
      {"Command3", 12, 13, "Run selected exe prog", buttons},
  };
  for (const Text& t : texts) {
    SCOPED_TRACE(t.what);
    EXPECT_EQ(text_at(t.row, t.col, t.text.size()), t.text);
    for (std::size_t i = 0; i < t.text.size(); ++i)
      EXPECT_EQ(terminal.attr(t.row, t.col + static_cast<int>(i)), t.colours)
          << "column " << t.col + i;
  }
}

// An option button shows its caption inside its cells, in its own colours.
TEST_F(Form1Screen, OptionButtonsInTheirCellsAndColours) {
  first_frame();
  struct Button {
    int row, left, width;
    std::string caption;
    Attr colours;
  };
  const Attr option1 = attr(forms::blue, forms::yellow);
  const Attr option2 = attr(forms::dark_grey, forms::blue);
  const Button buttons[] = {
      {15, 40, 16, "*.exe", option1},
      {15, 56, 12, "*.com", option1},
      {5, 10, 26, "Run VIRK 1 as child", option2},
      {7, 10, 26, "Run VIRK 2 as child", option2},
      {9, 10, 26, "Run VIRK 3 as child", option2},
  };
  for (const Button& b : buttons) {
    SCOPED_TRACE(b.caption);
    const std::string cells = text_at(b.row, b.left, static_cast<std::size_t>(b.width));
    const auto at = cells.find(b.caption);
    ASSERT_NE(at, std::string::npos) << cells;
    for (int col = b.left; col < b.left + b.width; ++col)
      EXPECT_EQ(terminal.attr(b.row, col), b.colours);
  }
  // The selected member of each group is marked, the others not: the rows differ only there.
  EXPECT_NE(text_at(5, 10, 4), text_at(7, 10, 4));
  EXPECT_EQ(text_at(7, 10, 4), text_at(9, 10, 4));
}

// Three rows high, caption bright white on cyan, the edges light cyan and black.
TEST_F(Form1Screen, CommandButtonsAreShadedBoxes) {
  first_frame();
  struct Box {
    const char* name;
    int top, left, width;
  };
  for (const Box& b :
       {Box{"Command1", 16, 15, 29}, Box{"Command2", 16, 50, 16}, Box{"Command3", 11, 12, 24}}) {
    SCOPED_TRACE(b.name);
    const int right = b.left + b.width - 1, bottom = b.top + 2;
    EXPECT_EQ(terminal.attr(b.top, b.left + 1), attr(forms::cyan, forms::light_cyan));
    EXPECT_EQ(terminal.attr(b.top + 1, b.left), attr(forms::cyan, forms::light_cyan));
    EXPECT_EQ(terminal.attr(bottom, b.left + 1), attr(forms::cyan, forms::black));
    EXPECT_EQ(terminal.attr(b.top + 1, right), attr(forms::cyan, forms::black));
    EXPECT_NE(terminal.ch(b.top, b.left + 1), ' ');
    EXPECT_NE(terminal.ch(bottom, b.left + 1), ' ');
  }
}

TEST_F(Form1Screen, ListsShowTheCurrentDirectoryAtLoad) {
  first_frame();
  EXPECT_EQ(text_at(4, 40, 2), "C:");
  // Loaded at C:\, before the load handler's "cd c:\menu".
  EXPECT_EQ(control<forms::DirList>("Dir1").path(), "C:\\");
  EXPECT_EQ(control<forms::FileList>("File1").path(), "C:\\");
  EXPECT_EQ(control<forms::FileList>("File1").pattern(), "*.EXE");
  EXPECT_TRUE(terminal.find("SETUP.EXE"));
  EXPECT_FALSE(terminal.find("EDIT.COM"));
  EXPECT_TRUE(terminal.find("GAMES"));
  EXPECT_EQ(text_at(21, 10, 61), std::string(61, ' '));  // Text1 empty
}

TEST_F(Form1Screen, FocusIsOnDrive1AtFirstShow) {
  const forms::Control* focused = nullptr;
  then([&] { focused = form().focus(); });
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(focused, &control<forms::DriveList>("Drive1"));
}

// The name of the control with the focus after each Tab.
class TabOrder : public MenuTest {
 protected:
  std::string focus_name() const {
    const forms::Control* c = form().focus();
    return c ? c->name() + (c->index() >= 0 ? "(" + std::to_string(c->index()) + ")" : "") : "none";
  }
};

TEST_F(TabOrder, AtStartTheNineStopsInOrderAndAround) {
  std::vector<std::string> seen;
  for (int i = 0; i < 10; ++i) {
    tab();
    then([&] { seen.push_back(focus_name()); });
  }
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(seen, (std::vector<std::string>{"Dir1", "File1", "Command1", "Command2", "Option1(0)",
                                            "Text1", "Option2(0)", "Command3", "Drive1", "Dir1"}));
}

TEST_F(TabOrder, TheSelectedOptionIsTheGroupsStop) {
  std::vector<std::string> seen;
  click(option1_at(1));  // "*.com"
  click(option2_at(2));  // "Run VIRK 3 as child"
  then([&] { form().set_focus(control<forms::CommandButton>("Command2")); });
  for (int i = 0; i < 4; ++i) {
    tab();
    then([&] { seen.push_back(focus_name()); });
  }
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(seen, (std::vector<std::string>{"Option1(1)", "Text1", "Option2(2)", "Command3"}));
}

TEST_F(TabOrder, AGroupKeepsExactlyOneSelected) {
  std::vector<std::string> values;
  auto record = [&] {
    std::string v;
    for (int m = 0; m < 3; ++m) v += control<forms::OptionButton>("Option2", m).value() ? '1' : '0';
    values.push_back(v);
  };
  then(record);
  click(option2_at(2));
  then(record);
  click(option2_at(2));  // the selected one again
  then(record);
  click(option2_at(1));
  then(record);
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(values, (std::vector<std::string>{"100", "001", "001", "010"}));
}

}  // namespace
}  // namespace menu::testing
