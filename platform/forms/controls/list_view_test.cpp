/*
 * Checks the parts under the list controls without a screen: how keys and scrolling move a
 * ListView, how typed characters find entries, where box and bar lie, and how text is wrapped. The
 * tests call the functions directly and compare plain values.
 */
#include "platform/forms/controls/list_view.h"

#include <gtest/gtest.h>

#include "platform/forms/controls/text_lines.h"

namespace forms {
namespace {

TEST(ListView, MovementKeysAndScrolling) {
  // Three rows make a page step of 2, so PageDown goes from 5 to 7, and from 8 stops at the last
  // entry, 9.
  constexpr int rows = 3;
  struct Case {
    std::optional<std::size_t> from;
    Key key;
    std::optional<std::size_t> to;
  } cases[] = {
      {std::nullopt, Key::Down, 0},
      {std::nullopt, Key::Up, 0},
      {std::nullopt, Key::End, 9},
      {std::nullopt, Key::F1, std::nullopt},
      {0, Key::Up, 0},
      {0, Key::Down, 1},
      {9, Key::Down, 9},
      {5, Key::PageDown, 7},
      {8, Key::PageDown, 9},
      {5, Key::PageUp, 3},
      {1, Key::PageUp, 0},
      {5, Key::Home, 0},
      {5, Key::Left, 4},
      {5, Key::Right, 6},
  };
  for (const auto& c : cases) {
    ListView view;
    // A fresh view for each case, so that no highlight carries over.
    view.reset(10, c.from, rows);
    EXPECT_EQ(view.target(c.key, rows), c.to) << static_cast<int>(c.key);
  }
  ListView view;
  view.reset(10, 0, rows);
  EXPECT_TRUE(view.select(7, rows));
  EXPECT_EQ(view.top(rows), 5u);  // scrolled just enough
  EXPECT_FALSE(view.select(7, rows));
  // Far more than there is to scroll: the view stops at 10 - 3 = 7 and, on the way back, at 0.
  view.scroll_by(100, rows);
  EXPECT_EQ(view.top(rows), 7u);
  view.scroll_by(-100, rows);
  EXPECT_EQ(view.top(rows), 0u);
  EXPECT_EQ(view.selected(), 7u);  // scrolling leaves the highlight
  ListView empty;
  empty.reset(0, std::nullopt, rows);
  EXPECT_EQ(empty.target(Key::Down, rows), std::nullopt);
}

TEST(LetterIndex, TheNextEntryBeginningWithACharacterRoundAndRound) {
  // Mixed case and an empty name: the M entries are 0, 2 and 5, and entry 3 must never be found.
  const std::vector<std::string_view> names{"MENU", "BIN", "menu2", "", "ZIP", "MAIL"};
  LetterIndex index;
  index.build(names.size(), [&](std::size_t i) { return names[i]; });
  EXPECT_EQ(index.next('m', std::nullopt), 0u);
  EXPECT_EQ(index.next('M', 0), 2u);
  EXPECT_EQ(index.next('m', 2), 5u);
  EXPECT_EQ(index.next('m', 5), 0u);
  // The only B entry is found again from itself, by wrapping round.
  EXPECT_EQ(index.next('b', 1), 1u);
  EXPECT_EQ(index.next('q', 0), std::nullopt);
}

TEST(ListLayout, ABoxWhenThereIsRoomAndABarWhenTheEntriesDoNotFit) {
  // Five rows less the two edges leave 3 for 4 entries, so a bar is needed; its column is 31 + 28
  // - 1 = 58, and the entries keep their full 26 columns.
  const ListLayout boxed = list_layout({2, 31, 5, 28}, 4);
  EXPECT_TRUE(boxed.boxed);
  EXPECT_EQ(boxed.entries, (Rect{3, 32, 3, 26}));
  EXPECT_EQ(boxed.scroll_bar, (Rect{3, 58, 3, 1}));  // on the right-hand edge
  EXPECT_EQ(list_layout({2, 31, 5, 28}, 3).scroll_bar, std::nullopt);
  // Two rows are too few for a box, so the bar takes one of the 10 columns from the entries.
  const ListLayout flat = list_layout({0, 0, 2, 10}, 5);
  EXPECT_FALSE(flat.boxed);
  EXPECT_EQ(flat.entries, (Rect{0, 0, 2, 9}));
}

// Covers text that just fits, breaks at a blank, and words longer than the width. CR LF, CR and LF
// each end a line once, and text that ends in a line break has an empty last row.
TEST(WrapLines, AtBlanksWithinTheWidth) {
  using Lines = std::vector<std::string>;
  struct Case {
    std::string text;
    int width;
    Lines rows;
  } cases[] = {
      {"", 5, {""}},
      {"two words", 9, {"two words"}},
      {"two words", 8, {"two", "words"}},
      {"   lead", 5, {"  ", "lead"}},  // the blank it breaks at is left out
      {"abcdefghij", 4, {"abcd", "efgh", "ij"}},
      {"a\r\nb\rc\nd", 5, {"a", "b", "c", "d"}},
      {"end\r\n", 5, {"end", ""}},
  };
  for (const auto& c : cases) {
    Lines rows;
    // The lines are positions in the text, so the text must outlive them; they are cut out here
    // for comparing.
    for (const TextLine& line : wrap_lines(c.text, c.width))
      rows.push_back(c.text.substr(line.begin, line.end - line.begin));
    EXPECT_EQ(rows, c.rows) << c.text;
  }
}

}  // namespace
}  // namespace forms
