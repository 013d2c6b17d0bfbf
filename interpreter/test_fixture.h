#pragma once
// The tests' fixture for the interpreter in process: real temporary drives C: and D:, a
// new session on them, and a line run by the shell itself (IF, FOR, CALL, batch files,
// redirections), with what it writes and what it leaves on the drives.

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "interpreter/commands/internal_commands.h"
#include "platform/dos/temp_drives.h"

namespace interpreter::test {

// A command line and what it writes to the standard output and the error stream.
struct Step {
  const char* line;
  std::string out;
  std::string err = "";
};

class CommandTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  struct Output {
    std::string out;
    std::string err;
    Status status = status_ok;
  };

  // One line run by the shell; `answer` is what the user types if it asks. The shell's
  // state (ECHO, ERRORLEVEL, the current directories) goes on from line to line.
  Output run(const char* line, std::string_view answer = "");
  // The same, the command reading what it asks for from `input_fd`.
  Output run_reading(const char* line, int input_fd);
  void run_steps(std::initializer_list<Step> steps);

  static void put(const std::filesystem::path& path, std::string_view bytes);
  static std::string contents(const std::filesystem::path& path);  // "<missing>" if none
  // The names below a directory, sorted, directories with a trailing '/', links as "name@".
  static std::vector<std::string> tree(const std::filesystem::path& directory);

  dos::test::TempDrives drives_;
  std::filesystem::path root_ = drives_.root(), c_ = drives_.c(), d_ = drives_.d();
  std::optional<std::string> saved_path_;
  ShellState state_;
};

}  // namespace interpreter::test
