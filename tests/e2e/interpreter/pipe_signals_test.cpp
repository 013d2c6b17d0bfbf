// SIGTERM and SIGHUP to the interpreter while a pipe runs: every stage gets the signal and
// ends, and then the interpreter ends by it, as it does while one program runs.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/interpreter/interpreter_fixture.h"

namespace {

using namespace e2e::interpreter;
using namespace std::chrono_literals;

std::vector<pid_t> children_of(pid_t parent) {
  const std::string task = std::to_string(parent);
  std::istringstream children(contents("/proc/" + task + "/task/" + task + "/children"));
  std::vector<pid_t> found;
  for (pid_t child = 0; children >> child;) found.push_back(child);
  return found;
}

// Every process below `parent`, as they are now.
std::vector<pid_t> below(pid_t parent) {
  std::vector<pid_t> found = children_of(parent);
  for (std::size_t i = 0; i < found.size(); ++i) {
    const auto more = children_of(found[i]);
    found.insert(found.end(), more.begin(), more.end());
  }
  return found;
}

std::string command_name(pid_t pid) { return contents("/proc/" + std::to_string(pid) + "/comm"); }

// Running, not ended: a process that has ended but is not yet reaped is a zombie ("Z").
bool runs(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return false;
  const auto name_end = line.rfind(')');
  return name_end != std::string::npos && line.find(" Z ", name_end) != name_end + 1;
}

// Waits until `count` processes below `parent` run the program `name`.
bool wait_for_below(pid_t parent, const std::string& name, std::size_t count) {
  for (int i = 0; i < 1000; ++i) {
    std::size_t seen = 0;
    for (const pid_t pid : below(parent)) seen += command_name(pid) == name + "\n";
    if (seen == count) return true;
    std::this_thread::sleep_for(10ms);
  }
  return false;
}

bool all_ended(const std::vector<pid_t>& pids) {
  for (int i = 0; i < 500; ++i) {
    bool any = false;
    for (const pid_t pid : pids) any = any || runs(pid);
    if (!any) return true;
    std::this_thread::sleep_for(10ms);
  }
  return false;
}

class PipeSignals : public Interpreter, public testing::WithParamInterface<int> {};

TEST_P(PipeSignals, ReachEveryStageAndThenEndTheInterpreter) {
  const int signal = GetParam();
  // Under a shell that outlives it, so that its end hangs up nobody on the terminal.
  e2e::PtySession pty(
      {.argv = {"/bin/sh", "-c", "\"$0\"; echo \"ended: $?\"; exec sleep 60", e2e::bin("command")},
       .env = environment(),
       .unset = {"ZANTOR_SESSION"},
       .cwd = c_.string()});
  ASSERT_TRUE(pty.wait_for_text("C:\\>"));
  pty.send("sleep 61 | sleep 62 | sleep 63\r");
  ASSERT_TRUE(wait_for_below(pty.pid(), "sleep", 3)) << pty.screen_text();
  const auto interpreter = children_of(pty.pid());
  ASSERT_EQ(interpreter.size(), 1u);
  const auto stages = below(interpreter.front());

  ASSERT_EQ(::kill(interpreter.front(), signal), 0);
  EXPECT_TRUE(pty.wait_for_text("ended: " + std::to_string(128 + signal))) << pty.screen_text();
  EXPECT_TRUE(all_ended(stages));
  for (const pid_t pid : stages)
    if (runs(pid)) ::kill(pid, SIGKILL);
}

INSTANTIATE_TEST_SUITE_P(Cases, PipeSignals, testing::Values(SIGTERM, SIGHUP),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

}  // namespace
