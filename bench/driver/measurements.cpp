/*
 * Works the programs through terminal sessions and times what they draw. KorvelinStarts and
 * FrameStarts run their program once on construction to record its settled screen and bytes; each
 * next() starts it afresh and times it up to that same screen. The other measurements take their
 * figures inside repeat, keep the counted passes and return medians. Menus are closed by a click
 * at a fixed cell, so moving that button on the form means changing command1.
 */
#include "bench/driver/measurements.h"

#include <unistd.h>

#include <array>
#include <cstdlib>
#include <sstream>
#include <thread>

#include "bench/driver/floors.h"

namespace bench {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view down = "\x1b[B", up = "\x1b[A";

// Screen cells: Form1's inside starts at row 3, column 9.
struct At {
  int row, col;
};
// Counted from the inside of Form1, this is 14 rows down and 11 columns right.
constexpr At command1{17, 20};

std::string tabs(int n) { return std::string(static_cast<std::size_t>(n), '\t'); }

// Beside drive C: rather than in it, so the file never appears in a list.
fs::path peak_file_of(const BenchDrive& drive) {
  return drive.menu().parent_path().parent_path() / "peak";
}

// Empty PATH elements, which a shell reads as the current directory, are skipped. An unset PATH
// finds nothing.
std::optional<fs::path> on_path(std::string_view program) {
  const char* path = std::getenv("PATH");
  std::istringstream dirs(path ? path : "");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    const fs::path candidate = fs::path(dir) / program;
    if (!dir.empty() && ::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return std::nullopt;
}

}  // namespace

void rest() { std::this_thread::sleep_for(quiet); }

void Floor::sample() {
  rest();
  ms_.push_back(spawn_and_wait_ms({trivial_.string()}));
}

// Makes one start more than `samples` and drops the first as a warm-up: 10 samples would take 11
// starts. There is no rest between them, unlike in sample().
double Floor::back_to_back_ms() const {
  std::vector<double> ms;
  for (int i = 0; i <= samples; ++i) {
    const double start = spawn_and_wait_ms({trivial_.string()});
    if (i > 0) ms.push_back(start);
  }
  return median(ms);
}

// An empty `program` stands for the korvelin in the build directory.
KorvelinStarts::KorvelinStarts(const BenchDrive& drive, const Programs& p,
                               std::filesystem::path program)
    : drive_(drive), program_(program.empty() ? p.bin / "korvelin" : std::move(program)) {
  TimedSession s(drive_.options(program_));
  frame_ = s.settled_screen(menu_title);
  // Taken before the menu is closed, so that what it sends on leaving is not part of the frame.
  bytes_ = s.pty().output();
  exit_menu(s);
}

FirstFrame KorvelinStarts::next() const {
  TimedSession s(drive_.options(program_));
  const Output frame = s.first_frame(is_screen(frame_));
  const long kib = s.peak_kib();
  exit_menu(s);
  return {frame, kib};
}

void exit_menu(TimedSession& menu) { menu.end_by_click(command1.row, command1.col); }

Output loop_turn(TimedSession& zantor, const std::string& menu_frame) {
  // Typed ahead of the timed step, which leaves Enter as the only key that respond sends.
  zantor.type(tabs(6) + "x" + tabs(2));
  return zantor.respond("\r", is_screen(menu_frame));
}

double zantor_peak_kib(BenchDrive& drive, const Programs& p, Floor& floor) {
  const fs::path peak_file = peak_file_of(drive);
  // zantor runs the probe as its child for these passes. The trivial program is linked back
  // afterwards, because later loop turns on this drive expect it.
  drive.set_run_choice(1, p.peak_probe);
  std::vector<double> kib;
  repeat(floor, [&](bool counted) {
    TimedSession s(drive.options(p.bin / "zantor", {"BENCH_PEAK_FILE=" + peak_file.string()}));
    loop_turn(s, s.settled_screen(menu_title));
    exit_menu(s);
    const long figure = read_figure(peak_file);
    if (counted) kib.push_back(static_cast<double>(figure));
  });
  drive.set_run_choice(1, p.trivial);
  return median(kib);
}

double minimal_c_peak_kib(const BenchDrive& drive, const Programs& p, Floor& floor) {
  const fs::path peak_file = peak_file_of(drive);
  std::vector<double> kib;
  repeat(floor, [&](bool counted) {
    // The same probe writes the figure here as under zantor, so the two can be divided.
    spawn_and_wait_ms({p.spawn_and_wait.string(), p.peak_probe.string()},
                      {"BENCH_PEAK_FILE=" + peak_file.string()});
    const long figure = read_figure(peak_file);
    if (counted) kib.push_back(static_cast<double>(figure));
  });
  return median(kib);
}

Output list_down(const BenchDrive& drive, const Programs& p, int tabs_from_drive1, Floor& floor) {
  TimedSession s(drive.options(p.bin / "korvelin"));
  s.settled_screen(menu_title);
  s.type(tabs(tabs_from_drive1));
  s.type(down);  // the file list starts with no entry highlighted
  s.type(up);
  // Any output will do as the answer to a key, so no screen has to be recorded for each position.
  const auto any_output = [](const e2e::PtySession&) { return true; };
  std::vector<double> ms, bytes;
  repeat(floor, [&](bool counted) {
    const Output moved = s.respond(down, any_output);
    // Goes back up untimed, so that each measured Down starts from the same entry.
    s.respond(up, any_output);
    if (!counted) return;
    ms.push_back(moved.ms);
    bytes.push_back(static_cast<double>(moved.bytes));
  });
  exit_menu(s);
  return {median(ms), static_cast<std::size_t>(median(bytes))};
}

FrameStarts::FrameStarts(const BenchDrive& drive, std::vector<std::string> argv,
                         std::string_view text)
    : options_(drive.options(argv.front())) {
  // options() was given the program alone; the full command line replaces that here.
  options_.argv = std::move(argv);
  TimedSession s(options_);
  frame_ = s.settled_screen(text);
  bytes_ = s.pty().output();
}

Output FrameStarts::next() const {
  TimedSession s(options_);  // killed at its end
  return s.first_frame(is_screen(frame_));
}

std::optional<FrameStarts> peer_menu(const BenchDrive& drive, std::string_view program) {
  const auto path = on_path(program);
  if (!path) return std::nullopt;
  // The title is also the text that shows the peer's menu is up.
  constexpr const char* title = "Select File to Run";
  std::vector<std::string> argv = {path->string(), "--menu", title, "20", "63", "12"};
  constexpr std::array<const char*, 12> names = {"one",  "two", "three",  "four",
                                                 "five", "six", "seven",  "eight",
                                                 "nine", "ten", "eleven", "twelve"};
  // Each entry is a tag and its text, such as "1" and "one", matching the list height of 12 above.
  for (std::size_t i = 0; i < names.size(); ++i) {
    argv.push_back(std::to_string(i + 1));
    argv.emplace_back(names[i]);
  }
  return FrameStarts(drive, std::move(argv), title);
}

FrameStarts frame_floor(const BenchDrive& drive, const Programs& p, const fs::path& frame,
                        std::string_view text) {
  return FrameStarts(drive, {p.frame_floor.string(), frame.string()}, text);
}

}  // namespace bench
