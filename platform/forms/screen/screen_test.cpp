/*
 * Tests the drawing grid, the narrow substitutes for code page 437 characters, and the
 * double-click detector. The Screen tests draw and then read whole rows back as strings, so a
 * stray cell shows up as well as a missing one. The other two run tables of cases, and in the
 * double-click table the order of the steps matters because they share one detector.
 */
#include "platform/forms/screen/screen.h"

#include <gtest/gtest.h>

#include <new>

#include "platform/forms/screen/cp437_glyphs.h"
#include "platform/forms/screen/double_click.h"

namespace forms {
namespace {

std::string row_of(const Screen& s, int row) {
  std::string out;
  for (int col = 0; col < s.cols(); ++col) out.push_back(static_cast<char>(s.at(row, col).ch));
  return out;
}

TEST(Screen, DrawingIsClippedToTheClipRectangle) {
  Screen s(3, 8);
  {
    // Leaves columns 2 to 5 writable, so the eight-column fill below shows as four '#' in each
    // row.
    ClipScope clip(s, {0, 2, 3, 4});
    s.text(1, 0, "abcdefgh", 0x1E);
    s.fill({0, 0, 3, 8}, '#', 0x70);
    {
      ClipScope inner(s, {0, 0, 1, 8});  // narrows within the outer scope only
      // Row 2 lies outside the inner clip and this is lost, while the '*' in row 0, column 5 is
      // inside both clips and lands.
      s.put(2, 3, '!', 0x70);
      s.put(0, 5, '*', 0x70);
    }
  }
  s.put(2, 7, 'z', 0x07);  // the whole grid again
  EXPECT_EQ(row_of(s, 0), "  ###*  ");
  EXPECT_EQ(row_of(s, 1), "  ####  ");
  EXPECT_EQ(row_of(s, 2), "  #### z");
  s.put(-1, 0, 'x', 0);
  s.put(0, 8, 'x', 0);  // outside the grid: nothing
  // A cell left of the outer clip still has its initial value, attribute included, which the row
  // strings alone would not show.
  EXPECT_EQ(s.at(1, 1), Cell{});
}

TEST(Screen, BoxesOfEverySize) {
  const BoxChars ascii{'+', '+', '+', '+', '-', '|'};
  struct Case {
    Rect area;
    std::vector<std::string> rows;
  } cases[] = {
      {{0, 0, 3, 4}, {"+--+", "|  |", "+--+"}},
      {{0, 0, 1, 4}, {"+--+", "    ", "    "}},
      {{0, 0, 3, 1}, {"+   ", "|   ", "+   "}},
      {{0, 0, 2, 2}, {"++  ", "++  ", "    "}},
  };
  for (const auto& c : cases) {
    Screen s(3, 4);
    // A fresh grid for each case; the 2 by 2 box is all corners, as its edges have no length.
    s.box(c.area, ascii, 0x07);
    for (int row = 0; row < 3; ++row)
      EXPECT_EQ(row_of(s, row), c.rows[static_cast<std::size_t>(row)]);
  }
}

TEST(Screen, CursorOutsideTheClipStaysHidden) {
  Screen s(5, 5);
  s.set_cursor({1, 1});
  EXPECT_EQ(s.cursor(), (Point{1, 1}));
  ClipScope clip(s, {3, 3, 2, 2});
  // The cursor set earlier at this very cell is dropped, not kept, when the new position is
  // outside the clip.
  s.set_cursor({1, 1});
  EXPECT_FALSE(s.cursor());
}

// A size no screen can be held for is a shortage of memory, and the grid stays as it was.
TEST(Screen, ASizeBeyondWhatItHoldsIsOutOfMemory) {
  // 2048 * 2048 is 4194304, exactly the most cells allowed, so one more column is too many.
  Screen s(2048, 2048);
  EXPECT_THROW(s.resize({2048, 2049}), std::bad_alloc);
  EXPECT_THROW(s.resize({65535, 65535}), std::bad_alloc);
  // Few cells, but one row more than a side may have: the two limits apply separately.
  EXPECT_THROW(s.resize({32768, 1}), std::bad_alloc);
  EXPECT_EQ(s.size(), (Size{2048, 2048}));
  // The longest side allowed, with 32767 * 128 = 4194176 cells, just under the limit.
  s.resize({32767, 128});
  EXPECT_EQ(s.cells().size(), 32767u * 128u);
}

TEST(Cp437, LineDrawingSetAndAscii) {
  struct Case {
    std::uint8_t ch;
    cp437::NarrowGlyph glyph;
  } cases[] = {
      {cp437::box_h, {'q', true}},
      {cp437::dbox_v, {'x', true}},
      {cp437::box_tl, {'l', true}},
      {cp437::dbox_br, {'j', true}},
      {cp437::light_shade, {'a', true}},
      {cp437::full_block, {'0', true}},
      {cp437::arrow_up, {'-', true}},
      {'A', {'A', false}},
      {0x82, {'e', false}},
      {cp437::triple_bar, {'=', false}},
      {0x01, {'o', false}},
      {0xFF, {' ', false}},
  };
  for (const auto& c : cases) EXPECT_EQ(cp437::to_narrow(c.ch), c.glyph) << int(c.ch);
}

TEST(DoubleClick, SecondPressSoonOnTheSameCell) {
  using namespace std::chrono_literals;
  DoubleClickDetector d;
  // Times are offsets from a fixed point, so the test neither waits nor depends on the real clock.
  const auto t0 = DoubleClickDetector::Clock::time_point{};
  const MouseEvent press{MouseAction::Press, MouseButton::Left, 4, 7};
  MouseEvent elsewhere = press;
  elsewhere.col = 8;
  MouseEvent right = press;
  right.button = MouseButton::Right;
  struct Step {
    MouseEvent mouse;
    std::chrono::milliseconds at;
    MouseAction seen;
  } steps[] = {
      {press, 0ms, MouseAction::Press},          {press, 300ms, MouseAction::DoubleClick},
      {press, 400ms, MouseAction::Press},  // a third press starts again
      {press, 900ms, MouseAction::Press},  // too late
      {elsewhere, 1000ms, MouseAction::Press},   {right, 1100ms, MouseAction::Press},
      {right, 1200ms, MouseAction::DoubleClick},
  };
  // The press at 400 ms is only 100 ms after the last, but the double click has used up the pair.
  // At 900 ms the gap is 500 ms, too long; at 1000 ms the cell differs, and at 1100 ms the button
  // does too. The right button then pairs with itself at 1200 ms.
  for (const auto& s : steps)
    EXPECT_EQ(d.classify(s.mouse, t0 + s.at).action, s.seen) << s.at.count();
}

}  // namespace
}  // namespace forms
