/*
 * Exercises a drive list on a test form through assignments, simulated keys and mouse actions,
 * then checks its state, the events it raised and the text on the terminal. The fixture's handlers
 * write changes and key presses to one log, so the tests can compare their order as well as their
 * number. Table-driven tests reuse one control, and each case starts from the selection the case
 * before it left.
 */
#include "platform/forms/controls/drive_list.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "platform/forms/controls/command_button.h"
#include "platform/forms/controls/test_fixture.h"
#include "platform/forms/runtime_error.h"

namespace forms {
namespace {

using Names = std::vector<std::string>;

// The drive list on row 1, columns 31 to 58; its drop-down list is a box below it with the
// drives C:, D: and E: on rows 3 to 5.
class DriveListTest : public testing::ControlsTest {
 protected:
  DriveListTest() : drives(form().add<DriveList>("Drive1")) {
    drives.set_bounds(1, 31, 1, 28);
    // Only the letter and colon are logged, as the rest of the entry is a host path that differs
    // between runs. Reading drive() inside the handler also checks that the selection is updated
    // before the event.
    drives.on_change = [this] { log.push_back("change " + drives.drive().substr(0, 2)); };
    drives.on_key_press = [this](int& code) { log.push_back("key " + std::to_string(code)); };
  }
  void show_focused() {
    show();
    form().set_focus(drives);
  }
  DriveList& drives;
};

TEST_F(DriveListTest, TheDrivesOfTheTableWithTheCurrentOneSelected) {
  EXPECT_EQ(drives.list_count(), 3);
  EXPECT_EQ(drives.list(0), "C: [" + c().string() + "]");
  EXPECT_EQ(drives.list(1), "D: [" + d().string() + "]");
  EXPECT_EQ(drives.list(2), "E: [" + (root() / "e").string() + "]");
  EXPECT_EQ(drives.list(3), "");
  EXPECT_EQ(drives.drive(), drives.list(0));
  EXPECT_EQ(drives.list_index(), 0);
}

TEST_F(DriveListTest, AssignmentsRaiseChangeForAnotherDrive) {
  show();
  drives.set_drive("d");
  drives.set_drive("D:");
  // Leading blanks are skipped and the text after the letter is ignored. D: is already selected
  // here, so this raises nothing.
  drives.set_drive(" d: [whatever] ");
  drives.set_list_index(2);
  drives.set_list_index(2);
  drives.set_drive("c: [" + c().string() + "]");
  // Six assignments leave three events, because the repeated ones select the drive already
  // selected.
  EXPECT_EQ(log, (Names{"change D:", "change E:", "change C:"}));
  // A letter with no drive, an empty text and a character that is no letter all end in the same
  // error.
  for (const char* wrong : {"Q:", "", "1:"}) {
    try {
      drives.set_drive(wrong);
      ADD_FAILURE() << wrong;
    } catch (const RuntimeError& e) {
      EXPECT_STREQ(e.what(), "Device unavailable");
    }
  }
  EXPECT_THROW(drives.set_list_index(3), RuntimeError);
}

TEST_F(DriveListTest, KeysMoveTheSelectionWhileClosedWithAChangeAtEachMove) {
  show_focused();
  struct Case {
    KeyEvent key;
    Names events;
  } cases[] = {
      {key(Key::Down), {"change D:"}},
      {key(Key::Down), {"change E:"}},
      {key(Key::Down), {}},
      {key(Key::Up), {"change D:"}},
      {key(Key::Home), {"change C:"}},
      {key(Key::End), {"change E:"}},
      {char_key('d'), {"key 100", "change D:"}},
      {key(Key::Enter), {"key 13"}},
  };
  // The order of the cases matters: the selection runs C:, D:, E:, E:, D:, C:, E:, D:. For the
  // typed letter the key press is logged before the change it causes.
  for (const auto& c : cases) {
    log.clear();
    press(c.key);
    EXPECT_EQ(log, c.events) << static_cast<int>(c.key.key) << " " << c.key.ch;
    EXPECT_FALSE(drives.dropped_down());
  }
}

TEST_F(DriveListTest, TheDropDownListChangesOnlyWhenItClosesOnAnotherDrive) {
  // The last flag is alt, which opens_or_closes needs to accept the arrow keys.
  const KeyEvent alt_down{Key::Down, 0, false, false, true}, alt_up{Key::Up, 0, false, false, true};
  struct Case {
    std::vector<KeyEvent> keys;
    Names events;
    int selected;
  } cases[] = {
      {{key(Key::F4), key(Key::Down), key(Key::Down), key(Key::Enter)}, {"key 13", "change E:"}, 2},
      {{key(Key::F4), key(Key::Up), key(Key::Up), key(Key::Down), key(Key::Down), key(Key::Enter)},
       {"key 13"},
       2},
      {{alt_down, key(Key::Home), key(Key::Escape)}, {"key 27"}, 2},
      {{alt_down, key(Key::Up), alt_up}, {"change D:"}, 1},
      {{key(Key::F4), char_key('c'), key(Key::F4)}, {"key 99", "change C:"}, 0},
      {{key(Key::F4), key(Key::Down), key(Key::Tab)}, {"change D:"}, 1},  // leaving it closes it
  };
  form().add<CommandButton>("Command1").set_bounds(13, 6, 3, 29);  // somewhere for Tab to go
  show();
  // The selected index goes from 0 to 2, 2, 2, 1, 0 and 1. In the second case the highlight goes
  // up to C: and back to E:, so closing there raises no change.
  for (const auto& c : cases) {
    form().set_focus(drives);
    log.clear();
    // The last key is held back, as it is the one that must close the list.
    for (std::size_t i = 0; i + 1 < c.keys.size(); ++i) {
      press(c.keys[i]);
      EXPECT_TRUE(drives.dropped_down());
    }
    // Typed letters do log their key press while the list is open, so only change events are
    // counted.
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& e) { return e.starts_with("change"); }),
              0);
    press(c.keys.back());
    EXPECT_FALSE(drives.dropped_down());
    EXPECT_EQ(log, c.events);
    EXPECT_EQ(drives.list_index(), c.selected);
  }
}

// In a list 20 columns wide the temporary drives' host paths are longer than the row: the
// row and the drop-down list show each entry's start and its closing bracket, cut in the
// middle.
TEST_F(DriveListTest, ALongEntryIsShortenedInTheMiddle) {
  drives.set_bounds(1, 31, 1, 20);
  // The rest of the test means something only if the entry exceeds the 19 columns left beside the
  // arrow.
  ASSERT_GT(drives.list(0).size(), 19u);
  show_focused();
  const std::string row = terminal.row_text(1).substr(31, 20);
  EXPECT_EQ(row.substr(0, 5), "C: [/");
  EXPECT_NE(row.find("..."), std::string::npos) << row;
  // The row ends with the last letter of the host path, the bracket and the down arrow in the last
  // column.
  EXPECT_EQ(row.substr(row.size() - 3), "c]" + std::string(1, '\x19')) << row;
  press(Key::F4);
  ASSERT_TRUE(drives.dropped_down());
  for (int r = 3; r <= 5; ++r) {
    // The box is 20 columns wide; without its two border columns 18 remain, starting at column 32.
    const std::string text = terminal.row_text(r).substr(32, 18);
    EXPECT_NE(text.find("..."), std::string::npos) << text;
    EXPECT_EQ(text.find_last_not_of(' '), text.find(']')) << text;
  }
  EXPECT_EQ(drives.drive(), drives.list(0)) << "the setting keeps the whole text";
}

TEST_F(DriveListTest, TheDropDownListByMouse) {
  show();
  click(1, 40);
  ASSERT_TRUE(drives.dropped_down());
  EXPECT_EQ(terminal.row_text(4).substr(32, 3), "D: ");  // the drives in a box below the row
  // The colours are passed in swapped order because the highlighted entry is drawn reversed.
  EXPECT_EQ(terminal.attr(3, 32),
            attr(drives.fore_color(), drives.back_color()));  // C: highlighted
  mouse(MouseAction::Press, 4, 40);
  mouse(MouseAction::Drag, 5, 40);
  // The highlight has moved from C: to D: and E: by now, but no change may be raised before the
  // release.
  EXPECT_TRUE(log.empty());
  mouse(MouseAction::Release, 5, 40);
  EXPECT_FALSE(drives.dropped_down());
  EXPECT_EQ(log, Names{"change E:"});
  EXPECT_EQ(terminal.row_text(1).substr(31, 3), "E: ");
  log.clear();
  // Column 58 is the last of the control, where the arrow stands; a click there opens the list
  // too.
  click(1, 58);
  click(4, 40);
  click(1, 40);
  click(1, 40);  // opened and closed on the row: no choice
  EXPECT_EQ(log, Names{"change D:"});
  EXPECT_FALSE(drives.dropped_down());
}

}  // namespace
}  // namespace forms
