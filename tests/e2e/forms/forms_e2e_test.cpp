// The forms run time on a pseudo-terminal: frames, keys and mouse, the terminal put back
// on every way out, the shell step.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/dos/temp_drives.h"
#include "tests/e2e/harness/pty_session.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// xterm palette numbers of the PC colours.
constexpr int black = 0, red = 1, cyan = 6, grey = 7, dark_grey = 8, blue = 4, magenta = 5,
              yellow = 11, white = 15;

class FormsE2e : public ::testing::Test {
 protected:
  FormsE2e() {
    const fs::path sh = drive / "TESTSH.COM";
    std::ofstream(sh) << "#!/bin/sh\necho \"interpreter: [$*]\"\nread line\necho \"got $line\"\n";
    fs::permissions(sh, fs::perms::owner_all);
  }

  std::unique_ptr<e2e::PtySession> start(std::vector<std::string> args = {},
                                         const std::string& lang = "C.UTF-8",
                                         const std::string& term = "xterm-256color") {
    e2e::Options options;
    options.term = term;
    options.argv = {FORMS_PROBE};
    options.argv.insert(options.argv.end(), args.begin(), args.end());
    options.env = {"ZANTOR_DRIVES=C=" + drive.string(), "COMSPEC=C:\\TESTSH.COM", "LANG=" + lang,
                   "LC_ALL=" + lang};
    options.unset = {"ZANTOR_SESSION"};
    options.cwd = drive.string();
    auto session = std::make_unique<e2e::PtySession>(options);
    EXPECT_TRUE(session->wait_for_text("last: ready"));
    EXPECT_TRUE(session->wait_quiet());
    return session;
  }

  // After the last frame the terminal got back its normal screen, mouse, paste and cursor.
  static void expect_restored(const std::string& output) {
    const auto last_frame = output.rfind("\x1b[?1049h");
    ASSERT_NE(last_frame, std::string::npos);
    for (std::string_view restore :
         {"\x1b[?1049l", "\x1b[?1000l", "\x1b[?1002l", "\x1b[?1006l", "\x1b[?2004l", "\x1b[?25h"}) {
      const auto at = output.rfind(restore);
      EXPECT_TRUE(at != std::string::npos && at > last_frame)
          << ::testing::PrintToString(std::string(restore));
    }
  }

  const dos::test::TempDrives drives{"forms-e2e"};
  const fs::path drive = drives.c();
};

TEST_F(FormsE2e, FirstFrameCellsAndColours) {
  auto s = start({"scheme"});
  const struct {
    int row, col;
    const char* ch;
    int fg, bg;
  } cells[] = {
      {0, 0, "\u2593", grey, red},  // the desktop: 178 in light grey on red
      {24, 79, "\u2593", grey, red},
      {3, 10, "\u250c", black, cyan},  // the active border: black on cyan
      {5, 10, "\u2502", black, cyan},
      {3, 12, "\u2261", white, magenta},    // the title bar: bright white on magenta
      {4, 71, "\u2593", dark_grey, black},  // the shadow
      {4, 11, "l", yellow, blue},           // the control in its own colours
      {6, 40, " ", black, cyan},            // the form's inside
      {6, 11, "S", blue, dark_grey},        // back colour 8: dark grey, not blinking
  };
  for (const auto& c : cells) {
    const e2e::Cell cell = s->cell(c.row, c.col);
    EXPECT_EQ(cell.ch, c.ch) << c.row << "," << c.col;
    EXPECT_EQ(cell.fg, c.fg) << c.row << "," << c.col;
    EXPECT_EQ(cell.bg, c.bg) << c.row << "," << c.col;
  }
  EXPECT_NE(s->row_text(3).find("Probe"), std::string::npos);
  s->send("q");
  EXPECT_EQ(s->wait_exit(), 0);
}

// "screen": no UTF-8 here, eight colours, and no REP (which libvterm mishandles at the
// right margin).
TEST_F(FormsE2e, WithoutUtf8AndWithEightColours) {
  auto s = start({"scheme"}, "C", "screen");
  EXPECT_EQ(s->cell(0, 0).ch, "\u2592");  // the shade blocks: the line-drawing set's checker board
  EXPECT_EQ(s->cell(5, 10).ch, "\u2502");
  EXPECT_EQ(s->cell(3, 12).ch, "=");  // no form in the set: the nearest ASCII
  // Bright fore colours are bold: the caption's bright white, the control's yellow.
  const e2e::Cell caption = s->cell(3, 12);
  EXPECT_EQ(caption.fg, grey);
  EXPECT_TRUE(caption.bold);
  EXPECT_EQ(caption.bg, magenta);
  const e2e::Cell text = s->cell(4, 11);
  EXPECT_EQ(text.fg, 3);
  EXPECT_TRUE(text.bold);
  EXPECT_FALSE(s->cell(5, 10).bold);
  // A bright back colour becomes its dark half, but dark grey becomes light grey, so that
  // blue on it stays readable.
  EXPECT_EQ(s->cell(6, 11).bg, grey);
  EXPECT_EQ(s->cell(6, 11).fg, blue);
}

TEST_F(FormsE2e, KeysMouseAndPasteArriveDecoded) {
  auto s = start();
  const struct {
    std::string bytes;
    std::string shown;
  } inputs[] = {
      {"\x1b[A", "last: Up"},
      {"\x1bOB", "last: Down"},
      {"\x1bx", "last: Alt+x"},
      {"\xf8", "last: Alt+x"},  // the meta bit: 0x78 | 0x80 is no UTF-8
      {"\x1b[15;5~", "last: Ctrl+F5"},
      {"\x1b[Z", "last: ready"},  // Shift+Tab is the form's: the focus stays (one tab stop)
      {"\xc3\xa9", "last: \xc3\xa9"},
      {"\x1b[200~pasted\x1b[201~", "last: paste: pasted"},
      {"\x1b", "last: Escape"},
  };
  for (const auto& input : inputs) {
    if (input.shown == "last: ready") {
      s->send(input.bytes);
      continue;
    }
    s->send(input.bytes);
    EXPECT_TRUE(s->wait_for_text(input.shown, 3s)) << ::testing::PrintToString(input.bytes) << "\n"
                                                   << s->screen_text();
  }
  s->press(4, 13);
  EXPECT_TRUE(s->wait_for_text("last: Press 0,2", 3s)) << s->screen_text();
  s->release(4, 15);
  EXPECT_TRUE(s->wait_for_text("last: Release 0,4", 3s)) << s->screen_text();
}

TEST_F(FormsE2e, ResizeRepaintsEverything) {
  auto s = start();
  s->resize(30, 100);
  EXPECT_TRUE(s->wait_quiet());
  EXPECT_EQ(s->cell(29, 99).ch, "\u2591");
  EXPECT_EQ(s->cell(29, 99).bg, black);
}

TEST_F(FormsE2e, NormalEndAndUnloadEndWithStatusZeroAndTheTerminalBack) {
  for (const char* key : {"q", "u"}) {
    SCOPED_TRACE(key);
    auto s = start();
    s->send(key);
    const auto status = s->wait_exit();
    ASSERT_TRUE(status);
    EXPECT_TRUE(WIFEXITED(*status));
    EXPECT_EQ(WEXITSTATUS(*status), 0);
    expect_restored(s->output());
  }
}

TEST_F(FormsE2e, RunTimeErrorIsReportedOnItsOwnLineWithStatusOne) {
  auto s = start();
  s->send("e");
  const auto status = s->wait_exit();
  ASSERT_TRUE(status);
  EXPECT_TRUE(WIFEXITED(*status));
  EXPECT_EQ(WEXITSTATUS(*status), 1);
  expect_restored(s->output());
  const std::string& out = s->output();
  EXPECT_GT(out.rfind("File not found"), out.rfind("\x1b[?1049l"));
  EXPECT_TRUE(s->wait_for_text("File not found"));
  EXPECT_EQ(s->row_text(0).substr(0, 14), "File not found");
}

TEST_F(FormsE2e, SignalsPutTheTerminalBackAndEndTheProgramByThatSignal) {
  for (int signal : {SIGTERM, SIGHUP, SIGINT, SIGSEGV}) {
    SCOPED_TRACE(signal);
    auto s = start();
    s->kill(signal);
    const auto status = s->wait_exit();
    ASSERT_TRUE(status);
    ASSERT_TRUE(WIFSIGNALED(*status));
    EXPECT_EQ(WTERMSIG(*status), signal);
    expect_restored(s->output());
  }
}

TEST_F(FormsE2e, ShellStepRunsTheInterpreterOnTheNormalScreenAndComesBack) {
  auto s = start({"scheme"});
  s->send("s");
  ASSERT_TRUE(s->wait_for_text("interpreter: []")) << s->screen_text();
  // The forms screen is down: mouse and paste off, the normal screen back.
  expect_restored(s->output());
  // Meanwhile SIGINT does not end the waiting program.
  s->kill(SIGINT);
  s->send("exit\r");  // echoed: the terminal is in its normal mode
  ASSERT_TRUE(s->wait_for_text("Probe")) << s->screen_text();
  EXPECT_TRUE(s->wait_quiet());
  EXPECT_EQ(s->cell(0, 0).ch, "\u2593");
  EXPECT_EQ(s->cell(3, 12).bg, magenta);
  EXPECT_FALSE(s->wait_exit(200ms));
  s->send("\x1b[A");
  EXPECT_TRUE(s->wait_for_text("last: Up", 3s));  // keys work again
  s->send("q");
  EXPECT_EQ(s->wait_exit(), 0);
}

}  // namespace
