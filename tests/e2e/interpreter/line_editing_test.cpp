// The input line of the real interpreter: edited, recalled and completed on a
// pseudo-terminal; its length limit in piped input.
#include <gtest/gtest.h>

#include <signal.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/e2e/interpreter/interpreter_fixture.h"

namespace {

namespace fs = std::filesystem;
using namespace e2e::interpreter;

constexpr const char* left = "\x1b[D";
constexpr const char* home = "\x1b[H";
constexpr const char* end = "\x1b[F";
constexpr const char* up = "\x1b[A";
constexpr const char* down = "\x1b[B";
constexpr const char* insert = "\x1b[2~";
constexpr const char* del = "\x1b[3~";
constexpr const char* ctrl_left = "\x1b[1;5D";
constexpr const char* ctrl_right = "\x1b[1;5C";
constexpr const char* f3 = "\x1bOR";
constexpr const char* backspace = "\x7f";
constexpr const char* f1 = "\x1bOP";
constexpr const char* f2 = "\x1bOQ";
constexpr const char* f4 = "\x1bOS";
constexpr const char* f7 = "\x1b[18~";
constexpr const char* alt_f7 = "\x1b[18;3~";
constexpr const char* f8 = "\x1b[19~";
constexpr const char* f9 = "\x1b[20~";

std::string joined(const std::vector<std::string>& keys) {
  std::string out;
  for (const auto& key : keys) out += key;
  return out;
}

// Runs a line typed with `keys` and waits for its output: the row `shown`.
void enter(e2e::PtySession& pty, const std::string& keys, const std::string& shown) {
  pty.send(keys + "\r");
  ASSERT_TRUE(pty.wait_for_text(shown)) << keys << '\n' << pty.screen_text();
  ASSERT_TRUE(pty.wait_quiet());
  EXPECT_TRUE(has_row(pty, shown)) << keys << '\n' << pty.screen_text();
}

TEST_F(Interpreter, TheLineIsEditedAndRecalledByItsKeys) {
  auto pty = start_on_terminal();
  ASSERT_TRUE(pty.wait_for_text("C:\\>"));
  const struct {
    std::string keys;
    std::string shown;  // the line echo writes
  } cases[] = {
      {joined({"echo bc", home, ctrl_right, "a"}), "abc"},
      {joined({"echo xyz", left, left, left, insert, "de"}), "dez"},  // overtype
      {joined({"echo fqgh", left, left, left, del}), "fgh"},
      {joined({"echo ijkk", backspace, home, end, "l"}), "ijkl"},
      {joined({"echo one two", ctrl_left, ctrl_left, "p"}), "pone two"},
      {joined({up, up, up, up, down, backspace, "Q"}), "fgQ"},  // the third line back
      {joined({"echo X", f3}), "XgQ"},  // F3: the last line from the cursor's column on
  };
  for (const auto& c : cases) enter(pty, c.keys, c.shown);
  pty.send("echo gone");
  ASSERT_TRUE(pty.wait_quiet());
  pty.send("\x1b");  // Esc, on its own as a key is
  ASSERT_TRUE(pty.wait_quiet());
  enter(pty, "echo mno", "mno");
  pty.send("exit\r");
  ASSERT_TRUE(pty.wait_exit());
}

TEST_F(Interpreter, TheTemplateAndHistoryKeysWorkAtThePrompt) {
  auto pty = start_on_terminal();
  ASSERT_TRUE(pty.wait_for_text("C:\\>"));
  const struct {
    std::string keys;
    std::string shown;
  } cases[] = {
      {"echo abc.def", "abc.def"},
      {joined({f2, ".X"}), "abcX"},              // F2: the template up to "."
      {joined({f1, f1, f1, f1, f1, "Y"}), "Y"},  // F1: one character each
      {joined({"echo a", f8, f4, "X"}), "aX"},   // F8 finds "echo abcX"; F4 to "X"
  };
  for (const auto& c : cases) enter(pty, c.keys, c.shown);
  pty.send(f7);
  ASSERT_TRUE(pty.wait_for_text("4: echo aX")) << pty.screen_text();
  EXPECT_TRUE(has_row(pty, "1: echo abc.def")) << pty.screen_text();
  enter(pty, joined({f9, "2\r", backspace, "Z"}), "abcZ");  // F9: the second line
  // Alt+F7 leaves nothing for Up to bring back.
  enter(pty, joined({alt_f7, up, "echo Q"}), "Q");
  pty.send("exit\r");
  ASSERT_TRUE(pty.wait_exit());
}

// Another interpreter of the session (Shell to Dos again, COMMAND in COMMAND) has the
// macros and the history of the one before, and its own are there after it ends.
TEST_F(Interpreter, DoskeysMacrosAndHistoryLastTheSession) {
  auto pty = start_on_terminal();
  ASSERT_TRUE(pty.wait_for_text("C:\\>"));
  pty.send("doskey hi=echo from $1\r");
  ASSERT_TRUE(pty.wait_quiet());
  pty.send("c:\\command.com\r");
  ASSERT_TRUE(pty.wait_quiet());
  enter(pty, "hi inner", "from inner");
  enter(pty, "doskey bye=echo gone $T echo $*", "");
  pty.send("exit\r");
  ASSERT_TRUE(pty.wait_quiet());
  enter(pty, "bye now", "now");
  EXPECT_TRUE(has_row(pty, "gone")) << pty.screen_text();
  pty.send("cls\rdoskey /history\r");
  ASSERT_TRUE(pty.wait_quiet());
  EXPECT_TRUE(has_row(pty, "hi inner")) << pty.screen_text();
  EXPECT_TRUE(has_row(pty, "bye now")) << pty.screen_text();
  pty.send("exit\r");
  ASSERT_TRUE(pty.wait_exit());
}

TEST_F(Interpreter, CtrlCEndingOneOfAMacrosCommandsEndsTheMacro) {
  const auto ran = run_lines(
      "doskey m=echo before$tsh -c \"kill -INT $$$$\"$techo after\n"
      "m\n"
      "echo next\n");
  EXPECT_NE(ran.out.find("C:\\>m\nbefore\n\n\nC:\\>echo next\nnext\n"), std::string::npos)
      << ran.out;
  EXPECT_EQ(ran.status, 0);
}

TEST_F(Interpreter, APromptOfTwoRowsWithEscapesStaysAsItIsWhileTheLineIsEdited) {
  auto pty = start_on_terminal();
  ASSERT_TRUE(pty.wait_for_text("C:\\>"));
  pty.send("prompt $E[1m$P$_$G$E[0m\rcls\r");
  ASSERT_TRUE(pty.wait_quiet());
  pty.send(joined({"echo abc", left, left, "X", home, "\x1b[C"}));
  ASSERT_TRUE(pty.wait_quiet());
  EXPECT_EQ(rows(pty)[0], "C:\\") << pty.screen_text();
  EXPECT_EQ(rows(pty)[1], ">echo aXbc") << pty.screen_text();
  EXPECT_EQ(rows(pty)[2], "") << pty.screen_text();
  enter(pty, "", "aXbc");
  pty.send("exit\r");
  ASSERT_TRUE(pty.wait_exit());
}

// The terminal is asked where the prompt ended only when the prompt's text does not tell;
// one that does not answer is asked once in the session, and keys typed meanwhile count.
TEST_F(Interpreter, TheCursorIsAskedForOnlyWhereThePromptNeedsIt) {
  constexpr std::string_view query = "\x1b[6n";
  const auto queries = [&](const e2e::PtySession& pty) {
    long count = 0;
    for (auto at = pty.output().find(query); at != std::string::npos;
         at = pty.output().find(query, at + 1))
      ++count;
    return count;
  };
  {
    auto pty = start_on_terminal();
    ASSERT_TRUE(pty.wait_for_text("C:\\>"));
    enter(pty, "echo plain", "plain");
    EXPECT_EQ(queries(pty), 0);
    pty.send("prompt $E[1m$P$G$E[0m\r");
    enter(pty, "echo bold", "bold");
    EXPECT_GE(queries(pty), 1);
    pty.send("exit\r");
    ASSERT_TRUE(pty.wait_exit());
  }
  auto env = environment();
  env.push_back("PROMPT=$E[1m$P$G$E[0m");
  e2e::PtySession silent({.argv = {e2e::bin("command")},
                          .env = env,
                          .unset = {"ZANTOR_SESSION"},
                          .cwd = c_.string(),
                          .answers = false});
  ASSERT_TRUE(silent.wait_for_text("C:\\>"));
  silent.send("echo typed while it waits\r");
  ASSERT_TRUE(silent.wait_for_text("\ntyped while it waits"));
  enter(silent, "echo again", "again");
  // The next interpreter of the session does not ask either.
  silent.send("c:\\command.com\r");
  enter(silent, "echo inner", "inner");
  silent.send("exit\r");
  enter(silent, "echo outer", "outer");
  EXPECT_EQ(queries(silent), 1) << silent.screen_text();
  silent.send("exit\r");
  ASSERT_TRUE(silent.wait_exit());
}

TEST_F(Interpreter, TabCompletesDosNamesOnTheDrive) {
  std::ofstream(c_ / "readme.txt") << "read me\n";
  std::ofstream(c_ / "report1.txt") << "1\n";
  std::ofstream(c_ / "report2.txt") << "2\n";
  std::ofstream(c_ / "caf\xc3\xa9 au lait.txt") << "hot\n";
  fs::create_directory(c_ / "tools");
  std::ofstream(c_ / "tools" / "hammer.txt") << "bang\n";
  auto pty = start_on_terminal();
  ASSERT_TRUE(pty.wait_for_text("C:\\>"));

  pty.send("type rea\t");
  ASSERT_TRUE(pty.wait_for_text("C:\\>type README.TXT"));
  enter(pty, "", "read me");
  pty.send("type to\tha\t");
  ASSERT_TRUE(pty.wait_for_text("C:\\>type TOOLS\\HAMMER.TXT"));
  enter(pty, "", "bang");
  pty.send("type caf\t");  // code page 437, and a blank: in quotes
  ASSERT_TRUE(pty.wait_for_text("C:\\>type \"CAF\xc3\xa9 AU LAIT.TXT\""));
  enter(pty, "", "hot");

  pty.send("cls\rtype rep\t");
  ASSERT_TRUE(pty.wait_for_text("C:\\>type REPORT"));
  pty.send("\t");  // nothing more is shared: the names are listed, the line again below
  ASSERT_TRUE(pty.wait_for_text("REPORT1.TXT  REPORT2.TXT"));
  ASSERT_TRUE(pty.wait_quiet());
  EXPECT_EQ(rows(pty)[2], "C:\\>type REPORT") << pty.screen_text();
  enter(pty, "2.txt", "2");
  pty.send("exit\r");
  ASSERT_TRUE(pty.wait_exit());
}

// More names than the screen holds are listed only when the user says so.
TEST_F(Interpreter, TabAsksBeforeListingMoreNamesThanAScreenHolds) {
  for (int i = 0; i < 40; ++i) std::ofstream(c_ / ("many" + std::to_string(100 + i) + ".txt"));
  auto pty = start_on_terminal(10, 40);
  ASSERT_TRUE(pty.wait_for_text("C:\\>"));
  pty.send("type man\t");
  ASSERT_TRUE(pty.wait_for_text("C:\\>type MANY1"));
  pty.send("\t");
  ASSERT_TRUE(pty.wait_for_text("Display all 40 possibilities? (Y/N)")) << pty.screen_text();
  pty.send("n");
  ASSERT_TRUE(pty.wait_for_text("(Y/N)N") && pty.wait_quiet()) << pty.screen_text();
  EXPECT_EQ(pty.screen_text().find("MANY100.TXT"), std::string::npos) << pty.screen_text();
  pty.send("\ty");
  ASSERT_TRUE(pty.wait_for_text("MANY139.TXT")) << pty.screen_text();
  ASSERT_TRUE(pty.wait_quiet());
  pty.send("\x03");
  ASSERT_TRUE(pty.wait_quiet());
  pty.send("exit\r");
  ASSERT_TRUE(pty.wait_exit()) << pty.screen_text();
}

TEST_F(Interpreter, AResizeWhileEditingDrawsTheLineAgain) {
  auto pty = start_on_terminal(10, 40);
  ASSERT_TRUE(pty.wait_for_text("C:\\>"));
  const std::string word(50, 'w');
  pty.send("echo " + word);
  ASSERT_TRUE(pty.wait_quiet());
  ASSERT_EQ(rows(pty)[1], std::string(19, 'w')) << pty.screen_text();  // wrapped at 40
  pty.resize(10, 60);
  ASSERT_TRUE(pty.wait_quiet());
  EXPECT_EQ(rows(pty)[0], "C:\\>echo " + word) << pty.screen_text();
  EXPECT_EQ(rows(pty)[1], "") << pty.screen_text();
  enter(pty, "", word);
  pty.send("exit\r");
  ASSERT_TRUE(pty.wait_exit());
}

TEST_F(Interpreter, CtrlZAtThePromptOfATerminalsFirstProgramIsHarmless) {
  auto pty = start_on_terminal();
  ASSERT_TRUE(pty.wait_for_text("C:\\>"));
  pty.send("echo still\x1a");
  ASSERT_TRUE(pty.wait_quiet());
  enter(pty, " here", "still here");
  pty.send("exit\r");
  ASSERT_TRUE(pty.wait_exit());
}

// The terminal's own mode comes back when SIGTERM ends the interpreter at its prompt: a
// shell shows it after.
TEST_F(Interpreter, SigtermWhileALineIsEditedLeavesTheTerminalInItsMode) {
  e2e::PtySession pty(
      {.argv = {"/bin/sh", "-c",
                e2e::bin("command") + " </dev/tty & echo \"pid $!\"; wait; stty -a"},
       .env = environment(),
       .unset = {"ZANTOR_SESSION"},
       .cwd = c_.string()});
  ASSERT_TRUE(pty.wait_for_text("C:\\>"));
  pty.send("echo half");
  ASSERT_TRUE(pty.wait_for_text("echo half"));
  const auto shown = pty.screen_text();
  const auto at = shown.find("pid ");
  ASSERT_NE(at, std::string::npos) << shown;
  ASSERT_EQ(::kill(std::stoi(shown.substr(at + 4)), SIGTERM), 0);
  ASSERT_TRUE(pty.wait_for_text("icanon")) << pty.screen_text();
  ASSERT_TRUE(pty.wait_exit());
  const auto modes = pty.screen_text();
  EXPECT_EQ(modes.find("-icanon"), std::string::npos) << modes;
  EXPECT_EQ(modes.find("-echo "), std::string::npos) << modes;
  EXPECT_EQ(modes.find("-isig"), std::string::npos) << modes;
}

// A bracketed paste is typed into the line up to its first line end and never runs it;
// the rest is left out with the bell.
TEST_F(Interpreter, APasteIsTypedUpToItsFirstLineEnd) {
  auto pty = start_on_terminal();
  ASSERT_TRUE(pty.wait_for_text("C:\\>") && pty.wait_quiet());
  const auto before = pty.output().size();
  pty.send("\x1b[200~echo pasted\r\necho second\r\n\x1b[201~");
  ASSERT_TRUE(pty.wait_for_text("C:\\>echo pasted")) << pty.screen_text();
  ASSERT_TRUE(pty.wait_quiet());
  EXPECT_NE(pty.output().find('\a', before), std::string::npos) << "the rest left out";
  EXPECT_FALSE(has_row(pty, "pasted")) << "not run: " << pty.screen_text();
  enter(pty, "", "pasted");
  EXPECT_EQ(pty.screen_text().find("second"), std::string::npos) << pty.screen_text();
  pty.send("exit\r");
  ASSERT_TRUE(pty.wait_exit());
}

TEST_F(Interpreter, SigintAtThePromptCancelsTheLineOnly) {
  std::ofstream(c_ / "note.txt") << "the note\n";
  auto pty = start_on_terminal();
  ASSERT_TRUE(pty.wait_for_text("C:\\>"));
  pty.send("echo never");
  ASSERT_TRUE(pty.wait_for_text("echo never"));
  pty.kill(SIGINT);
  ASSERT_TRUE(pty.wait_for_text("^C"));
  enter(pty, "type note.txt", "the note");  // the next command is not taken as interrupted
  EXPECT_FALSE(has_row(pty, "never")) << pty.screen_text();
  pty.send("exit\r");
  ASSERT_TRUE(pty.wait_exit());
}

TEST_F(Interpreter, AnInputLineLongerThanDossIsLeftOutWithAMessage) {
  const std::string longest = "echo " + std::string(122, 'y');  // 127 characters
  const auto ran = run_lines("echo " + std::string(300, 'x') + "\n" + longest + "\r\necho after\n");
  EXPECT_EQ(ran.out, "C:\\>" + longest + "\n" + std::string(122, 'y') +
                         "\n\nC:\\>echo after\nafter\n\nC:\\>\n");
  EXPECT_EQ(ran.err, "Line too long (more than 127 characters): left out\n");
}

TEST_F(Interpreter, ALongLineReadFromConIsDataKeptWhole) {
  const std::string data(300, 'x');
  const auto ran = run_lines("copy con long.txt\n" + data + "\n\x1a\n");
  EXPECT_EQ(contents(c_ / "long.txt"), data + "\n");
  EXPECT_EQ(ran.err, "");
}

TEST_F(Interpreter, TypeConShowsEachLineAsTypedUntilCtrlZ) {
  auto pty = start_on_terminal();
  ASSERT_TRUE(pty.wait_for_text("C:\\>"));
  pty.send("type con\r");
  ASSERT_TRUE(pty.wait_quiet());
  pty.send("first\r");
  ASSERT_TRUE(pty.wait_quiet());
  EXPECT_EQ(rows(pty)[1], "first") << pty.screen_text();  // as typed
  EXPECT_EQ(rows(pty)[2], "first") << pty.screen_text();  // as TYPE shows it
  pty.send(std::string(f3) + "\x1a");  // the line before again, then Ctrl-Z: text here
  ASSERT_TRUE(pty.wait_for_text("first^Z"));
  pty.send("\r");
  ASSERT_TRUE(pty.wait_quiet());
  // What stands before Ctrl-Z, no line end: the one before the prompt ends that row.
  EXPECT_EQ(rows(pty)[4], "first") << pty.screen_text();
  EXPECT_EQ(rows(pty)[5], "C:\\>") << pty.screen_text();

  pty.send("\rtype con > typed.txt\r");
  ASSERT_TRUE(pty.wait_quiet());
  pty.send("kept\rlast\x1b[17~\r");  // F6 ends it too
  ASSERT_TRUE(pty.wait_quiet());
  pty.send("exit\r");
  ASSERT_TRUE(pty.wait_exit());
  EXPECT_EQ(contents(c_ / "typed.txt"), "kept\nlast") << pty.screen_text();
}

}  // namespace
