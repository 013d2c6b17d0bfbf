/*
 * Draws with Look onto a 25 by 80 Screen and reads cells back, comparing characters and colours.
 * The LookTest fixture loads one colour scheme into the settings before each test, and the
 * expected colours rest on it. Look refers to these settings, so a test that changes one sees the
 * effect at its next draw without building a new Look. WindowLookTest adds a sample window and a
 * helper that reads a stretch of a row as text. Rect values are given as top, left, height, width.
 */
#include "platform/forms/look/look.h"

#include <gtest/gtest.h>

#include "platform/forms/look/test_scheme.h"
#include "platform/forms/screen/cp437_glyphs.h"

namespace forms {
namespace {

// Members are built in declared order: `settings` exists before `look` refers to it, and the
// constructor body then fills it.
class LookTest : public ::testing::Test {
 protected:
  LookTest() { testing::apply_menu_scheme(settings); }
  ScreenSettings settings;
  Look look{settings};
  Screen screen{25, 80};
};

TEST_F(LookTest, DesktopShowsThePatternInSlot6OnSlot5) {
  struct Case {
    std::int16_t pattern;
  } cases[] = {{178}, {176}};
  for (const auto& c : cases) {
    settings.set(7, c.pattern);
    look.draw_desktop(screen, nullptr);
    for (int row = 0; row < 25; ++row)
      for (int col = 0; col < 80; ++col)
        ASSERT_EQ(screen.at(row, col),
                  (Cell{static_cast<std::uint8_t>(c.pattern), attr(red, light_grey)}))
            << row << "," << col;
  }
}

// The snapshot has the screen's size, so the whole screen must match it, blanks included.
TEST_F(LookTest, DesktopPatternZeroShowsTheSnapshot) {
  Screen snapshot(25, 80);
  snapshot.text(3, 4, "DOS", attr(blue, yellow));
  settings.set(7, 0);
  look.draw_desktop(screen, &snapshot);
  EXPECT_EQ(screen, snapshot);
}

// Indexed by back colour. Elsewhere the highlight lies 8 away, but colours 0 and 8 take light grey
// (7), and only 0 has a shadow other than black.
TEST_F(LookTest, EdgeColoursFollowTheBackColour) {
  // back: highlight, shadow
  const EdgeColours expected[16] = {
      {7, 8}, {9, 0}, {10, 0}, {11, 0}, {12, 0}, {13, 0}, {14, 0}, {15, 0},
      {7, 0}, {1, 0}, {2, 0},  {3, 0},  {4, 0},  {5, 0},  {6, 0},  {7, 0},
  };
  // int() makes a failure print the number; a std::uint8_t would print as a character.
  for (std::uint8_t back = 0; back < 16; ++back)
    EXPECT_EQ(look.edge_colours(back), expected[back]) << int(back);
}

TEST_F(LookTest, ThreeRowCyanButtonHasLightCyanAndBlackEdgesAndABrightWhiteCaption) {
  // Rows 13 to 15, columns 6 to 34. The light run covers the top row with both its corners and the
  // left side; the bottom left corner already belongs to the dark run.
  const Rect area{13, 6, 3, 29};
  look.draw_command_button(screen, area, {"Shell to Dos", cyan});
  const Attr lit = attr(cyan, light_cyan), dark = attr(cyan, black);
  EXPECT_EQ(screen.at(13, 6), (Cell{cp437::box_tl, lit}));
  EXPECT_EQ(screen.at(13, 20), (Cell{cp437::box_h, lit}));
  EXPECT_EQ(screen.at(13, 34), (Cell{cp437::box_tr, lit}));
  EXPECT_EQ(screen.at(14, 6), (Cell{cp437::box_v, lit}));
  EXPECT_EQ(screen.at(14, 34), (Cell{cp437::box_v, dark}));
  EXPECT_EQ(screen.at(15, 6), (Cell{cp437::box_bl, dark}));
  EXPECT_EQ(screen.at(15, 20), (Cell{cp437::box_h, dark}));
  EXPECT_EQ(screen.at(15, 34), (Cell{cp437::box_br, dark}));
  // "Shell to Dos" centred in the 27 cells between the edges: 7 blanks before it.
  std::string row;
  for (int col = 7; col < 34; ++col) row.push_back(static_cast<char>(screen.at(14, col).ch));
  EXPECT_EQ(row, "       Shell to Dos        ");
  EXPECT_EQ(screen.at(14, 14).attr, attr(cyan, bright_white));
}

// The sixth value in the braces is `pressed`. Held down, the button has its dark edge at the top
// left; blue (1) has light blue (9) as its highlight. With shading off, both corners take the
// caption's colours.
TEST_F(LookTest, PressedButtonSwapsItsEdgesAndFlatOneHasNoShade) {
  const Rect area{0, 0, 3, 10};
  look.draw_command_button(screen, area, {"X", blue, true, false, false, true});
  EXPECT_EQ(screen.at(0, 0).attr, attr(blue, black));
  EXPECT_EQ(screen.at(2, 9).attr, attr(blue, light_blue));
  settings.set(15, 0);
  look.draw_command_button(screen, area, {"X", blue});
  EXPECT_EQ(screen.at(0, 0).attr, attr(blue, bright_white));
  EXPECT_EQ(screen.at(2, 9).attr, attr(blue, bright_white));
}

TEST_F(LookTest, OneRowButtonCaptionColours) {
  struct Case {
    ButtonLook button;
    Attr caption;
  } cases[] = {
      {{"OK", cyan}, attr(cyan, bright_white)},
      {{"OK", cyan, true, false, true}, attr(cyan, light_magenta)},  // default button
      {{"OK", cyan, false, false, true}, attr(cyan, dark_grey)},     // disabled
  };
  // In 8 columns "OK" has room 6 and starts at 1 + (6 - 2) / 2 = 3, the cell read below. The angle
  // brackets share the caption's colour, and in the third case disabled wins over default.
  for (const auto& c : cases) {
    look.draw_command_button(screen, {5, 0, 1, 8}, c.button);
    std::string row;
    for (int col = 0; col < 8; ++col) row.push_back(static_cast<char>(screen.at(5, col).ch));
    EXPECT_EQ(row, "<  OK  >");
    EXPECT_EQ(screen.at(5, 3).attr, c.caption);
    EXPECT_EQ(screen.at(5, 0).attr, c.caption);
  }
}

TEST_F(LookTest, AccessKeyLetterInSlot0OnTheButtonsBack) {
  // The '&' takes no cell, so the caption counts 4 and starts at 1 + (6 - 4) / 2 = 2.
  look.draw_command_button(screen, {0, 0, 1, 8}, {"&Open", blue});
  EXPECT_EQ(screen.at(0, 2).ch, 'O');
  EXPECT_EQ(screen.at(0, 2).attr, attr(blue, light_magenta));
  EXPECT_EQ(screen.at(0, 3).ch, 'p');
  EXPECT_EQ(screen.at(0, 3).attr, attr(blue, bright_white));
  EXPECT_EQ(caption_text("&Open && close"), "Open & close");
  EXPECT_EQ(access_key("&Open"), 'O');
  EXPECT_EQ(access_key("A && B"), std::nullopt);
}

TEST_F(LookTest, ShadowNeedsThreeColumnsAndTwoRows) {
  struct Case {
    int width, height;
    bool casts;
  } cases[] = {{2, 5, false}, {3, 1, false}, {3, 2, true}, {63, 20, true}, {1, 1, false}};
  for (const auto& c : cases)
    EXPECT_EQ(look.casts_shadow({3, 9, c.height, c.width}), c.casts) << c.width << "x" << c.height;
  settings.set(3, 0);
  EXPECT_FALSE(look.casts_shadow({3, 9, 20, 63}));
}

TEST_F(LookTest, ShadowDarkensTwoColumnsRightAndOneRowBelowAndKeepsTheCharacters) {
  // The desktop comes first so that there are pattern characters to keep. The window itself is not
  // drawn: draw_shadow needs only its rectangle, here ending just before column 72 and row 23.
  look.draw_desktop(screen, nullptr);
  const Rect window{3, 9, 20, 63};
  look.draw_shadow(screen, window);
  const Cell shaded{178, attr(black, dark_grey)}, plain{178, attr(red, light_grey)};
  EXPECT_EQ(screen.at(3, 72), plain);  // beside the top row: no shadow
  EXPECT_EQ(screen.at(4, 72), shaded);
  EXPECT_EQ(screen.at(4, 73), shaded);
  EXPECT_EQ(screen.at(4, 74), plain);
  EXPECT_EQ(screen.at(23, 10), plain);  // below: from the third column on
  EXPECT_EQ(screen.at(23, 11), shaded);
  EXPECT_EQ(screen.at(23, 73), shaded);
  EXPECT_EQ(screen.at(24, 40), plain);
}

class WindowLookTest : public LookTest {
 protected:
  WindowLook viewer(bool active, WindowState state = WindowState::Normal) {
    WindowLook w;
    w.outer = {3, 10, 10, 61};
    w.caption = "Virk3";
    w.control_box = w.min_button = w.max_button = true;
    w.active = active;
    w.state = state;
    w.back = cyan;
    w.fore = black;
    return w;
  }
  std::string row_text(int row, int from, int to) {
    std::string s;
    for (int col = from; col < to; ++col) s.push_back(static_cast<char>(screen.at(row, col).ch));
    return s;
  }
};

TEST_F(WindowLookTest, BorderAndTitleColoursActiveAndInactive) {
  struct Case {
    bool active;
    Attr border;
    Attr title;
  } cases[] = {
      {true, attr(cyan, black), attr(magenta, bright_white)},  // slots 2 on 1, 17 on 16
      {false, attr(blue, yellow), attr(blue, yellow)},         // the window's own colours
  };
  for (const auto& c : cases) {
    WindowLook w = viewer(c.active);
    // The sample window's own cyan and black equal the active border colours, so other colours are
    // needed to tell the two apart.
    w.back = blue;
    w.fore = yellow;
    look.draw_window(screen, w);
    EXPECT_EQ(screen.at(5, 10), (Cell{cp437::box_v, c.border}));
    EXPECT_EQ(screen.at(5, 70), (Cell{cp437::box_v, c.border}));
    EXPECT_EQ(screen.at(12, 40), (Cell{cp437::box_h, c.border}));
    // Centred on the full width of 61, not between the boxes: (61 - 5) / 2 = 28, so column 38.
    const int caption = 10 + (61 - 5) / 2;
    EXPECT_EQ(row_text(3, caption, caption + 5), "Virk3");
    EXPECT_EQ(screen.at(3, caption).attr, c.title);
    EXPECT_EQ(screen.at(3, 12).ch, cp437::triple_bar);  // the control box
    EXPECT_EQ(screen.at(3, 12).attr, c.title);
    EXPECT_EQ(screen.at(6, 30), (Cell{' ', attr(blue, yellow)}));  // the inside
  }
}

TEST_F(WindowLookTest, MinimizedActiveWindowIsAllTitleColours) {
  WindowLook w = viewer(true, WindowState::Minimized);
  // A single row: no corner cells are kept, so the title colours reach both ends.
  w.outer = {24, 0, 1, 20};
  look.draw_window(screen, w);
  for (int col = 0; col < 20; ++col)
    EXPECT_EQ(screen.at(24, col).attr, attr(magenta, bright_white)) << col;
  w.active = false;
  look.draw_window(screen, w);
  for (int col = 0; col < 20; ++col) EXPECT_EQ(screen.at(24, col).attr, attr(cyan, black)) << col;
}

TEST_F(WindowLookTest, ActiveWindowWithoutTitleBarDrawsItsTopEdgeInTheBorderColours) {
  WindowLook w = viewer(true);
  w.title_bar = false;
  w.caption = "";
  w.control_box = w.min_button = w.max_button = false;
  look.draw_window(screen, w);
  EXPECT_EQ(screen.at(3, 10), (Cell{cp437::box_tl, attr(cyan, black)}));
  EXPECT_EQ(screen.at(3, 40), (Cell{cp437::box_h, attr(cyan, black)}));
  EXPECT_EQ(screen.at(3, 70), (Cell{cp437::box_tr, attr(cyan, black)}));
}

TEST_F(WindowLookTest, WindowWithoutBorderDrawsNeitherBorderNorTitle) {
  WindowLook w = viewer(true);
  // The window is still active, yet no title colour may appear.
  w.border = false;
  w.title_bar = false;
  look.draw_window(screen, w);
  for (int row = 3; row < 13; ++row)
    for (int col = 10; col < 71; ++col)
      ASSERT_EQ(screen.at(row, col), (Cell{' ', attr(cyan, black)}));
}

TEST_F(WindowLookTest, CaptionIsCentredAndMovesClearOfTheBoxes) {
  WindowLook w = viewer(true);
  w.outer = {0, 0, 3, 20};
  w.caption = "Quite a long one";  // 16 cells; the boxes leave 10
  look.draw_window(screen, w);
  // Two corners and three boxes of 3 leave 20 - 2 - 9 = 9 cells, so the caption is cut to 9 and
  // starts right after the control box.
  EXPECT_EQ(row_text(0, 0, 20), std::string("\xDA[\xF0]Quite a l[\x1F][\x1E]\xBF"));
}

TEST_F(LookTest, MenuColours) {
  const std::vector<MenuItemLook> items = {{"&Restore"}, {"&Move"}, {"Si&ze", false}};
  look.draw_menu(screen, {4, 11}, items, 1);
  const Rect box = Look::menu_rect({4, 11}, items);
  // The widest caption, "Restore", has 7 cells, plus 4 for borders and blanks; three items plus 2
  // border rows make the height 5.
  EXPECT_EQ(box, (Rect{4, 11, 5, 11}));
  EXPECT_EQ(screen.at(4, 11), (Cell{cp437::box_tl, attr(cyan, blue)}));
  EXPECT_EQ(screen.at(5, 13), (Cell{'R', attr(cyan, light_magenta)}));
  EXPECT_EQ(screen.at(5, 14), (Cell{'e', attr(cyan, blue)}));
  EXPECT_EQ(screen.at(6, 13), (Cell{'M', attr(blue, light_magenta)}));
  EXPECT_EQ(screen.at(6, 14), (Cell{'o', attr(blue, bright_white)}));
  // The highlight covers the blank beside the caption as well.
  EXPECT_EQ(screen.at(6, 12).attr, attr(blue, bright_white));
  // 'z' is marked as an access key, yet a disabled item shows it in the disabled colour.
  EXPECT_EQ(screen.at(7, 15), (Cell{'z', attr(cyan, dark_grey)}));
}

TEST_F(LookTest, ScrollBarColours) {
  // Ten rows leave a track of 8, rows 1 to 8. Value 0 puts the thumb on row 1, value 100 on 1 +
  // 100 * 7 / 100 = 8.
  ScrollBarLook bar{{0, 79, 10, 1}, Orientation::Vertical, 0, 100, true};
  look.draw_scroll_bar(screen, bar);
  EXPECT_EQ(screen.at(0, 79), (Cell{cp437::arrow_up, attr(blue, yellow)}));
  EXPECT_EQ(screen.at(9, 79), (Cell{cp437::arrow_down, attr(blue, yellow)}));
  EXPECT_EQ(screen.at(1, 79).attr, attr(yellow, blue));  // the thumb at 0
  EXPECT_EQ(screen.at(5, 79), (Cell{cp437::medium_shade, attr(blue, yellow)}));
  bar.value = 100;
  look.draw_scroll_bar(screen, bar);
  EXPECT_EQ(screen.at(8, 79).attr, attr(yellow, blue));
  bar.enabled = false;
  look.draw_scroll_bar(screen, bar);
  // Disabled, the bar has no thumb, so a single colour pair covers it from end to end.
  for (int row = 0; row < 10; ++row) EXPECT_EQ(screen.at(row, 79).attr, attr(blue, dark_grey));
}

TEST_F(LookTest, ControlTextColours) {
  EXPECT_EQ(look.text_attr(blue, yellow, true), attr(blue, yellow));
  EXPECT_EQ(look.text_attr(blue, yellow, false), attr(blue, dark_grey));
  EXPECT_EQ(look.access_key_attr(dark_grey), attr(dark_grey, light_magenta));
}

}  // namespace
}  // namespace forms
