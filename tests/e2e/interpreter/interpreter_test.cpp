// The real command interpreter, as a process of its own session, on temporary drives
// C: and D: with Z: the host's root (so that PATH's host directories are on a drive).
#include "tests/e2e/harness/pty_session.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

struct Ran {
  std::string out;
  std::string err;
  int status = -1;  // exit status; -1 when it did not end normally
};

std::string contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class Interpreter : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/zantor-interp-e2e-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    root_ = pattern;
    c_ = root_ / "c";
    d_ = root_ / "d";
    fs::create_directories(c_ / "MENU");
    fs::create_directories(c_ / "BIN");
    fs::create_directories(d_);
    fs::create_symlink(e2e::bin("command"), c_ / "COMMAND.COM");
  }
  void TearDown() override { fs::remove_all(root_); }

  // The environment of a fresh session: no ZANTOR_SESSION, the host PATH.
  std::vector<std::string> environment() const {
    std::vector<std::string> env = {
        "ZANTOR_DRIVES=C=" + c_.string() + ";D=" + d_.string() + ";Z=/",
        "PATH=/usr/local/bin:/usr/bin:/bin",
        "XDG_RUNTIME_DIR=" + root_.string(),
    };
    for (char** entry = environ; *entry; ++entry) {
      const std::string_view text = *entry;
      if (!text.starts_with("ZANTOR_") && !text.starts_with("PATH=") &&
          !text.starts_with("XDG_RUNTIME_DIR=") && !text.starts_with("COMSPEC="))
        env.emplace_back(text);
    }
    return env;
  }

  // The interpreter started in drive C:'s root with `args`, `input` on its standard
  // input (a pipe), its output and errors collected.
  Ran run(std::vector<std::string> args, std::string_view input = "") {
    args.insert(args.begin(), e2e::bin("command"));
    const auto out_file = root_ / "stdout";
    const auto err_file = root_ / "stderr";
    int in[2];
    EXPECT_EQ(::pipe(in), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_addclose(&actions, in[1]);
    constexpr int created = O_WRONLY | O_CREAT | O_TRUNC;
    posix_spawn_file_actions_addopen(&actions, 1, out_file.c_str(), created, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err_file.c_str(), created, 0644);
    posix_spawn_file_actions_addchdir_np(&actions, c_.c_str());
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    auto env = environment();
    std::vector<char*> envp;
    for (auto& entry : env) envp.push_back(entry.data());
    envp.push_back(nullptr);
    pid_t pid = -1;
    const int spawned = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    EXPECT_EQ(spawned, 0);
    EXPECT_EQ(::write(in[1], input.data(), input.size()), static_cast<ssize_t>(input.size()));
    ::close(in[1]);
    Ran ran;
    if (spawned != 0) return ran;
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        ADD_FAILURE() << "the interpreter did not end";
        break;
      }
      std::this_thread::sleep_for(5ms);
    }
    ran.out = contents(out_file);
    ran.err = contents(err_file);
    ran.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return ran;
  }

  Ran run_lines(std::string_view input) { return run({}, input); }

  void put_program(const fs::path& path, std::string_view script) const {
    std::ofstream(path) << "#!/bin/sh\n" << script << '\n';
    fs::permissions(path, fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
  }

  fs::path root_, c_, d_;
};

TEST_F(Interpreter, OneCommandCdIsSeenByTheProgramsOfTheSessionStartedLater) {
  // The first program of the session is the interactive interpreter; a second one
  // carries out "cd c:\menu" and ends, as the menu's load has it done.
  const auto ran = run_lines(
      "d:\n"
      "c:\\command.com /C cd c:\\menu\n"
      "cd\n"
      "cd c:\n"
      "c:\n"
      "pwd\n"
      "exit\n");
  EXPECT_EQ(ran.err, "");
  EXPECT_EQ(ran.out,
            "C:\\>D:\\>D:\\>D:\\\n"  // the current drive is still D:
            "D:\\>C:\\MENU\n"        // but C:'s directory changed
            "D:\\>C:\\MENU>" +
                (c_ / "MENU").string() +
                "\n"  // where programs start
                "C:\\MENU>");
  EXPECT_EQ(ran.status, 0);
}

TEST_F(Interpreter, OneCommandRunsAndEnds) {
  struct Case {
    std::vector<std::string> args;
    std::string out;
    std::string err;
    int status;
  };
  const Case cases[] = {
      {{"/C", "ver"}, "ZANTOR Command Interpreter version 1.1\n", "", 0},
      {{"/c", "echo", "a", "", "b"}, "a  b\n", "", 0},  // a run of blanks survives
      {{"/C", "cd", "nowhere"}, "", "Invalid directory\n", 1},
      {{"/C", "nosuchprogram"}, "", "Bad command or file name\n", 1},
      {{"/C", "cd", "c:\\menu"}, "", "", 0},
      {{"/K", "dir"}, "", "Invalid switch - /K\n", 1},
  };
  for (const auto& c : cases) {
    const auto ran = run(c.args);
    EXPECT_EQ(ran.out, c.out) << c.args[1];
    EXPECT_EQ(ran.err, c.err) << c.args[1];
    EXPECT_EQ(ran.status, c.status) << c.args[1];
  }
}

TEST_F(Interpreter, OneCommandEndsWithAStatusACallerCanTest) {
  std::ofstream(c_ / "BIN" / "DATA.EXE") << "not a program";  // no execute permission
  std::ofstream(c_ / "ro.txt") << "x";
  fs::permissions(c_ / "ro.txt", fs::perms::owner_read);
  struct Case {
    std::vector<std::string> args;
    int status;
  };
  const Case cases[] = {
      {{"sh", "-c", "\"exit 7\""}, 7},  // the program's exit status
      {{"sh", "-c", "\"exit 0\""}, 0},
      {{"sh", "-c", "\"kill -TERM $$\""}, 128 + SIGTERM},  // 128 plus the signal's number
      {{"sh", "-c", "\"kill -INT $$\""}, 128 + SIGINT},
      {{"nosuchprogram"}, 1},      // not found
      {{"c:\\bin\\data.exe"}, 1},  // cannot be started
      {{"cd", "nowhere"}, 1},      // an internal command fails
      {{"type", "missing.txt"}, 1},
      {{"del", "*.txt"}, 1},                      // one of them refused
      {{"echo", "x", ">", "nodir\\out.txt"}, 1},  // a redirection fails
      {{"echo", "x", ">", "ro.txt"}, 1},
      {{"sort", "<", "missing.txt"}, 1},
      {{"ver"}, 0},
      {{"echo", "x", "|", "sh", "-c", "\"exit 4\""}, 4},  // a pipe: its last stage's
      {{"sh", "-c", "\"exit 4\"", "|", "sort"}, 0},
      {{"echo", "x", "|", "type", "missing.txt"}, 1},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"/C"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const auto ran = run(args);
    std::string line;
    for (const auto& arg : c.args) line += arg + " ";
    EXPECT_EQ(ran.status, c.status) << line << ran.err;
  }
}

TEST_F(Interpreter, FindsProgramsThroughTheDosAndTheHostPath) {
  put_program(c_ / "BIN" / "TOOL.EXE", "echo \"tool:$1:$2\"");
  std::ofstream(c_ / "MENU" / "marker.txt") << "x";
  const auto ran = run_lines(
      "tool a\n"  // not on PATH yet
      "path c:\\bin;z:\\usr\\bin;z:\\bin\n"
      "tool \"one two\" three\n"
      "cd menu\n"
      "ls\n"  // a host command, in the session's directory
      "set greeting=hello\n"
      "env\n");
  EXPECT_NE(ran.out.find("tool:one two:three\n"), std::string::npos) << ran.out;
  EXPECT_NE(ran.out.find("marker.txt\n"), std::string::npos) << ran.out;
  EXPECT_NE(ran.out.find("\nGREETING=hello\n"), std::string::npos) << ran.out;
  EXPECT_EQ(ran.err, "Bad command or file name\n");
  EXPECT_EQ(ran.status, 0);
}

TEST_F(Interpreter, RedirectsAndPipes) {
  const auto ran = run_lines(
      "echo banana> fruit.txt\n"
      "echo apple >>fruit.txt\n"
      "sort < fruit.txt > sorted.txt\n"
      "type fruit.txt | sort | sed s/^/piped:/\n"
      "type < missing.txt\n"
      "ver | sort > ver.txt\n");
  EXPECT_EQ(contents(c_ / "fruit.txt"), "banana\napple\n");
  EXPECT_EQ(contents(c_ / "sorted.txt"), "apple\nbanana\n");
  EXPECT_EQ(contents(c_ / "ver.txt"), "ZANTOR Command Interpreter version 1.1\n");
  EXPECT_EQ(ran.out, "C:\\>C:\\>C:\\>C:\\>piped:apple\npiped:banana\nC:\\>C:\\>C:\\>\n");
  EXPECT_EQ(ran.err, "File not found\n");
}

TEST_F(Interpreter, NamesOutsideAsciiAreTypedAndShownInUtf8) {
  fs::create_directories(c_ / "Café");
  fs::create_directories(c_ / "日本");
  std::ofstream(c_ / "Café" / "naïve.txt") << "x";
  const auto ran = run_lines("cd café\ndir\ncd \\日本\n");
  EXPECT_EQ(ran.err, "");
  EXPECT_NE(ran.out.find("C:\\>C:\\CAFé> Directory of C:\\CAFé\n"), std::string::npos) << ran.out;
  EXPECT_NE(ran.out.find("\nNAïVE.TXT "), std::string::npos) << ran.out;
}

TEST_F(Interpreter, EndOfInputEndsLikeExit) {
  const auto ran = run_lines("echo last line without its end");
  EXPECT_EQ(ran.out, "C:\\>last line without its end\nC:\\>\n");
  EXPECT_EQ(ran.status, 0);
}

// The screen's rows without their trailing blanks.
std::vector<std::string> rows(const e2e::PtySession& pty) {
  std::vector<std::string> rows;
  for (int row = 0; row < pty.rows(); ++row) {
    auto text = pty.row_text(row);
    text.erase(text.find_last_not_of(' ') + 1);
    rows.push_back(text);
  }
  return rows;
}

// Whether `parent` has a child running the program `name`, within a few seconds.
bool wait_for_child(pid_t parent, const std::string& name) {
  const auto proc = "/proc/" + std::to_string(parent);
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (std::chrono::steady_clock::now() < deadline) {
    std::istringstream children(contents(proc + "/task/" + std::to_string(parent) + "/children"));
    for (std::string child; children >> child;)
      if (contents("/proc/" + child + "/comm") == name + "\n") return true;
    std::this_thread::sleep_for(10ms);
  }
  return false;
}

bool has_row(const e2e::PtySession& pty, std::string_view text) {
  const auto all = rows(pty);
  return std::find(all.begin(), all.end(), text) != all.end();
}

TEST_F(Interpreter, OnATerminalCtrlCCancelsTheLineAndClsClears) {
  e2e::PtySession pty({.argv = {e2e::bin("command")},
                       .env = environment(),
                       .unset = {"ZANTOR_SESSION"},
                       .cwd = c_.string()});
  ASSERT_TRUE(pty.wait_for_text("C:\\>"));
  pty.send("echo never");
  ASSERT_TRUE(pty.wait_for_text("echo never"));
  pty.send("\x03");
  ASSERT_TRUE(pty.wait_quiet());
  pty.send("echo typed\r");
  ASSERT_TRUE(pty.wait_for_text("C:\\>echo typed"));
  ASSERT_TRUE(pty.wait_quiet());
  EXPECT_TRUE(has_row(pty, "typed")) << pty.screen_text();
  EXPECT_FALSE(has_row(pty, "never")) << pty.screen_text();

  pty.send("sleep 30\r");  // Ctrl-C ends the program, not the interpreter
  ASSERT_TRUE(wait_for_child(pty.pid(), "sleep"));
  pty.send("\x03");
  ASSERT_TRUE(pty.wait_quiet());
  EXPECT_TRUE(has_row(pty, "^C")) << pty.screen_text();  // the prompt on a line of its own
  pty.send("cls\r");
  ASSERT_TRUE(pty.wait_quiet());
  EXPECT_EQ(rows(pty)[0], "C:\\>") << pty.screen_text();
  EXPECT_FALSE(has_row(pty, "typed")) << pty.screen_text();

  pty.send("exit\r");
  const auto status = pty.wait_exit();
  ASSERT_TRUE(status);
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
}

}  // namespace
