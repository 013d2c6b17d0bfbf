#include "platform/dos/exec.h"
#include "platform/dos/directories.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <utility>

#include "platform/dos/session.h"
#include "platform/dos/test_support.h"

namespace dos {
namespace {

using test::DosTest;
using test::file_content;
using test::make_dir;
using test::ScopedEnv;
using test::write_file;

TEST(ExecTexts, ErrnoToErrorText) {
  const std::pair<int, const char*> cases[] = {
      {ENOENT, "No such file or directory"},
      {ENOTDIR, "No such file or directory"},
      {ENOMEM, "Not enough memory"},
      {E2BIG, "Arg list too big"},
      {ENOEXEC, "Exec format error"},
      {EACCES, "Permission denied"},
      {EPERM, "Permission denied"},
      {EMFILE, "Too many open files"},
      {ENFILE, "Too many open files"},
      {EINVAL, "Invalid argument"},
      {EIO, "Invalid argument"},
      {ETXTBSY, "Invalid argument"},
  };
  for (const auto& [cause, text] : cases) EXPECT_STREQ(error_text(cause), text) << cause;
}

TEST(ExecTail, TailAndArgsAgree) {
  const std::pair<std::string, std::vector<std::string>> cases[] = {
      {"", {}},
      {"one", {"one"}},
      {"/C cd c:\\menu", {"/C", "cd", "c:\\menu"}},
      {"a   b", {"a", "", "", "b"}},  // runs of blanks survive
      {" lead", {"", "lead"}},
      {"tab\there", {"tab\there"}},
  };
  for (const auto& [tail, args] : cases) {
    EXPECT_EQ(args_for_tail(tail), args) << tail;
    std::vector<char*> argv{const_cast<char*>("PROG")};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    EXPECT_EQ(command_tail(static_cast<int>(argv.size()), argv.data()),
              args.empty() ? "" : " " + tail);
  }
}

class ExecTest : public DosTest {
 protected:
  void SetUp() override {
    DosTest::SetUp();
    make_dir(c() / "BIN");
    make_dir(c() / "WORK");
    std::filesystem::create_symlink(DOS_EXEC_PROBE, c() / "BIN/PROBE.EXE");
    report_ = root() / "report";
  }
  ExecResult start(const std::vector<std::string>& args, std::optional<std::string> action = {}) {
    const ScopedEnv out("DOS_PROBE_OUT", report_.native());
    const ScopedEnv act("DOS_PROBE_ACTION", std::move(action));
    return program_start("c:\\bin\\probe", args);
  }
  std::string report() const { return file_content(report_); }

  std::filesystem::path report_;
};

TEST_F(ExecTest, StartsTheHostFileWithItsHostPathAsArgv0) {
  change_directory("C:\\WORK");
  const ExecResult result = start({"one", "", "two words"});
  ASSERT_FALSE(result.failed()) << result.cause;
  EXPECT_EQ(result.value, 0);
  EXPECT_EQ(report(), "argv[0]=[" + (c() / "BIN/PROBE.EXE").native() +
                          "]\nargv[1]=[one]\nargv[2]=[]\n"
                          "argv[3]=[two words]\ncwd=" +
                          (c() / "WORK").native() + "\nsignals=default\nmask=empty\n");
}

// The child starts with every signal at its default and none blocked, whatever the
// parent had; the parent's own settings come back after the wait.
TEST_F(ExecTest, ChildGetsDefaultSignals) {
  const std::string result = test::in_child([this] {
    std::signal(SIGTERM, SIG_IGN);
    std::signal(SIGINT, SIG_IGN);
    sigset_t block;
    sigemptyset(&block);
    sigaddset(&block, SIGUSR2);
    sigprocmask(SIG_BLOCK, &block, nullptr);
    start({});
    struct sigaction now {};
    sigaction(SIGINT, nullptr, &now);
    return report().substr(report().find("signals=")) +
           (now.sa_handler == SIG_IGN ? "restored" : "changed");
  });
  EXPECT_EQ(result, "signals=default\nmask=empty\nrestored");
}

TEST_F(ExecTest, WaitIgnoresInterruptAndQuit) {
  const std::string result = test::in_child([this] {
    const ExecResult r = start({}, "interrupt parent");
    struct sigaction now {};
    sigaction(SIGINT, nullptr, &now);
    return "alive " + std::to_string(r.value) +
           (now.sa_handler == SIG_DFL ? " default" : " changed");
  });
  EXPECT_EQ(result, "alive 0 default");
}

// SIGTERM or SIGHUP to the waiting process goes on to the child; once the child has ended,
// the waiting process ends by that signal, the session it created released.
TEST_F(ExecTest, TerminationOfTheWaiterIsPassedOnToTheChild) {
  for (const int signal : {SIGTERM, SIGHUP}) {
    reboot_with_drives("C=" + c().native());
    const auto state_dir = std::filesystem::path(std::getenv("ZANTOR_SESSION")).parent_path();
    ASSERT_TRUE(std::filesystem::is_directory(state_dir));
    const pid_t waiter = ::fork();
    ASSERT_GE(waiter, 0);
    if (waiter == 0) {
      start({}, "signal parent " + std::to_string(signal));
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(waiter, &status, 0), waiter);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal)
        << signal << ": status " << status;
    EXPECT_EQ(report().find("survived"), std::string::npos) << signal;
    EXPECT_FALSE(std::filesystem::exists(state_dir)) << signal;
  }
}

// The group that a stopped program may keep waiting for ever, and the caller's: ended
// after ten seconds, so that a waiter that never goes on fails the test, not hangs it.
volatile pid_t stuck_group = 0;
extern "C" void end_stuck_groups(int) {
  if (stuck_group > 0) ::kill(-stuck_group, SIGKILL);
  ::kill(0, SIGKILL);
}
void end_stuck_groups_after_ten_seconds() {
  ::signal(SIGALRM, end_stuck_groups);
  ::alarm(10);
}

// A program stopped from outside, alone, while its waiter runs on: where a shell's job
// control holds (the waiter's group started by a process of its session), the waiter
// stops its whole group with it, so that the shell sees the job stopped, and a continue
// of the group goes on to the program's end; where none holds, nothing could continue
// the program, and the waiter continues it.
TEST_F(ExecTest, AProgramStoppedAloneIsStoppedWithItsJobOrContinued) {
  const std::string without_job_control = test::in_child([this] {
    ::setsid();  // no shell of this session above
    end_stuck_groups_after_ten_seconds();
    return std::to_string(start({}, "stop then exit 5").value);
  });
  EXPECT_EQ(without_job_control, "5");

  const std::string with_job_control = test::in_child([this]() -> std::string {
    ::setsid();  // this process is the job's shell
    const pid_t waiter = ::fork();
    if (waiter == 0) {
      ::setpgid(0, 0);
      ::_exit(start({}, "stop then exit 5").value);
    }
    ::setpgid(waiter, waiter);
    stuck_group = waiter;
    end_stuck_groups_after_ten_seconds();
    int status = 0;
    if (::waitpid(waiter, &status, WUNTRACED) != waiter) return "not waited";
    std::string seen = WIFSTOPPED(status) ? "job stopped" : "job not stopped";
    ::kill(-waiter, SIGCONT);
    if (WIFSTOPPED(status) && ::waitpid(waiter, &status, 0) != waiter) return seen + ", lost";
    return seen + ", then " + std::to_string(WEXITSTATUS(status));
  });
  EXPECT_EQ(with_job_control, "job stopped, then 5");
}

// An ignored SIGTERM (nohup and the like) stays the waiting process's own.
TEST_F(ExecTest, IgnoredTerminationIsNotPassedOn) {
  const std::string result = test::in_child([this] {
    std::signal(SIGTERM, SIG_IGN);
    const ExecResult r = start({}, "signal parent " + std::to_string(SIGTERM));
    return std::to_string(r.value) + " " + report().substr(report().find("mask="));
  });
  EXPECT_EQ(result, "0 mask=empty\nsurvived\n");
}

TEST_F(ExecTest, ReturnWordAndHowItIsRead) {
  struct Case {
    const char* action;
    std::int16_t word;
    EndKind end;
    int code;
  };
  const Case cases[] = {
      {"exit 0", 0, EndKind::normal, 0},
      {"exit 3", 3, EndKind::normal, 3},
      {"exit 255", 255, EndKind::normal, 255},
      {"raise INT", 0x0100 | SIGINT, EndKind::ctrl_c, SIGINT},
      {"raise TERM", 0x0200 | SIGTERM, EndKind::signal, SIGTERM},
  };
  for (const auto& c : cases) {
    const ExecResult r = start({}, c.action);
    EXPECT_EQ(r.value, c.word) << c.action;
    EXPECT_EQ(r.end(), c.end) << c.action;
    EXPECT_EQ(r.code(), c.code) << c.action;
    EXPECT_EQ(r.ended_normally(), c.end == EndKind::normal) << c.action;
    EXPECT_EQ(r.ended_by_ctrl_c(), c.end == EndKind::ctrl_c) << c.action;
    EXPECT_EQ(r.ended_by_signal(), c.end == EndKind::signal) << c.action;
  }
  const ExecResult not_started = program_start("C:\\BIN\\NONE.EXE", {});
  EXPECT_TRUE(not_started.failed());
  EXPECT_FALSE(not_started.ended_normally() || not_started.ended_by_ctrl_c() ||
               not_started.ended_by_signal());
}

TEST_F(ExecTest, CommandTailLimit) {
  // 126 characters of tail: a blank and 125; or two arguments of 61 and 63.
  const std::string a125(125, 'a');
  EXPECT_FALSE(start({a125}).failed());
  EXPECT_FALSE(start({std::string(61, 'x'), std::string(63, 'y')}).failed());
  const ExecResult too_long = start({a125 + "b"});
  ASSERT_TRUE(too_long.failed());
  EXPECT_EQ(too_long.cause, ENOMEM);
  EXPECT_STREQ(error_text(too_long.cause), "Not enough memory");
  EXPECT_EQ(too_long.detail, "command tail is 127 characters, limit 126");
  EXPECT_EQ(too_long.limit, Limit::tail);
  EXPECT_TRUE(program_start("c:\\bin\\probe", {"abc"}, 3).failed());
  EXPECT_FALSE(program_start("c:\\bin\\probe", {"ab"}, 3).failed());
}

TEST_F(ExecTest, EnvironmentBlockLimit) {
  const std::string result = test::in_child([] {
    ::clearenv();
    const std::string path = "C:\\BIN\\PROBE.EXE";
    std::string out = std::to_string(environment_block_size(path)) + " ";  // 2 + 2 + 17
    ::setenv("A", "b", 1);
    out += std::to_string(environment_block_size(path)) + " ";  // 4 + 1 + 2 + 17
    // Fill the block up to 8191 bytes, then to 8192.
    const std::size_t base = environment_block_size(path);
    ::setenv("PAD", std::string(8191 - base - 5, 'x').c_str(), 1);
    out += std::to_string(environment_block_size(path)) + " ";
    const ExecResult fits = program_start("c:\\bin\\probe", {});
    out += fits.failed() ? "failed " : "started ";
    ::setenv("PAD", std::string(8192 - base - 5, 'x').c_str(), 1);
    const ExecResult too_big = program_start("c:\\bin\\probe", {});
    out += std::string(too_big.failed() ? error_text(too_big.cause) : "started") + "; " +
           too_big.detail;
    if (too_big.limit == Limit::environment) out += "; the environment's limit";
    return out;
  });
  EXPECT_EQ(result,
            "21 24 8191 started Not enough memory; environment is 8192 bytes, limit 8192; "
            "the environment's limit");
}

TEST_F(ExecTest, FailedStarts) {
  write_file(c() / "BIN/TEXT.EXE", "just text\n", 0755);
  write_file(c() / "BIN/NOEXEC.EXE", "#!/bin/sh\n", 0644);
  struct Case {
    const char* name;
    int cause;
  };
  const Case cases[] = {
      {"C:\\BIN\\NONE.EXE", ENOENT},
      {"*.EXE", ENOENT},
      {"C:\\BIN\\TEXT.EXE", ENOEXEC},
      {"C:\\BIN\\NOEXEC.EXE", EACCES},  // no execute bit: refused to root as well
  };
  for (const auto& c : cases) {
    const ExecResult r = program_start(c.name, {});
    EXPECT_TRUE(r.failed()) << c.name;
    EXPECT_EQ(r.cause, c.cause) << c.name;
    EXPECT_EQ(r.limit, Limit::none) << c.name;
  }
}

TEST_F(ExecTest, FlushesOutputFirst) {
  const auto out = root() / "stdout";
  const std::string result = test::in_child([&] {
    const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(fd, STDOUT_FILENO);
    std::fputs("before ", stdout);  // buffered: stdout is a file
    const ScopedEnv act("DOS_PROBE_ACTION", "print child");
    program_start("C:\\BIN\\PROBE.EXE", {});
    std::fflush(stdout);
    return std::string();
  });
  EXPECT_EQ(result, "");
  EXPECT_EQ(file_content(out), "before child");
}

TEST_F(ExecTest, WorkingDirectoryFallsBackToTheDriveRoot) {
  make_dir(c() / "GONE");
  change_directory("C:\\GONE");
  std::filesystem::remove(c() / "GONE");
  ASSERT_FALSE(start({}).failed());
  EXPECT_NE(report().find("cwd=" + c().native() + "\n"), std::string::npos) << report();
}

}  // namespace
}  // namespace dos
