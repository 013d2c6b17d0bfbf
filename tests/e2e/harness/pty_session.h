#pragma once
// One program on a pseudo-terminal, its screen read through libvterm.

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>
#include <termios.h>

namespace e2e {

struct Cell {
  std::string ch;  // UTF-8; a blank for an empty cell
  int fg = -1;     // palette index 0..255, -1 for the terminal's default colour
  int bg = -1;
  bool bold = false;
};

struct Options {
  std::vector<std::string> argv;   // argv[0] is the program's path
  std::vector<std::string> env;    // "KEY=VALUE", set over the test's own environment
  std::vector<std::string> unset;  // names removed from the environment
  std::string cwd;                 // working directory of the child; empty: unchanged
  int rows = 25;
  int cols = 80;
  std::string term = "xterm-256color";
  bool answers = true;  // the terminal answers queries (where its cursor is)
};

class PtySession {
 public:
  explicit PtySession(Options options);
  ~PtySession();
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  // Keys as the terminal sends them: "\r", "\t", "\x1b[B" (Down), "\x1b-" (Alt+-).
  void send(std::string_view bytes);
  // xterm SGR mouse reports at a cell (0-based row and column).
  void press(int row, int col, int button = 0);
  void release(int row, int col, int button = 0);
  void click(int row, int col, int button = 0);

  bool wait_for_text(std::string_view text,
                     std::chrono::milliseconds timeout = std::chrono::seconds(10));
  // Waits until the program has written nothing for `quiet`.
  bool wait_quiet(std::chrono::milliseconds quiet = std::chrono::milliseconds(150),
                  std::chrono::milliseconds timeout = std::chrono::seconds(10));

  std::string row_text(int row) const;
  std::string screen_text() const;
  Cell cell(int row, int col) const;
  int rows() const { return rows_; }
  int cols() const { return cols_; }

  void resize(int rows, int cols);
  // The raw wait status once the child has ended; nothing on timeout.
  std::optional<int> wait_exit(std::chrono::milliseconds timeout = std::chrono::seconds(10));
  const std::string& output() const { return output_; }
  // When the program was started (just before posix_spawn), and when the last of output()
  // arrived (the start while nothing has).
  std::chrono::steady_clock::time_point start_time() const { return start_time_; }
  std::chrono::steady_clock::time_point last_output_time() const { return last_output_time_; }
  pid_t pid() const { return pid_; }
  void kill(int signal);
  // The terminal's line discipline flags (termios c_lflag) as they are now.
  tcflag_t local_modes() const;

 private:
  struct Term;
  // Reads what the program wrote, for at most `timeout`; false when nothing came.
  bool pump(std::chrono::milliseconds timeout);
  void reap_if_ended();

  std::unique_ptr<Term> term_;
  class RepeatExpander;
  std::unique_ptr<RepeatExpander> expander_;
  int master_ = -1;
  pid_t pid_ = -1;
  std::optional<int> status_;
  int rows_;
  int cols_;
  std::string output_;
  std::chrono::steady_clock::time_point start_time_;
  std::chrono::steady_clock::time_point last_output_time_;
};

// The path of one of the built programs: $ZANTOR_BIN/<program>.
std::string bin(std::string_view program);

}  // namespace e2e
