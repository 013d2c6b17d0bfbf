#pragma once
// A program on a pseudo-terminal, timed by what it writes: a frame is complete when the
// screen shows what was waited for and the program has been quiet for a while; its time
// is that of its last output.

#include <chrono>
#include <cstddef>
#include <functional>
#include <string_view>

#include "tests/e2e/harness/pty_session.h"

namespace bench {

using Clock = std::chrono::steady_clock;

// A program has written its frame when it has been quiet this long: longer than any pause
// on the way to it (exec, the shell step).
inline constexpr std::chrono::milliseconds quiet{30};

// What one step made the program write: the time from the step to the last byte, and
// the bytes.
struct Output {
  double ms = 0;
  std::size_t bytes = 0;
};

class TimedSession {
 public:
  using Done = std::function<bool(const e2e::PtySession&)>;

  explicit TimedSession(e2e::Options options);

  // From the program's start (its posix_spawn) to its first complete frame: the screen
  // `done`, output quiet.
  Output first_frame(const Done& done);
  // Waits for a frame with `text` and then for a long quiet: the screen the program settles on.
  std::string settled_screen(std::string_view text);
  // Sends `keys`; then until the screen is `done`, with output quiet.
  Output respond(std::string_view keys, const Done& done);
  // Sends `keys` and lets the program settle, untimed.
  void type(std::string_view keys);

  // The program's peak resident memory so far, in KiB.
  long peak_kib() const;
  // Clicks at a cell and waits for the program to end; throws unless it ends normally.
  void end_by_click(int row, int col);

  e2e::PtySession& pty() { return pty_; }

 private:
  Output settle(Clock::time_point since, std::size_t bytes_before, const Done& done);

  e2e::PtySession pty_;
};

// The screen holds `text`.
TimedSession::Done shows(std::string_view text);
// The screen is `screen`, cell for cell.
TimedSession::Done is_screen(std::string screen);

}  // namespace bench
