/*
 * Runs each line in a shell of its own over string streams, so that a test can compare what the
 * line wrote. What must outlast a line is kept in the fixture: its state is copied into the new
 * shell and back out after the run. The drives' session is started before the test's first line
 * and reset after its last.
 */
#include "interpreter/test_fixture.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "interpreter/shell/shell.h"
#include "platform/dos/session.h"

namespace interpreter::test {

namespace fs = std::filesystem;

void CommandTest::SetUp() {
  // Without a PATH nothing is saved, and TearDown then leaves the variable alone.
  if (const char* path = std::getenv("PATH")) saved_path_ = path;
  drives_.start_session();
}

void CommandTest::TearDown() {
  dos::reset_session();
  if (saved_path_) ::setenv("PATH", saved_path_->c_str(), 1);
}

CommandTest::Output CommandTest::run(const char* line, std::string_view answer) {
  int fds[2];
  EXPECT_EQ(::pipe(fds), 0);
  // Written before the shell reads, so an answer must fit in the pipe's buffer or this blocks.
  // Closing the write end gives end of input after the answer, at once for an empty one.
  EXPECT_EQ(::write(fds[1], answer.data(), answer.size()), static_cast<ssize_t>(answer.size()));
  ::close(fds[1]);
  auto output = run_reading(line, fds[0]);
  ::close(fds[0]);
  return output;
}

CommandTest::Output CommandTest::run_reading(const char* line, int input_fd) {
  std::ostringstream out;
  std::ostringstream err;
  LineReader input(input_fd, out, err);
  Shell shell(input, out, err);
  shell.state() = state_;
  const Status status = shell.run(line);
  state_ = shell.state();
  return {out.str(), err.str(), status};
}

void CommandTest::run_steps(std::initializer_list<Step> steps) {
  for (const auto& step : steps) {
    const auto output = run(step.line);
    EXPECT_EQ(output.out, step.out) << step.line;
    EXPECT_EQ(output.err, step.err) << step.line;
  }
}

void CommandTest::put(const fs::path& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string CommandTest::contents(const fs::path& path) { return dos::test::file_content(path); }

std::vector<std::string> CommandTest::tree(const fs::path& directory) {
  std::vector<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(directory)) {
    auto name = entry.path().lexically_relative(directory).string();
    // Links first: is_directory() follows them, and a link to a directory would get "/".
    if (entry.is_symlink())
      name += "@";
    else if (entry.is_directory())
      name += "/";
    names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace interpreter::test
