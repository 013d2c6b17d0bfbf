/*
 * Checks the colours, the picture and the command line without starting a terminal or a program.
 * Cells and argument lists are built by hand, and the SVG is searched as text for the elements
 * expected in it. The expected numbers rest on the cell size of 10 by 20 pixels.
 */
#include <gtest/gtest.h>

#include "tools/screenshot/palette.h"
#include "tools/screenshot/script.h"
#include "tools/screenshot/svg.h"

namespace {

using screenshot::Grid;

int count(const std::string& text, const std::string& what) {
  int n = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(ScreenshotPalette, TerminalNumbersBecomePcColours) {
  // Each case gives a cell's character, fore number, back number and bold flag, then the two
  // colours expected. The last two reach past the 16 PC colours: 196 is in the cube, 256 +
  // 0x123456 is a direct colour, and 244 is the grey 8 + 10 * 12 = 128, or 0x80.
  const struct {
    e2e::Cell cell;
    const char* fore;
    const char* back;
  } cases[] = {
      {{"x", -1, -1, false}, "#aaaaaa", "#000000"},  // the terminal's defaults
      {{"x", 1, 4, false}, "#aa0000", "#0000aa"},    // the terminal's red is 1, blue 4
      {{"x", 3, 6, false}, "#aa5500", "#00aaaa"},    // dark yellow is the PC's brown
      {{"x", 15, 8, false}, "#ffffff", "#555555"},
      {{"x", 4, 0, true}, "#5555ff", "#000000"},   // bold blue: light blue
      {{"x", 12, 0, true}, "#5555ff", "#000000"},  // already bright
      {{"x", 196, 256 + 0x123456, false}, "#ff0000", "#123456"},
      {{"x", 244, 16, false}, "#808080", "#000000"},
  };
  for (const auto& c : cases) {
    // The colour number is added to the message, since the loop's failures all come from the same
    // line.
    EXPECT_EQ(screenshot::fore_colour(c.cell).hex(), c.fore) << c.cell.fg;
    EXPECT_EQ(screenshot::back_colour(c.cell).hex(), c.back) << c.cell.bg;
  }
}

TEST(ScreenshotSvg, OneRectanglePerRunOfBackColourAndOneTextPerCharacter) {
  Grid grid{2, 4, {}};
  for (const char* ch : {"a", " ", "<", "&"}) grid.cells.push_back({ch, 7, 4, false});
  for (const char* ch : {"\u2593", " ", " ", "b"}) grid.cells.push_back({ch, 15, 1, false});
  // Cell 7 is row 1, column 3 (1 * 4 + 3). Its other back colour cuts the second row into runs of
  // 3 and 1, which with the first row's single run makes three rectangles.
  grid.cells[7].bg = 0;
  const std::string svg = screenshot::render_svg(grid);

  EXPECT_NE(svg.find("width=\"40\" height=\"40\""), std::string::npos);
  EXPECT_EQ(count(svg, "<rect "), 3);
  EXPECT_NE(svg.find("<rect x=\"0\" y=\"0\" width=\"40\" height=\"20\" fill=\"#0000aa\"/>"),
            std::string::npos);
  EXPECT_NE(svg.find("<rect x=\"0\" y=\"20\" width=\"30\" height=\"20\" fill=\"#aa0000\"/>"),
            std::string::npos);
  EXPECT_NE(svg.find("<rect x=\"30\" y=\"20\" width=\"10\" height=\"20\" fill=\"#000000\"/>"),
            std::string::npos);
  // Three characters in the first row and two in the second; the other three cells are blanks.
  EXPECT_EQ(count(svg, "<text "), 5);  // blanks draw nothing
  EXPECT_NE(svg.find(">&lt;</text>"), std::string::npos);
  EXPECT_NE(svg.find(">&amp;</text>"), std::string::npos);
  EXPECT_NE(svg.find("fill=\"#ffffff\">\u2593</text>"), std::string::npos);
}

TEST(ScreenshotScript, KeyEscapesAndStepsInOrder) {
  EXPECT_EQ(screenshot::unescape_keys("a\\tb\\r\\e[B\\x1b\\\\"), "a\tb\r\x1b[B\x1b\\");
  // In turn: nothing after the backslash, an unknown letter, one hex digit where two are needed,
  // and two characters that are not hex digits.
  for (const char* bad : {"\\", "\\q", "\\x1", "\\xzz"})
    EXPECT_THROW(screenshot::unescape_keys(bad), std::invalid_argument) << bad;

  const char* args[] = {"screenshot", "--wait", "Ready", "--keys", "\\t",  "--rows",
                        "30",         "--out",  "x.svg", "--",     "prog", "--wait"};
  // The parser takes char** as main gets it but only reads the strings, so casting the const away
  // changes nothing. The second --wait stands after "--" and must end up in argv, not among the
  // steps.
  const auto script = screenshot::parse_command_line(12, const_cast<char**>(args));
  ASSERT_EQ(script.steps.size(), 2u);
  EXPECT_EQ(script.steps[0].kind, screenshot::Step::Kind::wait_for_text);
  EXPECT_EQ(script.steps[1].text, "\t");
  EXPECT_EQ(script.options.rows, 30);
  EXPECT_EQ(script.options.argv, (std::vector<std::string>{"prog", "--wait"}));
  EXPECT_EQ(script.out, "x.svg");

  // A program without --out is refused too.
  const char* no_out[] = {"screenshot", "--", "prog"};
  EXPECT_THROW(screenshot::parse_command_line(3, const_cast<char**>(no_out)),
               std::invalid_argument);
}

}  // namespace
