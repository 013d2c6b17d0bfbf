/*
 * These tests drive DOSKEY in two ways: typed() feeds whole lines through a pipe to an interactive
 * shell, where macros are expanded, and run() carries out single commands to check how they are
 * refused. Each typed() call builds a new shell, but hands it the fixture's state and takes the
 * state back afterwards. Macros and ERRORLEVEL therefore last from one call to the next within a
 * test.
 */
#include <unistd.h>

#include <sstream>

#include "interpreter/commands/command_handlers.h"
#include "interpreter/shell/shell.h"
#include "interpreter/test_fixture.h"

namespace interpreter {
namespace {

class Doskey : public test::CommandTest {
 protected:
  // `lines` read by the shell at its prompt, as if typed (ECHO OFF: no prompt shown).
  Output typed(std::string_view lines) {
    // All the lines are written before the shell starts to read, so they must fit in the pipe's
    // buffer or the write would block. The write end is closed before the run, so that the shell
    // meets the end of its input and stops.
    int fds[2];
    EXPECT_EQ(::pipe(fds), 0);
    EXPECT_EQ(::write(fds[1], lines.data(), lines.size()), static_cast<ssize_t>(lines.size()));
    ::close(fds[1]);
    std::ostringstream out;
    std::ostringstream err;
    LineReader input(fds[0], out, err);
    Shell shell(input, out, err);
    shell.state() = state_;
    shell.state().echo = false;
    shell.run_interactive();
    state_ = shell.state();
    ::close(fds[0]);
    return {out.str(), err.str(), state_.errorlevel};
  }
};

TEST_F(Doskey, MacrosRunTheirCommandsForALineTypedAtThePrompt) {
  // With "a b" typed, $2 is "b" and $1 is "a", and $t parts the two commands, hence "b" before
  // "a". $g becomes a redirection into out.txt, and $* keeps both blanks of "x  y". "ALL" finds
  // the macro defined as "all".
  const auto output = typed(
      "doskey e2=echo $2$techo $1\n"
      "e2 a b\n"
      "doskey all=echo [$*]$gout.txt\n"
      "ALL x  y\n"
      "doskey /macros\n");
  EXPECT_EQ(output.out, "b\na\ne2=echo $2$techo $1\nall=echo [$*]$gout.txt\n");
  EXPECT_EQ(output.err, "");
  EXPECT_EQ(contents(c_ / "out.txt"), "[x  y]\n");
}

TEST_F(Doskey, ABlankBeforeTheNameRunsTheCommandOfThatName) {
  const auto output = typed("doskey ver=echo not ver\nver\n ver\n");
  EXPECT_EQ(output.out, "not ver\n" + version_line() + "\n");
}

TEST_F(Doskey, AMacrosNameInABatchFileIsNotExpanded) {
  put(c_ / "t.bat", "@echo off\r\nhi\r\n");
  // The same word is tried in both places: "hi" inside t.bat reaches the error stream as an
  // unknown command, and "hi" at the prompt runs the macro.
  const auto output = typed("doskey hi=echo macro\nt.bat\nhi\n");
  EXPECT_EQ(output.out, "macro\n");
  EXPECT_EQ(output.err, "Bad command or file name\n");
}

TEST_F(Doskey, DefinitionsReplaceRemoveAndReinstallClears) {
  EXPECT_EQ(typed("doskey a=echo 1\ndoskey a=echo 2\ndoskey b=echo 3\ndoskey b=\ndoskey /m\n").out,
            "a=echo 2\n");
  // Macro "a" is still defined here, carried over from the call above, so the empty listing shows
  // that /reinstall removed it.
  const auto output = typed("doskey /reinstall\ndoskey /macros\na\n");
  EXPECT_EQ(output.out, "");
  EXPECT_EQ(output.err, "Bad command or file name\n");
}

// Switches are read as every command's are: "/M/H" is two, each cut down as far as its first
// letter.
TEST_F(Doskey, SwitchesStandInOneWordAndMayBeCut) {
  const auto output = typed("doskey a=echo 1\ndoskey /m/hist\n");
  EXPECT_EQ(output.out, "a=echo 1\n");  // piped lines are kept in no history
  EXPECT_EQ(output.err, "");
}

TEST_F(Doskey, BadSwitchesAndNamesAreRefused) {
  const test::Step steps[] = {
      {"doskey /x", "", "Invalid switch - /x\n"},
      {"doskey /m /z", "", "Invalid switch - /z\n"},  // refused before anything is listed
      {"doskey /m word", "", "Invalid parameter\n"},
      {"doskey =echo", "", "Invalid parameter\n"},
      {"doskey a b=echo", "", "Invalid parameter\n"},
      {"doskey word", "", "Invalid parameter\n"},
  };
  // The line is added to each message, as the loop would otherwise not tell which step failed.
  for (const auto& step : steps) {
    const auto output = run(step.line);
    EXPECT_EQ(output.out, step.out) << step.line;
    EXPECT_EQ(output.err, step.err) << step.line;
    EXPECT_EQ(output.status, status_failed) << step.line;
  }
}

}  // namespace
}  // namespace interpreter
