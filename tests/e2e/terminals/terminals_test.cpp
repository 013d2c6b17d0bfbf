// The menu in each kind of terminal: xterm with 256 colours, tmux (a real one, and its
// terminal type on its own), screen, the Linux console without UTF-8, and an eight-colour
// xterm. In each the first frame must be readable, in the nearest characters and colours
// the terminal has, and the keys as that terminal sends them must work, in the menu and in
// the viewer's control menu.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tests/e2e/harness/installed_drive.h"
#include "tests/e2e/harness/pty_session.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

struct TerminalKind {
  const char* name;
  const char* term;  // the menu's TERM
  const char* locale;
  bool utf8;
  int colours;   // 8 or 16 (and more)
  bool in_tmux;  // run inside a real tmux, whose own terminal is an xterm
  bool mouse;    // a terminal that reports the mouse the xterm way
};

void PrintTo(const TerminalKind& kind, std::ostream* os) { *os << kind.name; }

constexpr TerminalKind kinds[] = {
    {"xterm_256color", "xterm-256color", "C.UTF-8", true, 16, false, true},
    {"tmux", "tmux-256color", "C.UTF-8", true, 16, true, true},
    {"tmux_256color", "tmux-256color", "C.UTF-8", true, 16, false, false},
    {"screen", "screen", "C.UTF-8", true, 8, false, false},
    {"linux_console", "linux", "C", false, 8, false, false},
    {"xterm_8_colours", "xterm", "C.UTF-8", true, 8, false, true},
};

// The terminal's palette number of a PC colour: the terminal numbers red 1 and blue 4.
constexpr std::array<int, 8> terminal_colour = {0, 4, 2, 6, 1, 5, 3, 7};

struct Expected {
  int fg, bg;
  bool bold;
};

// What a terminal of `colours` shows for a PC fore and back colour: with fewer than 16 a
// bright fore colour is bold and a bright back colour its dark half, but dark grey, which
// is light grey; a fore colour that is then the back colour is light grey (black on light
// grey), not bold.
Expected shown(int fore, int back, int colours) {
  if (colours >= 16)
    return {terminal_colour[fore & 7] + (fore & 8), terminal_colour[back & 7] + (back & 8), false};
  int dark_fore = fore & 7;
  const int dark_back = back == 8 ? 7 : back & 7;
  bool bold = (fore & 8) != 0;
  if (dark_fore == dark_back) {
    dark_fore = dark_back == 7 ? 0 : 7;
    bold = false;
  }
  return {terminal_colour[dark_fore], terminal_colour[dark_back], bold};
}

// The cells of a screen whose glyph could not be told from its back: the same colour on
// itself, or blue on black; one line each, empty when there are none.
std::string unreadable_cells(const e2e::PtySession& s) {
  constexpr int blue = 4, black = 0;
  std::string found;
  for (int row = 0; row < s.rows(); ++row) {
    for (int col = 0; col < s.cols(); ++col) {
      const e2e::Cell cell = s.cell(row, col);
      if (cell.ch == " ") continue;
      if (cell.fg == cell.bg || (cell.fg == blue && cell.bg == black))
        found += std::to_string(row) + "," + std::to_string(col) + " " + cell.ch + " " +
                 std::to_string(cell.fg) + " on " + std::to_string(cell.bg) + "\n";
    }
  }
  return found;
}

// A terminal capability of a terminal type, as `tput` prints it: the bytes the key sends.
std::string capability(const std::string& term, const std::string& name) {
  std::string command = "tput -T " + term + " " + name;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return {};
  std::string out;
  char buf[64];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;) out.append(buf, n);
  ::pclose(pipe);
  return out;
}

bool have_tmux() { return std::system("command -v tmux >/dev/null 2>&1") == 0; }

class Terminals : public ::testing::TestWithParam<TerminalKind> {
 protected:
  ~Terminals() override {
    if (GetParam().in_tmux)
      std::system(
          ("TMUX_TMPDIR=" + root.string() + " tmux -L e2e kill-server 2>/dev/null").c_str());
  }

  std::unique_ptr<e2e::PtySession> start_menu() {
    return start({e2e::bin("korvelin")}, "Run selected exe prog");
  }

  // A program in the terminal of the test's kind, once it shows `ready` and has drawn.
  std::unique_ptr<e2e::PtySession> start(std::vector<std::string> program,
                                         const std::string& ready) {
    const TerminalKind& kind = GetParam();
    e2e::Options options = installed.options(
        {}, {"LANG=" + std::string(kind.locale), "LC_ALL=" + std::string(kind.locale)});
    options.unset.push_back("TMUX");
    if (kind.in_tmux) {
      const fs::path conf = root / "tmux.conf";
      std::ofstream(conf) << "set -g default-terminal " << kind.term << "\n"
                          << "set -g status off\nset -g mouse on\nset -s escape-time 0\n";
      options.env.push_back("TMUX_TMPDIR=" + root.string());
      options.argv = {"/usr/bin/env", "tmux", "-u", "-L", "e2e", "-f", conf.string(),
                      "new-session",  "-x",   "80", "-y", "25",  "-c", drive.string()};
      options.argv.insert(options.argv.end(), program.begin(), program.end());
      options.term = "xterm-256color";
    } else {
      options.argv = std::move(program);
      options.term = kind.term;
    }
    auto session = std::make_unique<e2e::PtySession>(options);
    EXPECT_TRUE(session->wait_for_text(ready)) << session->screen_text();
    EXPECT_TRUE(session->wait_quiet(300ms));
    return session;
  }

  // The bytes a key sends in the terminal the user types into (tmux's is an xterm).
  std::string key(const char* name) const {
    const TerminalKind& kind = GetParam();
    return capability(kind.in_tmux ? "xterm-256color" : kind.term, name);
  }

  const e2e::InstalledDrive installed{"terminals-e2e"};
  const fs::path root = installed.root();
  const fs::path drive = installed.c();
};

TEST_P(Terminals, FirstFrameIsReadableInTheNearestCharactersAndColours) {
  const TerminalKind& kind = GetParam();
  if (kind.in_tmux && !have_tmux()) GTEST_SKIP() << "tmux is not installed";
  auto menu = start_menu();
  const struct {
    int row, col;
    const char* unicode;  // on a UTF-8 terminal
    const char* narrow;   // through the line-drawing set, or the nearest ASCII
    int fore, back;       // PC colours
  } cells[] = {
      {0, 0, "\u2593", "\u2592", 7, 4},   // the desktop: dark shade, light grey on red
      {3, 14, "Z", "Z", 14, 5},           // the title label: yellow on magenta
      {4, 9, "\u250c", "\u250c", 0, 1},   // the run choices' frame
      {5, 11, "\u2022", "\u00b7", 1, 8},  // the selected run choice: blue on dark grey
      {4, 40, "C", "C", 1, 14},           // the drive list, which has the focus
      {4, 67, "\u2193", ".", 1, 14},      // its drop-down arrow
      {17, 16, "E", "E", 15, 3},          // a button's caption: bright white on cyan
      {4, 72, "\u2593", "\u2592", 8, 0},  // the window's shadow
  };
  for (const auto& c : cells) {
    SCOPED_TRACE(::testing::Message() << c.row << "," << c.col);
    const e2e::Cell cell = menu->cell(c.row, c.col);
    EXPECT_EQ(cell.ch, kind.utf8 ? c.unicode : c.narrow);
    const Expected want = shown(c.fore, c.back, kind.colours);
    EXPECT_EQ(cell.fg, want.fg);
    EXPECT_EQ(cell.bg, want.bg);
    EXPECT_EQ(cell.bold, want.bold);
  }
  EXPECT_NE(menu->row_text(3).find("ZANTOR Menu Control Panel  -  Select File to Run"),
            std::string::npos);
  EXPECT_NE(menu->row_text(17).find("Exit Menu Program to Sytsem"), std::string::npos);
}

TEST_P(Terminals, KeysAsTheTerminalSendsThemWork) {
  const TerminalKind& kind = GetParam();
  if (kind.in_tmux && !have_tmux()) GTEST_SKIP() << "tmux is not installed";
  auto menu = start_menu();

  // F4 opens the drive list, Enter closes it on the same drive.
  menu->send(key("kf4"));
  ASSERT_TRUE(menu->wait_for_text("Z: [/]", 5s)) << menu->screen_text();
  menu->send("\r");
  ASSERT_TRUE(menu->wait_quiet());
  EXPECT_EQ(menu->screen_text().find("Z: [/]"), std::string::npos) << menu->screen_text();

  // Tab to the directory list, Down past DOS to MENU, Enter opens it: its programs are listed.
  menu->send("\t");
  menu->send(key("kcud1"));
  menu->send(key("kcud1"));
  menu->send("\r");
  ASSERT_TRUE(menu->wait_for_text("KORVELIN.EXE", 5s)) << menu->screen_text();

  // Five more tabs to the parameters box; typing, Home, typing.
  menu->send("\t\t\t\t\t");
  menu->send("abc");
  menu->send(key("khome"));
  menu->send("X");
  ASSERT_TRUE(menu->wait_for_text("Xabc", 5s)) << menu->screen_text();
  EXPECT_NE(menu->row_text(21).find("Xabc"), std::string::npos);

  if (kind.mouse) {
    // A click on "Run VIRK 3 as child" selects it.
    menu->click(9, 16);
    ASSERT_TRUE(menu->wait_quiet());
    EXPECT_EQ(menu->cell(9, 11).ch, "\u2022") << menu->screen_text();
    EXPECT_EQ(menu->cell(5, 11).ch, " ");
  }

  menu->kill(SIGTERM);
  if (!kind.in_tmux) {
    const auto status = menu->wait_exit();
    ASSERT_TRUE(status);
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGTERM);
  }
}

// Alt+- (Esc and the key, as every terminal sends it) opens the viewer's control menu;
// its letter C closes the window, and the program ends.
TEST_P(Terminals, ViewerClosesThroughItsControlMenu) {
  const TerminalKind& kind = GetParam();
  if (kind.in_tmux && !have_tmux()) GTEST_SKIP() << "tmux is not installed";
  auto viewer = start({e2e::bin("virk3"), "one", "two"}, "ONE TWO");
  viewer->send("\x1b-");
  ASSERT_TRUE(viewer->wait_for_text("Maximize", 5s)) << viewer->screen_text();
  viewer->send("c");
  const auto status = viewer->wait_exit();
  ASSERT_TRUE(status) << viewer->screen_text();
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << *status;
}

// Every pair of colours the menu and the viewer draw, in each of their screens (the first
// frame, the drive list open, a message box, the viewer and its control menu), keeps its
// glyphs apart from their back, in every kind of terminal.
TEST_P(Terminals, EveryPairDrawnKeepsItsGlyphsReadable) {
  const TerminalKind& kind = GetParam();
  if (kind.in_tmux && !have_tmux()) GTEST_SKIP() << "tmux is not installed";
  auto menu = start_menu();
  EXPECT_EQ(unreadable_cells(*menu), "") << "the first frame";
  menu->send(key("kf4"));
  ASSERT_TRUE(menu->wait_for_text("Z: [/]", 5s)) << menu->screen_text();
  EXPECT_EQ(unreadable_cells(*menu), "") << "the drive list open";
  menu->send("\r");
  menu->send(key("kf1"));
  ASSERT_TRUE(menu->wait_for_text("< OK >", 5s)) << menu->screen_text();
  ASSERT_TRUE(menu->wait_quiet());
  EXPECT_EQ(unreadable_cells(*menu), "") << "the key help";
  menu->kill(SIGTERM);

  auto viewer = start({e2e::bin("virk3"), "one"}, "ONE");
  EXPECT_EQ(unreadable_cells(*viewer), "") << "the viewer";
  viewer->send("\x1b-");
  ASSERT_TRUE(viewer->wait_for_text("Maximize", 5s)) << viewer->screen_text();
  EXPECT_EQ(unreadable_cells(*viewer), "") << "the control menu";
  viewer->send("c");
  EXPECT_TRUE(viewer->wait_exit());
}

INSTANTIATE_TEST_SUITE_P(Kinds, Terminals, ::testing::ValuesIn(kinds),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
