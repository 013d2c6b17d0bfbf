/*
 * Runs the menu and other programs on pseudo-terminals over one drive that lives as long as the
 * fixture, and compares the screens they draw. start waits for the title and then for quiet, so
 * later keys meet a finished first frame, which exit_from_first_frame depends on. Each start makes
 * a new session, while changes to the drive carry over to the next.
 */
#include "tests/e2e/hostile/menu_on_pty.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <fstream>
#include <iterator>

namespace hostile {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

MenuOnPty::MenuOnPty() {
  for (const char* dir : {"GAMES", "TOOLS"}) fs::create_directories(c() / dir);
  dos::test::write_file(c() / "SETUP.EXE", "");
}

std::unique_ptr<e2e::PtySession> MenuOnPty::start(int rows, int cols, const fs::path& cwd) {
  e2e::Options options =
      drive_.options({e2e::bin("korvelin")}, {"ZANTOR_DRIVES=C=" + c().string()});
  // An empty cwd keeps the working directory that drive_.options has set.
  if (!cwd.empty()) options.cwd = cwd.string();
  options.rows = rows;
  options.cols = cols;
  auto s = std::make_unique<e2e::PtySession>(options);
  // EXPECT still lets the session be returned when the title never comes; ASSERT cannot be used in
  // a function that returns a value.
  EXPECT_TRUE(s->wait_for_text(menu_title));
  settle(*s);
  return s;
}

std::unique_ptr<e2e::PtySession> MenuOnPty::start_program(std::vector<std::string> argv, int rows,
                                                          int cols) const {
  e2e::Options options = drive_.options(std::move(argv), {"ZANTOR_DRIVES=C=" + c().string()});
  options.rows = rows;
  options.cols = cols;
  return std::make_unique<e2e::PtySession>(options);
}

void MenuOnPty::settle(e2e::PtySession& s) { EXPECT_TRUE(s.wait_quiet(200ms)); }

void MenuOnPty::keys(e2e::PtySession& s, const std::string& bytes, int times) {
  for (int i = 0; i < times; ++i) s.send(bytes);
  // Unlike in settle, running out of time here does not fail the test.
  s.wait_quiet(50ms);
}

void MenuOnPty::exit_from_first_frame(e2e::PtySession& s) {
  keys(s, tab, 3);  // Drive1, Dir1, File1, Command1
  keys(s, "\r");
  EXPECT_EQ(exit_status(s), 0);
  EXPECT_EQ(command_file(), std::string(255, '\0'));
}

std::optional<int> MenuOnPty::exit_status(e2e::PtySession& s) {
  const auto status = s.wait_exit();
  // A timeout and a death by signal both give nothing, so neither can pass for status 0.
  if (!status || !WIFEXITED(*status)) return std::nullopt;
  return WEXITSTATUS(*status);
}

std::optional<std::string> MenuOnPty::command_file() const { return drive_.command_file(); }

std::vector<e2e::Cell> cells_of(const e2e::PtySession& s) {
  std::vector<e2e::Cell> cells;
  // Goes row by row, the order differences relies on to turn an index back into a place.
  for (int row = 0; row < s.rows(); ++row)
    for (int col = 0; col < s.cols(); ++col) cells.push_back(s.cell(row, col));
  return cells;
}

std::vector<std::string> differences(const std::vector<e2e::Cell>& a,
                                     const std::vector<e2e::Cell>& b, int cols) {
  std::vector<std::string> out;
  if (a.size() != b.size())
    return {"sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size())};
  for (std::size_t i = 0; i < a.size(); ++i) {
    const bool same =
        a[i].ch == b[i].ch && a[i].fg == b[i].fg && a[i].bg == b[i].bg && a[i].bold == b[i].bold;
    // With 97 columns, index 205 becomes 2,11, since 205 = 2 * 97 + 11.
    if (!same) out.push_back(std::to_string(i / cols) + "," + std::to_string(i % cols));
  }
  return out;
}

}  // namespace hostile
