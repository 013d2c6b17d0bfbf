#include "viewer/virk3_form.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/forms/controls/text_box.h"
#include "platform/forms/screen/cp437_glyphs.h"
#include "platform/forms/screen/memory_terminal.h"
#include "platform/forms/windows/app.h"
#include "platform/forms/windows/form.h"

namespace viewer {
namespace {

using namespace forms;

// The viewer on the memory terminal: its first frame, then the events of the script.
class Virk3Test : public ::testing::Test {
 protected:
  // Runs the viewer with `tail`; `first_frame` looks at the screen when the form is up.
  int run(std::string tail, const std::function<void()>& first_frame) {
    terminal.push_action(first_frame);
    return app.run(make_virk3(app, std::move(tail)));
  }
  std::string text_at(int row, int col, int width) const {
    return terminal.row_text(row).substr(static_cast<std::size_t>(col),
                                         static_cast<std::size_t>(width));
  }

  MemoryTerminal terminal;
  std::ostringstream errors;
  App app{terminal, errors};
};

TEST_F(Virk3Test, FirstFrame) {
  const int status = run(" one two", [&] {
    // The desktop: the light shade block in light grey on red.
    EXPECT_EQ(terminal.cell(0, 0), (Cell{cp437::light_shade, attr(red, light_grey)}));
    EXPECT_EQ(terminal.cell(24, 79), (Cell{cp437::light_shade, attr(red, light_grey)}));
    // Rows 3 to 12, columns 10 to 70: the border black on cyan, the title bar bright
    // white on magenta with the caption centred, the control box and both buttons.
    EXPECT_EQ(terminal.cell(3, 10), (Cell{cp437::box_tl, attr(cyan, black)}));
    EXPECT_EQ(terminal.cell(8, 70), (Cell{cp437::box_v, attr(cyan, black)}));
    EXPECT_EQ(terminal.cell(12, 40), (Cell{cp437::box_h, attr(cyan, black)}));
    EXPECT_EQ(terminal.cell(12, 70), (Cell{cp437::box_br, attr(cyan, black)}));
    EXPECT_EQ(text_at(3, 38, 5), "Virk3");
    for (int col = 11; col < 70; ++col)
      EXPECT_EQ(terminal.attr(3, col), attr(magenta, bright_white)) << col;
    EXPECT_EQ(text_at(3, 11, 3), "[\xF0]");
    EXPECT_EQ(text_at(3, 64, 6), "[\x1F][\x1E]");
    EXPECT_EQ(terminal.attr(13, 12), attr(black, dark_grey));  // the active window's shadow
    // Text1: the notice over its two text rows, yellow on blue, the cursor at its start.
    EXPECT_EQ(text_at(5, 12, 57), "Program Virk3.exe is now running. Use Alt - to exit from ");
    EXPECT_EQ(text_at(6, 12, 57), "control box." + std::string(45, ' '));
    EXPECT_EQ(terminal.attr(5, 12), attr(blue, yellow));
    EXPECT_EQ(terminal.frame().cursor(), (Point{5, 12}));
    // Label1 on the form's cyan, Text2 with the command tail.
    EXPECT_EQ(text_at(8, 11, 21), "Command line string: ");
    EXPECT_EQ(terminal.attr(8, 11), attr(cyan, black));
    EXPECT_EQ(text_at(10, 12, 8), "ONE TWO ");
    EXPECT_EQ(terminal.attr(10, 12), attr(blue, yellow));
  });
  EXPECT_EQ(status, 0);
}

TEST_F(Virk3Test, TextBoxesTakeTypingAndTabMovesBetweenThem) {
  terminal.type("x\ty");
  run("  abc Def 12", [] {});
  // The script ran out: the form is still loaded, nothing was closed.
  ASSERT_EQ(app.desktop().forms().size(), 1u);
  const Form& virk3 = *app.desktop().forms().front();
  EXPECT_EQ(virk3.get<TextBox>("Text1").text(),
            "xProgram Virk3.exe is now running. Use Alt - to exit from control box.");
  EXPECT_EQ(virk3.get<TextBox>("Text2").text(), "yABC DEF 12");
  EXPECT_EQ(virk3.focus(), &virk3.get<TextBox>("Text2"));
}

TEST_F(Virk3Test, ClosedThroughTheControlMenuEndsWithStatusZero) {
  struct Case {
    const char* name;
    std::function<void(MemoryTerminal&)> close;
  } cases[] = {
      {"Alt+- and C",
       [](MemoryTerminal& t) {
         t.push(alt_key('-'));
         t.type("c");
       }},
      {"the mouse on the control box",
       [](MemoryTerminal& t) {
         t.click(3, 12);
         t.click(11, 13);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryTerminal t;
    std::ostringstream report;
    App a(t, report);
    t.push(key(Key::Escape));  // keys that close nothing come first
    t.push(alt_key('x'));
    c.close(t);
    t.type("never read");
    EXPECT_EQ(a.run(make_virk3(a, "")), 0);
    EXPECT_FALSE(t.script_done());
    EXPECT_FALSE(t.is_up());
    EXPECT_TRUE(report.str().empty());
  }
}

}  // namespace
}  // namespace viewer
