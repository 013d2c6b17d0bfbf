#pragma once
// The measurements of zantor_bench, each a median over `samples` runs after a warm-up,
// with a sample of the floor before each run.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bench/driver/bench_drive.h"
#include "bench/driver/report.h"
#include "bench/driver/timed_session.h"

namespace bench {

inline constexpr int samples = 15;
inline constexpr const char* menu_title = "ZANTOR Menu Control Panel";

struct Programs {
  std::filesystem::path bin, korvelin_static, trivial, frame_floor, spawn_and_wait, peak_probe;
};

// The floor of a program start: posix_spawn, exec and wait of the trivial static program.
// It is sampled between the samples of the other figures, so that it sees the same load on
// the machine as they do, and like each of them after a quiet: a start from a machine at
// rest costs more than one right after another start.
class Floor {
 public:
  explicit Floor(std::filesystem::path trivial) : trivial_(std::move(trivial)) {}
  void sample();
  double ms() const { return median(ms_); }
  // The same started back to back, `samples` times after a warm-up: the floor of a busy machine.
  double back_to_back_ms() const;

 private:
  std::filesystem::path trivial_;
  std::vector<double> ms_;
};

// As long as the quiet that ends every measurement: what a measured start follows.
void rest();

// Runs `measure` once to warm up and then `samples` times, each after a rest, with a floor
// sample before each; `measure(counted)` keeps its figures when `counted`.
template <class Measure>
void repeat(Floor& floor, Measure measure) {
  for (int i = 0; i <= samples; ++i) {
    floor.sample();
    rest();
    measure(i > 0);
  }
}

struct FirstFrame {
  Output output;
  long peak_kib;
};

// korvelin on its own in one drive C:, started again and again: from each start to its
// first complete frame (the screen its first start settled on), the bytes of that frame,
// and its peak memory by then; then it ends.
class KorvelinStarts {
 public:
  // `program`: the menu to start, bin/korvelin unless another build of it is given.
  KorvelinStarts(const BenchDrive& drive, const Programs& p, std::filesystem::path program = {});
  FirstFrame next() const;
  // Every byte its first start wrote until its screen settled: its first frame.
  const std::string& bytes() const { return bytes_; }

 private:
  const BenchDrive& drive_;
  std::filesystem::path program_;
  std::string frame_;
  std::string bytes_;
};

// Ends the menu (and zantor with it) by a click on "Exit Menu Program to Sytsem".
void exit_menu(TimedSession& menu);

// One turn of zantor's loop from the menu's first frame `menu_frame` (focus on Drive1):
// a parameter in Text1, so that the frame before the turn is not the one after it; then
// Command3, and the Enter that presses it, timed to the next menu's complete frame.
Output loop_turn(TimedSession& zantor, const std::string& menu_frame);

// zantor's peak memory while a run choice runs, as the probe run as VIRK1 reports it.
double zantor_peak_kib(BenchDrive& drive, const Programs& p, Floor& floor);
// The same of the minimal C program that starts a child and waits.
double minimal_c_peak_kib(const BenchDrive& drive, const Programs& p, Floor& floor);

// One Down in korvelin's list that `tabs_from_drive1` Tabs reach, from its second entry
// (an Up between the samples comes back): the time and bytes of the response.
Output list_down(const BenchDrive& drive, const Programs& p, int tabs_from_drive1, Floor& floor);

// A program that shows a screen and waits, started again and again on the same drive as
// the menu: from each start to its first complete frame (the screen its first start
// settled on, once quiet); then it is killed.
class FrameStarts {
 public:
  FrameStarts(const BenchDrive& drive, std::vector<std::string> argv, std::string_view text);
  Output next() const;
  // Every byte its first start wrote until its screen settled.
  const std::string& bytes() const { return bytes_; }

 private:
  e2e::Options options_;
  std::string frame_;
  std::string bytes_;
};

// A peer of the menu, when it is installed: `program --menu "Select File to Run" 20 63 12`
// with twelve entries ("1 one" to "12 twelve"); nothing when it is not on PATH.
std::optional<FrameStarts> peer_menu(const BenchDrive& drive, std::string_view program);

// The floor of a first frame: the static program that writes `frame` (a file holding the
// menu's first frame) to the terminal in one write.
FrameStarts frame_floor(const BenchDrive& drive, const Programs& p,
                        const std::filesystem::path& frame, std::string_view text);

}  // namespace bench
