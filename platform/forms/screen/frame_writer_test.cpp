/*
 * Compares the exact string a FrameWriter produces for a Screen with the string expected, using
 * terminal codes that are readable tags instead of escape sequences. A test draws into a Screen,
 * lets a writer turn it into output, and checks the whole of that output or the repeats in it. A
 * writer remembers what it sent, so a second frame from the same writer shows only differences,
 * while a fresh writer starts by sending an address, a reset and the colours. The order of the
 * calls in a test is therefore part of what it checks.
 */
#include "platform/forms/screen/frame_writer.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/forms/screen/cp437_glyphs.h"
#include "platform/forms/screen/screen.h"

namespace forms {
namespace {

// A terminal whose codes read as words, so that a frame reads as what it does.
TerminalCodes readable_codes(int colours = 16) {
  TerminalCodes c;
  c.colours = colours;
  for (int n = 0; n < 16; ++n) {
    c.fore[static_cast<std::size_t>(n)] = "<f" + std::to_string(n) + ">";
    c.back[static_cast<std::size_t>(n)] = "<b" + std::to_string(n) + ">";
  }
  c.reset_attributes = "<0>";
  c.bold = "<bold>";
  c.reverse = "<rev>";
  c.line_drawing_on = "<acs>";
  c.line_drawing_off = "</acs>";
  c.hide_cursor = "<civis>";
  c.show_cursor = "<cnorm>";
  c.clear_all = "<clear>";
  c.auto_margins = true;
  c.wrap_glitch = true;
  // The two entries cover both kinds of glyph: 'q' is sent inside the line-drawing set, while 'x'
  // falls back to a plain '|' outside it.
  c.line_drawing_glyphs['q'] = {'q', true};
  c.line_drawing_glyphs['x'] = {'|', false};
  c.address = [](int row, int col) {
    return "<" + std::to_string(row) + "," + std::to_string(col) + ">";
  };
  c.right = [](int count) { return "<+" + std::to_string(count) + ">"; };
  c.repeat = [](char ch, int count) {
    // The character goes out once by itself and the tag counts the further copies, so a run of 20
    // reads as the character and <rep19>.
    return std::string(1, ch) + "<rep" + std::to_string(count - 1) + ">";
  };
  return c;
}

// attr takes the background first and the foreground second; in the expected strings these two
// come out as <f7><b0> and <f15><b4>.
constexpr Attr grey_on_black = attr(black, light_grey), white_on_blue = attr(blue, bright_white);

// Passes the grid's own size as the terminal's, so no clear is expected, and starts from an empty
// string, so the result holds this one frame only.
std::string frame(FrameWriter& writer, const Screen& screen) {
  std::string out;
  writer.write(screen, screen.size(), out);
  return out;
}

TEST(FrameWriter, TheFirstFrameSendsEveryCellOnceAndEachColourOnce) {
  Screen screen(2, 3);
  screen.fill({0, 0, 2, 3}, 'x', grey_on_black);
  screen.put(1, 1, 'y', white_on_blue);
  FrameWriter writer(readable_codes(), true);
  std::string out;
  writer.forget(out);
  EXPECT_EQ(out, "<civis>");
  // Past the last column the terminal (am, xenl) goes on at the next row: no move.
  EXPECT_EQ(frame(writer, screen), "<0,0><0><f7><b0>xxxx<f15><b4>y<f7><b0>x");
  EXPECT_EQ(frame(writer, screen), "") << "nothing changed, nothing sent";
  // The first frame ended with an 'x' in grey on black, so those colours are still set and the new
  // cell needs just an address.
  screen.put(1, 2, 'z', grey_on_black);
  EXPECT_EQ(frame(writer, screen), "<1,2>z") << "only the cell, in the colours already set";
}

// The repeat is for runs of one ASCII character, short of the last column: a character
// outside ASCII, or a run too short to gain from it, is sent cell by cell.
TEST(FrameWriter, RepeatsOnlyLongRunsOfAnAsciiCharacter) {
  struct Case {
    const char* name;
    std::uint8_t ch;
    int run;
    bool repeated_in_utf8, repeated_narrow;
  };
  const Case cases[] = {
      {"spaces", ' ', 20, true, true},
      {"a short run", ' ', 5, false, false},
      {"the dark shade (three bytes in UTF-8, '#' where narrow)", cp437::dark_shade, 20, false,
       true},
      {"a line (the line-drawing set where narrow)", cp437::box_h, 20, false, false},
  };
  for (const Case& c : cases) {
    for (bool utf8 : {true, false}) {
      Screen screen(1, 40);
      // Alternating letters leave no run of their own, so a repeat in the output can come only
      // from the filled run at column 4.
      for (int col = 0; col < 40; ++col) screen.put(0, col, col % 2 ? 'a' : 'b', grey_on_black);
      screen.fill({0, 4, 1, c.run}, c.ch, grey_on_black);
      FrameWriter writer(readable_codes(), utf8);
      const std::string out = frame(writer, screen);
      const bool repeated = out.find("<rep" + std::to_string(c.run - 1) + ">") != std::string::npos;
      EXPECT_EQ(repeated, utf8 ? c.repeated_in_utf8 : c.repeated_narrow)
          << c.name << (utf8 ? " in UTF-8: " : " narrow: ") << out;
      // The first and last occurrence agree when there is one repeat, and also when there is none,
      // as both are then npos.
      EXPECT_EQ(out.find("<rep"), out.rfind("<rep")) << c.name << ": one repeat at most";
    }
  }
}

// A run that reaches the last column stops short of it.
TEST(FrameWriter, ARepeatStopsBeforeTheLastColumn) {
  // Twenty blanks: one sent, 18 repeated, and the last sent by itself, since the repeat may cover
  // 19 columns at most.
  Screen screen(1, 20);
  FrameWriter writer(readable_codes(), true);
  EXPECT_EQ(frame(writer, screen), "<0,0><0><f7><b0> <rep18> ");
}

TEST(FrameWriter, TheLastCellIsNeverWrittenWhereItWouldScroll) {
  Screen screen(2, 2);
  screen.fill({0, 0, 2, 2}, 'x', grey_on_black);
  TerminalCodes wraps_at_once = readable_codes();
  // Without the wrap glitch a character in the last column wraps at once, and in the bottom right
  // cell that would scroll the screen. The first writer has no way round this and leaves the
  // fourth 'x' out.
  wraps_at_once.wrap_glitch = false;
  FrameWriter plain(wraps_at_once, true);
  EXPECT_EQ(frame(plain, screen), "<0,0><0><f7><b0>xx<1,0>x");
  // With codes to switch the margins, the last cell can be sent between them, and the margins are
  // on again afterwards.
  wraps_at_once.margins_off = "<rmam>";
  wraps_at_once.margins_on = "<smam>";
  FrameWriter with_margins(wraps_at_once, true);
  EXPECT_EQ(frame(with_margins, screen), "<0,0><0><f7><b0>xx<1,0>x<rmam>x<smam>");
}

TEST(FrameWriter, BoldAndReverseAreTurnedOffByAResetAndTheColoursSetAgain) {
  Screen screen(1, 3);
  screen.put(0, 0, 'a', attr(black, yellow));
  screen.put(0, 1, 'b', attr(black, brown));
  screen.put(0, 2, 'c', attr(black, brown));
  // With eight colours yellow is brown made bold, <bold><f3>. Going on to brown means losing the
  // bold, which takes a reset that also drops the colours, so both are sent again; 'c' then needs
  // nothing.
  FrameWriter eight(readable_codes(8), true);
  EXPECT_EQ(frame(eight, screen), "<0,0><0><bold><f3><b0>a<0><f3><b0>bc");
  Screen mono(1, 2);
  // Without colours, black on light grey becomes reverse, and the reset alone brings back the
  // normal look.
  mono.put(0, 0, 'a', attr(light_grey, black));
  mono.put(0, 1, 'b', attr(black, light_grey));
  FrameWriter none(readable_codes(0), true);
  EXPECT_EQ(frame(none, mono), "<0,0><0><rev>a<0>b");
}

// The renditions of one change go in one sequence, the reset's own included; a string
// that is no plain rendition is sent as it is.
TEST(FrameWriter, TheColoursOfAChangeAreOneSequence) {
  TerminalCodes ansi = readable_codes();
  // The bright half has its own ranges: colour 15 gives 82 + 15 = 97 as a foreground, and colour 8
  // gives 92 + 8 = 100 as a background.
  for (int n = 0; n < 16; ++n) {
    ansi.fore[static_cast<std::size_t>(n)] =
        "\x1b[" + std::to_string(n < 8 ? 30 + n : 82 + n) + "m";
    ansi.back[static_cast<std::size_t>(n)] =
        "\x1b[" + std::to_string(n < 8 ? 40 + n : 92 + n) + "m";
  }
  // The reset has two parts: the character set choice must stay a sequence of its own, while the
  // empty rendition joins the colours as a leading 0.
  ansi.reset_attributes = "\x1b(B\x1b[m";
  ansi.bold = "\x1b[1m";
  Screen screen(1, 3);
  screen.put(0, 0, 'a', attr(blue, bright_white));
  screen.put(0, 1, 'b', attr(red, bright_white));
  screen.put(0, 2, 'c', attr(red, light_grey));
  FrameWriter sixteen(ansi, true);
  EXPECT_EQ(frame(sixteen, screen), "<0,0>\x1b(B\x1b[0;97;44ma\x1b[41mb\x1b[37mc");
  // Bright white is now bold plus 37. The change to red keeps the bold and sends 41 alone; light
  // grey has to drop it, so the reset and both colours come back.
  ansi.colours = 8;
  FrameWriter eight(ansi, true);
  EXPECT_EQ(frame(eight, screen), "<0,0>\x1b(B\x1b[0;1;37;44ma\x1b[41mb\x1b(B\x1b[0;37;41mc");
  // This reset cannot be merged and goes out unchanged, yet the renditions after it are still
  // joined.
  ansi.reset_attributes = "<0>";
  FrameWriter other_reset(ansi, true);
  EXPECT_EQ(frame(other_reset, screen), "<0,0><0>\x1b[1;37;44ma\x1b[41mb<0>\x1b[37;41mc");
}

// Only a terminal that wraps at the next character goes on at the next row unmoved, and
// never from the last row; the cursor shown there is moved to.
TEST(FrameWriter, ARowGoesOnAtTheNextOnlyWhereTheTerminalWrapsLate) {
  Screen screen(2, 2);
  screen.fill({0, 0, 2, 2}, 'x', grey_on_black);
  screen.set_cursor({1, 0});
  TerminalCodes late = readable_codes();
  FrameWriter wraps_late(late, true);
  EXPECT_EQ(frame(wraps_late, screen), "<0,0><0><f7><b0>xxxx<1,0><cnorm>");
  late.auto_margins = false;
  FrameWriter no_margins(late, true);
  EXPECT_EQ(frame(no_margins, screen), "<0,0><0><f7><b0>xx<1,0>xx<1,0><cnorm>");
}

TEST(FrameWriter, LineDrawingIsSwitchedAroundItsCharactersOnANarrowTerminal) {
  Screen screen(1, 3);
  // The set in use is unknown at first, so it is switched off even before the plain 'a'.
  screen.put(0, 0, 'a', grey_on_black);
  screen.put(0, 1, cp437::box_h, grey_on_black);
  screen.put(0, 2, cp437::box_v, grey_on_black);  // no such character here: ASCII
  FrameWriter writer(readable_codes(), false);
  EXPECT_EQ(frame(writer, screen), "<0,0><0><f7><b0></acs>a<acs>q</acs>|");
}

TEST(FrameWriter, TheCursorIsShownWhereTheScreenPutsItAndHiddenAgain) {
  Screen screen(1, 20);
  FrameWriter writer(readable_codes(), true);
  // Gets the full first frame out of the way, so that the later strings hold cursor changes and
  // single cells only.
  frame(writer, screen);
  screen.set_cursor({0, 5});
  EXPECT_EQ(frame(writer, screen), "<0,5><cnorm>");
  // The cursor stands at column 5, so column 9 is four to the right. After the write it goes back
  // to its place, with no second <cnorm> as it is already shown.
  screen.put(0, 9, 'x', grey_on_black);
  EXPECT_EQ(frame(writer, screen), "<+4>x<0,5>") << "a move right is shorter than an address";
  screen.hide_cursor();
  EXPECT_EQ(frame(writer, screen), "<civis>");
}

TEST(FrameWriter, AGridSmallerThanTheTerminalClearsItFirst) {
  Screen screen(1, 2);
  screen.fill({0, 0, 1, 2}, 'x', white_on_blue);
  FrameWriter writer(readable_codes(), true);
  std::string out;
  // Called directly because the terminal, 3 by 4, is larger than the grid. Grey on black is set
  // before the clear, as a terminal may fill cleared cells with the current background.
  writer.write(screen, {3, 4}, out);
  EXPECT_EQ(out, "<0><f7><b0><clear><0,0><f15><b4>xx");
}

}  // namespace
}  // namespace forms
