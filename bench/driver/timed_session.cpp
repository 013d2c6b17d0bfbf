/*
 * Times a program on a pseudo-terminal from a chosen moment to its last byte of output. First
 * frames and key responses share one wait loop, which needs quiet, new output and the awaited
 * screen together. The result is the time and byte count since the step began.
 */
#include "bench/driver/timed_session.h"

#include <sys/wait.h>

#include <fstream>
#include <stdexcept>
#include <string>

namespace bench {
namespace {

using namespace std::chrono_literals;

constexpr auto longest_wait = 60s;
constexpr auto settling = 300ms;

double ms_between(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

}  // namespace

TimedSession::TimedSession(e2e::Options options) : pty_(std::move(options)) {}

// The time ends at the last output, not at the return, so the quiet that proves the frame complete
// is not counted. Needing more than `bytes_before` bytes keeps a screen that already matched from
// passing as the response.
Output TimedSession::settle(Clock::time_point since, std::size_t bytes_before, const Done& done) {
  const auto deadline = Clock::now() + longest_wait;
  // The screen is only looked at while the program is quiet: reading it costs time that
  // would delay the reads being timed.
  while (!(pty_.wait_quiet(quiet, longest_wait) && pty_.output().size() > bytes_before &&
           done(pty_))) {
    if (Clock::now() > deadline)
      throw std::runtime_error("the program showed no complete frame:\n" + pty_.screen_text());
  }
  return {ms_between(since, pty_.last_output_time()), pty_.output().size() - bytes_before};
}

Output TimedSession::first_frame(const Done& done) { return settle(pty_.start_time(), 0, done); }

std::string TimedSession::settled_screen(std::string_view text) {
  settle(pty_.start_time(), 0, shows(text));
  // This quiet is ten times the one that completes a frame, so late output still gets into the
  // text returned.
  pty_.wait_quiet(settling);
  return pty_.screen_text();
}

Output TimedSession::respond(std::string_view keys, const Done& done) {
  // Both marks are taken before the keys go out, so the cost of sending and the earliest reply are
  // counted.
  const std::size_t before = pty_.output().size();
  const auto sent = Clock::now();
  pty_.send(keys);
  return settle(sent, before, done);
}

void TimedSession::type(std::string_view keys) {
  pty_.send(keys);
  pty_.wait_quiet(quiet);
}

long TimedSession::peak_kib() const {
  std::ifstream status("/proc/" + std::to_string(pty_.pid()) + "/status");
  for (std::string line; std::getline(status, line);) {
    // `stol` skips the blanks after the label and stops at the unit. The process must still be
    // running, as an ended one has no such line.
    if (line.starts_with("VmHWM:")) return std::stol(line.substr(6));
  }
  throw std::runtime_error("no peak memory in /proc for " + std::to_string(pty_.pid()));
}

void TimedSession::end_by_click(int row, int col) {
  pty_.click(row, col);
  const auto status = pty_.wait_exit();
  if (!status || !WIFEXITED(*status) || WEXITSTATUS(*status) != 0)
    throw std::runtime_error("the program did not end normally:\n" + pty_.screen_text());
}

TimedSession::Done shows(std::string_view text) {
  return [text = std::string(text)](const e2e::PtySession& s) {
    return s.screen_text().find(text) != std::string::npos;
  };
}

TimedSession::Done is_screen(std::string screen) {
  return
      [screen = std::move(screen)](const e2e::PtySession& s) { return s.screen_text() == screen; };
}

}  // namespace bench
