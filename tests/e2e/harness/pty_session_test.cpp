// The harness itself, on ordinary programs: what a test reads must be what was drawn.
#include "tests/e2e/harness/pty_session.h"

#include <sys/wait.h>

#include <gtest/gtest.h>

namespace {

e2e::PtySession shell(const std::string& script, int rows = 25, int cols = 80) {
  e2e::Options o;
  o.argv = {"/bin/sh", "-c", script};
  o.rows = rows;
  o.cols = cols;
  return e2e::PtySession(std::move(o));
}

TEST(PtySession, ReadsTextColoursAndPlaces) {
  auto s = shell("printf '\\033[2J\\033[3;5H\\033[44;93mAB\\033[0m'; sleep 5");
  ASSERT_TRUE(s.wait_for_text("AB"));
  EXPECT_EQ(s.row_text(2).substr(4, 2), "AB");
  auto c = s.cell(2, 4);
  EXPECT_EQ(c.fg, 11);  // bright yellow through SGR 93
  EXPECT_EQ(c.bg, 4);
  EXPECT_EQ(s.cell(0, 0).fg, -1);
}

TEST(PtySession, PassesKeysAndReportsExitStatus) {
  auto s = shell("read line; printf 'got:%s' \"$line\"; exit 3");
  s.send("hello\r");
  ASSERT_TRUE(s.wait_for_text("got:hello"));
  auto st = s.wait_exit();
  ASSERT_TRUE(st.has_value());
  ASSERT_TRUE(WIFEXITED(*st));
  EXPECT_EQ(WEXITSTATUS(*st), 3);
}

TEST(PtySession, ResizeReachesTheProgram) {
  auto s = shell("trap 'stty size; exit 0' WINCH; while :; do sleep 0.05; done", 25, 80);
  s.wait_quiet(std::chrono::milliseconds(200));
  s.resize(30, 100);
  EXPECT_TRUE(s.wait_for_text("30 100"));
}

TEST(PtySession, UnicodeCells) {
  auto s = shell("printf '\\342\\226\\223x'; sleep 5");
  ASSERT_TRUE(s.wait_for_text("x"));
  EXPECT_EQ(s.cell(0, 0).ch, "\xE2\x96\x93");  // U+2593 dark shade
}

}  // namespace

namespace {

// A repeat that ends at the right margin must not scroll the screen.
TEST(PtySession, RepeatUpToTheRightMarginKeepsTheScreen) {
  auto s = shell("printf '\\033[2J\\033[1;1Htop\\033[25;1H\\342\\226\\223\\033[78bZ'; sleep 5");
  ASSERT_TRUE(s.wait_for_text("Z"));
  EXPECT_EQ(s.row_text(0).substr(0, 3), "top");
  EXPECT_EQ(s.cell(24, 0).ch, "\xE2\x96\x93");
  EXPECT_EQ(s.cell(24, 78).ch, "\xE2\x96\x93");
  EXPECT_EQ(s.cell(24, 79).ch, "Z");
  EXPECT_NE(s.output().find("\x1b[78b"), std::string::npos);
}

}  // namespace
