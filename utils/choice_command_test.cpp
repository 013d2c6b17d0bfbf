/*
 * Runs CHOICE against a file, a pipe and a pseudo-terminal, and checks what it prints, its exit
 * status and, on the terminal, the mode it leaves behind. The file cases sit in one table that is
 * run twice, the second time through as_unprivileged. The pipe and terminal tests build their own
 * descriptors, because a time-out, a single keystroke and a signal need an input that stays open.
 */
#include "utils/choice_command.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <chrono>
#include <csignal>

#include "platform/dos/test_support.h"
#include "platform/dos/text_file.h"
#include "utils/test_support.h"

namespace utils {
namespace {

using test::Ran;
using test::Step;

const std::string invalid_keys =
    "CHOICE: invalid choice switch syntax. Expected form: /C[:]choices\n";
// Compared character for character, so the two spaces after "syntax." matter.
const std::string bad_timeout =
    "CHOICE: Incorrect timeout syntax.  Expected form Tc,nn or T:c,nn\n";
const std::string default_not_a_key =
    "CHOICE: Timeout default not in specified (or default) choices.\n";

// From a file: a line at a time, its first character.
const std::vector<Step> choice_steps = {
    {"choice", "y\n", {"[Y,N]?Y\n", "", 1}},
    {"choice", "N\n", {"[Y,N]?N\n", "", 2}},
    {"choice /c:abc", "c\n", {"[A,B,C]?C\n", "", 3}},
    {"choice /cabc", "b\n", {"[A,B,C]?B\n", "", 2}},
    {"choice /c:ab", "x\nbee\n", {"[A,B]?\aB\n", "", 2}},  // the bell, then the next line
    {"choice /c:ab", "\nb\n", {"[A,B]?\aB\n", "", 2}},
    {"choice /s /c:aA", "A\n", {"[a,A]?A\n", "", 2}},
    {"choice /s /c:a", "A\na\n", {"[a]?\aa\n", "", 1}},
    {"choice Go on", "y\n", {"Go on[Y,N]?Y\n", "", 1}},
    {"choice /n Go on", "n\n", {"Go onN\n", "", 2}},
    {"choice \"Go on \"", "y", {"Go on [Y,N]?Y\n", "", 1}},
    {"choice", "", {"[Y,N]?\n", "", 255}},  // the end of the input
    {"choice", "x\n", {"[Y,N]?\a\n", "", 255}},
    {"choice /t:n,00", "y\n", {"[Y,N]?N\n", "", 2}},  // no time at all
    {"choice /c:", "y\n", {"", invalid_keys, 255}},
    {"choice /t:x,05", "y\n", {"", default_not_a_key, 255}},
    {"choice /t:y", "y\n", {"", bad_timeout, 255}},
    {"choice /t:y,123", "y\n", {"", bad_timeout, 255}},
    {"choice /x", "y\n", {"", "Invalid switch - /x\n", 255}},
    {"choice /nx", "y\n", {"", "Invalid switch - /nx\n", 255}},
    {"choice /s/c:aA/t:A,00", "", {"[a,A]?A\n", "", 2}},  // the default's case as typed
};

TEST(Choice, KeysFromAFile) {
  // failed_steps gives text, empty when the whole table passed, so a mismatch shows up in the
  // assertion message.
  EXPECT_EQ(test::failed_steps(choice_command, choice_steps), "");
  EXPECT_EQ(
      dos::test::as_unprivileged([] { return test::failed_steps(choice_command, choice_steps); }),
      "");
}

TEST(Choice, APipeLineAtATimeAndItsTimeOut) {
  // The line "q" is no key and rings the bell; the line "z" is the third of x, y, z, hence status
  // 3.
  EXPECT_EQ(test::run(choice_command, "choice /c:xyz", "q\nz\n", /*piped=*/true),
            (Ran{"[X,Y,Z]?\aZ\n", "", 3}));
  // A pipe nothing is written to: the default after the time-out.
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  // The write end stays open for the whole test: the reader then has neither data nor an end of
  // input, which would give 255 instead of the default.
  const dos::File reader(fds[0]), writer(fds[1]);
  char out_name[] = "/tmp/choice-out-XXXXXX";
  // mkstemp fills in the X's in place, so the name must be a writable array; once unlinked, the
  // file lives on through its descriptor.
  const dos::File out(::mkstemp(out_name));
  ::unlink(out_name);
  Output o(out.fd()), e(out.fd());
  Streams streams{reader.fd(), o, e};
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(choice_command({"/c:ab", "/t:b,01"}, streams), 2);
  // The time-out is one second; 900 ms leaves some slack for timing.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(900));
}

// On a terminal: a key as it is typed, not echoed; another key the bell; and the terminal's
// mode back however CHOICE ends, a signal from outside included.
TEST(Choice, OnATerminalTakesKeysAndPutsTheModeBack) {
  // The terminal turns "\n" into "\r\n" on output, which is why these texts differ from those of
  // the file cases.
  const struct {
    const char* typed;  // after the prompt; "" for a SIGTERM instead
    int status;         // exit status, or -signal
    const char* shown;
  } cases[] = {
      {"xb", 2, "Go[A,B]?\aB\r\n"},
      {"A", 1, "Go[A,B]?A\r\n"},
      {"\x03", -SIGINT, "Go[A,B]?^C"},
      {"", -SIGTERM, "Go[A,B]?"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    int master = -1;
    const pid_t child = ::forkpty(&master, nullptr, nullptr, nullptr);
    ASSERT_GE(child, 0);
    // The child has the terminal as its standard streams and leaves by _exit, so it never runs on
    // into the parent's part of the test.
    if (child == 0) {
      Output out(STDOUT_FILENO), err(STDERR_FILENO);
      Streams streams{STDIN_FILENO, out, err};
      ::_exit(choice_command({"/c:ab", "Go"}, streams));
    }
    dos::File terminal(master);
    std::string shown;
    const auto read_until = [&](std::string_view wanted) {
      // Gives up after 100 polls of 100 ms, about ten seconds, without failing; the comparison of
      // the shown text then does.
      for (int i = 0; i < 100 && shown.find(wanted) == std::string::npos; ++i) {
        pollfd p{master, POLLIN, 0};
        if (::poll(&p, 1, 100) <= 0) continue;
        char chunk[256];
        const ssize_t n = ::read(master, chunk, sizeof chunk);
        if (n > 0) shown.append(chunk, static_cast<std::size_t>(n));
      }
    };
    // Wait for the prompt first: a SIGTERM sent earlier could end the child before it had written
    // the expected text.
    read_until("]?");
    if (*c.typed != '\0') {
      terminal.write(c.typed);
    } else {
      ::kill(child, SIGTERM);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    read_until(c.shown);
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status), c.status);
    termios mode{};
    // The master side still reports the terminal's settings after the child has gone; line input,
    // echo and signal keys must all be on again.
    ASSERT_EQ(::tcgetattr(master, &mode), 0);
    EXPECT_EQ(mode.c_lflag & (ICANON | ECHO | ISIG), static_cast<tcflag_t>(ICANON | ECHO | ISIG));
  }
}

}  // namespace
}  // namespace utils
