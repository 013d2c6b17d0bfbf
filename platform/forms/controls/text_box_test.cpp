/*
 * Drives two text boxes on a shown form with keys, pastes and mouse events, then compares the
 * text, the change log and the cells drawn on the terminal. Keys go to the box with the focus,
 * which is `line` until a test moves it. Only `line` logs its changes, so the log says nothing
 * about `notes`. Expected columns follow from the bounds: the border takes one cell on each side,
 * so offset 0 of the text stands at column 1.
 */
#include "platform/forms/controls/text_box.h"

#include <gtest/gtest.h>

#include "platform/forms/controls/test_fixture.h"

namespace forms {
namespace {

// A single-line box like the menu's parameters box: rows 17 to 19 of the screen with a
// border, its text on row 18 from column 1; and a multi-line box like the viewer's notice.
class TextBoxTest : public testing::ControlsTest {
 protected:
  TextBoxTest() : line(form().add<TextBox>("Text1")), notes(form().add<TextBox>("Text2")) {
    line.set_bounds(17, 0, 3, 63);
    notes.set_bounds(0, 0, 4, 59);
    notes.set_multi_line(true);
    line.on_change = logs("change");
    show();
    form().set_focus(line);
  }
  void keys(const std::vector<KeyEvent>& keys) {
    for (const KeyEvent& k : keys) press(k);
  }
  TextBox& line;
  TextBox& notes;
};

KeyEvent ctrl(Key k) { return {k, 0, false, true}; }
KeyEvent shift_ctrl(Key k) { return {k, 0, true, true}; }

// Each case starts with the cursor at offset 0, where set_text puts it, so a first Right moves to
// offset 1. In the overwrite case "abc" becomes "aXYZW": X and Y replace b and c, and Z and W,
// with nothing left to replace, are added at the end.
TEST_F(TextBoxTest, EditingKeys) {
  struct Case {
    std::string before;
    std::vector<KeyEvent> keys;
    std::string after;
  } cases[] = {
      {"", {char_key('a'), char_key('b'), key(Key::Left), char_key('X')}, "aXb"},
      {"abc", {key(Key::End), key(Key::Backspace), key(Key::Home), key(Key::Delete)}, "b"},
      {"abc",
       {key(Key::Right), key(Key::Insert), char_key('X'), char_key('Y'), char_key('Z'),
        char_key('W')},
       "aXYZW"},
      {"one two three", {key(Key::End), ctrl(Key::Left), char_key('_')}, "one two _three"},
      {"one two three", {ctrl(Key::Right), ctrl(Key::Right), char_key('_')}, "one two _three"},
      {"one two", {key(Key::End), shifted(Key::Home), char_key('z')}, "z"},
      {"one two", {key(Key::End), shift_ctrl(Key::Left), key(Key::Backspace)}, "one "},
      {"hello world",
       {key(Key::End), shift_ctrl(Key::Left), ctrl_key('c'), key(Key::End), ctrl_key('v')},
       "hello worldworld"},
      {"hello world",
       {shift_ctrl(Key::Right), ctrl_key('x'), key(Key::End), ctrl_key('v')},
       "worldhello "},
      {"ab", {shifted(Key::End), ctrl(Key::Insert), key(Key::Home), shifted(Key::Insert)}, "abab"},
      {"ab",
       {shifted(Key::Right), shifted(Key::Delete), key(Key::End), shifted(Key::Insert)},
       "ba"},
      {"ab",
       {key(Key::Enter), key(Key::Escape), key(Key::Up), key(Key::Down), ctrl_key('z')},
       "ab"},
  };
  for (const auto& c : cases) {
    line.set_text(c.before);
    // The toggle belongs to the desktop, not to the box, so the case that presses Insert would
    // leave overwriting on for the cases after it.
    app.desktop().set_insert_toggle(true);
    keys(c.keys);
    EXPECT_EQ(line.text(), c.after) << c.before;
  }
}

// The handler notes each code before changing it, so the list holds what was typed and the text
// holds what came of it: 'a' goes in as 'A', while 0 and 22 add nothing. Enter passes 13 but adds
// no text here, and Left and F1 raise no key press at all.
TEST_F(TextBoxTest, KeyPressComesFirstAndMayChangeTheCharacter) {
  std::vector<int> codes;
  line.on_key_press = [&](int& code) {
    codes.push_back(code);
    if (code == 'a') code = 'A';
    if (code == 'q') code = 0;
    if (code == 'v') code = 22;  // typed as a control byte: not text
  };
  keys(
      {char_key('a'), char_key('q'), char_key('v'), key(Key::Enter), key(Key::Left), key(Key::F1)});
  EXPECT_EQ(line.text(), "A");
  EXPECT_EQ(codes, (std::vector<int>{'a', 'q', 'v', 13}));
}

// The last case gives its length, 10, because the string would otherwise end at the first NUL.
TEST_F(TextBoxTest, PastedTextInASingleLineBoxHoldsNoControlBytesButTabs) {
  struct Case {
    std::string pasted;
    std::string single;
    std::string multi;
  } cases[] = {
      {"a\rb", "a b", "a\r\nb"},
      {"a\r\nb", "a b", "a\r\nb"},
      {"a\nb\n", "a b ", "a\r\nb\r\n"},
      {std::string("x\0y\x1az\tw\x7f\x1b\0", 10), "xyz\tw", "xyz\tw"},
  };
  for (const auto& c : cases) {
    line.set_text("");
    notes.set_text("");
    form().set_focus(line);
    paste(c.pasted);
    form().set_focus(notes);
    paste(c.pasted);
    EXPECT_EQ(line.text(), c.single);
    EXPECT_EQ(notes.text(), c.multi);
  }
}

// The handler sees all 300 characters though only 255 are kept. The text area is 63 - 2 = 61 cells
// wide, and the cursor after the last character needs one of them, so 60 characters show, from
// offset 195 on.
TEST_F(TextBoxTest, PasteGoesThroughKeyPressAndStopsAtTheLimit) {
  int presses = 0;
  line.on_key_press = [&](int&) { ++presses; };
  paste(std::string(300, 'p'));
  EXPECT_EQ(line.text().size(), TextBox::single_line_limit);
  EXPECT_EQ(presses, 300);
  // The box scrolled so that the cursor stays in view, after the last character.
  EXPECT_EQ(terminal.frame().cursor(), (Point{18, 61}));
  EXPECT_EQ(terminal.row_text(18).substr(1, 61), std::string(60, 'p') + " ");
}

// Three changes are expected: the first assignment, the typed c and the Backspace that removes b.
// Assigning the same text again and Backspace at the start log nothing.
TEST_F(TextBoxTest, ChangeOnEveryEditAndOnAnotherText) {
  line.set_text("ab");
  line.set_text("ab");
  keys({key(Key::End), char_key('c'), key(Key::Left), key(Key::Backspace), key(Key::Home),
        key(Key::Backspace)});
  EXPECT_EQ(log, (std::vector<std::string>{"change", "change", "change"}));
  EXPECT_EQ(line.text(), "ac");
}

// The rows are 59 - 2 = 57 wide. The last blank that fits is at offset 56, so the second row
// begins at offset 57, where Up and Home bring the cursor and ">" goes in. Only two rows fit
// inside the border.
TEST_F(TextBoxTest, AMultiLineBoxWrapsAtBlanksAndTakesEnter) {
  notes.set_text("Program Virk3.exe is now running. Use Alt - to exit from control box.");
  app.desktop().refresh();
  EXPECT_EQ(terminal.row_text(1).substr(1, 57),
            "Program Virk3.exe is now running. Use Alt - to exit from ");
  EXPECT_EQ(terminal.row_text(2).substr(1, 13), "control box. ");
  form().set_focus(notes);
  keys({ctrl(Key::End), key(Key::Enter), char_key('x'), key(Key::Up), key(Key::Home),
        char_key('>')});
  EXPECT_EQ(notes.text(),
            "Program Virk3.exe is now running. Use Alt - to exit from >control box.\r\nx");
  EXPECT_EQ(terminal.frame().cursor(), (Point{1, 2}));  // scrolled a row down for the third line
  EXPECT_EQ(terminal.row_text(1).substr(1, 14), ">control box. ");
}

TEST_F(TextBoxTest, TheMouseSetsTheCursorAndSelects) {
  line.set_text("alpha beta gamma");
  // Column 7 less the border column is offset 6.
  click(18, 7);  // on the "b" of beta
  keys({char_key('_')});
  EXPECT_EQ(line.text(), "alpha _beta gamma");
  mouse(MouseAction::Press, 18, 1);
  mouse(MouseAction::Drag, 18, 6);
  mouse(MouseAction::Release, 18, 6);
  EXPECT_EQ(line.sel_start(), 0u);
  EXPECT_EQ(line.sel_length(), 5u);
  EXPECT_EQ(terminal.attr(18, 1), attr(line.fore_color(), line.back_color()));  // shown selected
  // Column 15 is offset 14, inside "gamma" (12 to 16); the double click selects the word, so the
  // typed G replaces it whole.
  mouse(MouseAction::DoubleClick, 18, 15);
  mouse(MouseAction::Release, 18, 15);
  keys({char_key('G')});
  EXPECT_EQ(line.text(), "alpha _beta G");
}

}  // namespace
}  // namespace forms
