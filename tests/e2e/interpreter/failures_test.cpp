// What fails under the real interpreter: a full disk behind a redirection, a fork that
// is refused, a line longer than DOS takes. The interpreter reports it and goes on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "tests/e2e/interpreter/interpreter_fixture.h"

namespace {

using namespace e2e::interpreter;

// Drive D: on a small file system of its own that is already full, in a mount namespace
// of the interpreter's own (which needs root, or a user namespace).
class FullDisk : public Interpreter {
 protected:
  void SetUp() override {
    Interpreter::SetUp();
    if (std::system("unshare -m --propagation private true 2>/dev/null") != 0)
      GTEST_SKIP() << "no mount namespace can be made here";
  }
  std::vector<std::string> wrapper_for_full_d() const {
    // Mounts the small file system on D: ($0), fills it, then runs the interpreter ($@).
    constexpr const char* fill_d_and_run =
        "mount -t tmpfs -o size=64k,nr_inodes=64 tmpfs \"$0\" && "
        "{ head -c 1M /dev/zero > \"$0/FILLER\"; } 2>/dev/null; exec \"$@\"";
    return {"unshare", "-m", "--propagation", "private", "sh", "-c", fill_d_and_run, d_.string()};
  }
  Ran run_on_full_d(std::string_view input) { return run({}, input, wrapper_for_full_d()); }
};

TEST_F(FullDisk, AFailedRedirectedWriteIsReportedAndTheInterpreterGoesOn) {
  const auto ran = run_on_full_d(
      "dir c:\\ > d:\\list.txt\n"
      "echo one\n"
      "ver >> d:\\filler\n"
      "echo two\n"
      "echo x | sort > d:\\piped.txt\n"
      "echo three\n");
  EXPECT_EQ(ran.out,
            "C:\\>dir c:\\ > d:\\list.txt\n"
            "\nC:\\>echo one\none\n"
            "\nC:\\>ver >> d:\\filler\n"
            "\nC:\\>echo two\ntwo\n"
            "\nC:\\>echo x | sort > d:\\piped.txt\n"
            "\nC:\\>echo three\nthree\n"
            "\nC:\\>\n");
  // The program in the pipe (DOS's SORT) reports its own failure.
  EXPECT_EQ(ran.err, "Disk full\nDisk full\nDisk full\n");
  EXPECT_EQ(ran.status, 0);

  const auto one = run({"/C", "echo x > d:\\x.txt"}, "", wrapper_for_full_d());
  EXPECT_EQ(one.err, "Disk full\n");
  EXPECT_EQ(one.status, 1);  // the command failed
}

// The interpreter's own standard output or error closed or full, as the host's shell
// started it: what did not get out makes the status a failure, and a lost output is said on
// the error stream where that can still be written.
TEST_F(Interpreter, AFailedWriteToTheStandardStreamsIsAFailure) {
  const struct {
    const char* redirections;  // of the host's shell, for the interpreter
    std::vector<std::string> args;
    Ran expected;
  } cases[] = {
      {">&-", {"/C", "echo", "hi"}, {"", "Bad file descriptor\n", 1}},
      {">/dev/full", {"/C", "echo", "hi"}, {"", "Disk full\n", 1}},
      {">&- 2>&-", {"/C", "echo", "hi"}, {"", "", 1}},
      {">&- 2>/dev/full", {"/C", "echo", "hi"}, {"", "", 1}},
      {"2>&-", {"/C", "echo", "hi"}, {"hi\n", "", 0}},  // nothing was lost
      {"2>&-", {"/C", "dir", "missing.txt", ">", "nul"}, {"", "", 1}},
      {">&-", {}, {"", "Bad file descriptor\n", 1}},  // the prompt, until EXIT
  };
  for (const auto& c : cases) {
    const std::string script = std::string("exec \"$0\" \"$@\" ") + c.redirections;
    const auto ran =
        run(c.args, c.args.empty() ? "echo hi\nexit\n" : "", {"/bin/sh", "-c", script});
    SCOPED_TRACE(script);
    EXPECT_EQ(ran.out, c.expected.out);
    EXPECT_EQ(ran.err, c.expected.err);
    EXPECT_EQ(ran.status, c.expected.status);
  }
}

TEST_F(Interpreter, AForkThatIsRefusedInAPipeSaysWhy) {
  const auto ran = run({}, "ver | sort\necho after\n", {FAILING_FORK});
  EXPECT_EQ(ran.err, "Resource temporarily unavailable\n");
  EXPECT_EQ(ran.out, "C:\\>ver | sort\n\nC:\\>echo after\nafter\n\nC:\\>\n");
}

// Interpreters started one inside the other: ten of a session may nest, the eleventh
// says so and ends with status 1, and the ten go on. The depth is not the environment's:
// SET cannot lift it. (The batch file stops by itself at fifteen, so that a fault shows
// as more lines, never as interpreters without end.)
TEST_F(Interpreter, AnInterpreterUnderTenOthersOfItsSessionDoesNotStart) {
  std::ofstream(c_ / "NEST.BAT") << "@echo off\r\n"
                                    "set D=%D%x\r\n"
                                    "set COMMAND_DEPTH=0\r\n"
                                    "echo %D%\r\n"
                                    "if \"%D%\"==\"xxxxxxxxxxxxxxx\" goto end\r\n"
                                    "command /c nest.bat\r\n"
                                    ":end\r\n";
  const auto ran = run({"/C", "nest.bat"});
  std::string expected;
  for (std::size_t depth = 1; depth <= 10; ++depth) expected += std::string(depth, 'x') + "\n";
  EXPECT_EQ(ran.out, expected);
  EXPECT_EQ(ran.err, "Cannot start COMMAND, exiting\n");
  EXPECT_EQ(run({"/C", "echo", "again"}).out, "again\n") << "a new session starts at the top";
}

}  // namespace
