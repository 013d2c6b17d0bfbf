// zantor_bench: the whole-program figures of `make bench`. The real programs run on an
// 80x25 pseudo-terminal (xterm-256color, UTF-8) whose screen is read through libvterm;
// each figure is the median of `samples` runs after a warm-up, and each target is a ratio
// of figures of this same run. Prints a table; with --json FILE writes it as JSON lines.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "bench/driver/bench_drive.h"
#include "bench/driver/floors.h"
#include "bench/driver/report.h"
#include "bench/driver/timed_session.h"

namespace {

namespace fs = std::filesystem;
using namespace bench;

constexpr int samples = 15;
constexpr int many_files = 100'000;
constexpr const char* title = "ZANTOR Menu Control Panel";
constexpr std::string_view down = "\x1b[B", up = "\x1b[A";
constexpr double kib_per_mib = 1024;

// Screen cells: Form1's inside starts at row 3, column 9.
struct At {
  int row, col;
};
constexpr At command1{17, 20};

struct Programs {
  fs::path bin, trivial, spawn_and_wait, peak_probe;
};

std::string tabs(int n) { return std::string(static_cast<std::size_t>(n), '\t'); }

// The floor of a program start, sampled between the samples of the other figures so that
// it sees the same load on the machine as they do.
class Floor {
 public:
  explicit Floor(fs::path trivial) : trivial_(std::move(trivial)) {}
  void sample() { ms_.push_back(spawn_and_wait_ms({trivial_.string()})); }
  double ms() const { return median(ms_); }

 private:
  fs::path trivial_;
  std::vector<double> ms_;
};

// Runs `measure` once to warm up and then `samples` times, a floor sample before each.
template <class Measure>
void repeat(Floor& floor, Measure measure) {
  for (int i = 0; i <= samples; ++i) {
    floor.sample();
    measure(i > 0);
  }
}

// korvelin on its own in `drive`: from its start to its first complete frame, the bytes
// of that frame, and its peak memory by then; then it ends.
struct FirstFrame {
  Output output;
  long peak_kib;
};
FirstFrame korvelin_first_frame(const BenchDrive& drive, const Programs& p) {
  TimedSession s(drive.options(p.bin / "korvelin"));
  const Output frame = s.first_frame(title);
  const long kib = s.peak_kib();
  s.end_by_click(command1.row, command1.col);
  return {frame, kib};
}

// One turn of zantor's loop from the menu's first frame (focus on Drive1): a parameter in
// Text1, so that the frame before the turn is not the one after it; then Command3, and
// the Enter that presses it, timed to the next menu's complete frame.
Output loop_turn(TimedSession& s, const std::string& menu_frame) {
  s.type(tabs(6) + "x" + tabs(2));
  return s.respond("\r", [&](const e2e::PtySession& pty) { return pty.screen_text() == menu_frame; });
}

// zantor with its menu's first frame shown; its text.
std::string zantor_menu(TimedSession& s) {
  s.first_frame(title);
  return s.pty().screen_text();
}

// zantor's peak memory while a run choice runs, as the probe run as VIRK1 reports it.
double zantor_peak_kib(BenchDrive& drive, const Programs& p, const fs::path& peak_file, Floor& floor) {
  drive.set_run_choice(1, p.peak_probe);
  std::vector<double> kib;
  repeat(floor, [&](bool counted) {
    TimedSession s(drive.options(p.bin / "zantor", {"BENCH_PEAK_FILE=" + peak_file.string()}));
    loop_turn(s, zantor_menu(s));
    s.end_by_click(command1.row, command1.col);
    const long figure = read_figure(peak_file);
    if (counted) kib.push_back(static_cast<double>(figure));
  });
  drive.set_run_choice(1, p.trivial);
  return median(kib);
}

double minimal_c_peak_kib(const Programs& p, const fs::path& peak_file, Floor& floor) {
  std::vector<double> kib;
  repeat(floor, [&](bool counted) {
    spawn_and_wait_ms({p.spawn_and_wait.string(), p.peak_probe.string()}, {"BENCH_PEAK_FILE=" + peak_file.string()});
    const long figure = read_figure(peak_file);
    if (counted) kib.push_back(static_cast<double>(figure));
  });
  return median(kib);
}

// One Down in the list that `tabs_from_drive1` Tabs reach, from its second entry (an Up
// between the samples comes back).
Output list_down(const BenchDrive& drive, const Programs& p, int tabs_from_drive1, Floor& floor) {
  TimedSession s(drive.options(p.bin / "korvelin"));
  s.first_frame(title);
  s.type(tabs(tabs_from_drive1));
  s.type(down);  // the file list starts with no entry highlighted
  s.type(up);
  const auto any_output = [](const e2e::PtySession&) { return true; };
  std::vector<double> ms, bytes;
  repeat(floor, [&](bool counted) {
    const Output moved = s.respond(down, any_output);
    s.respond(up, any_output);
    if (!counted) return;
    ms.push_back(moved.ms);
    bytes.push_back(static_cast<double>(moved.bytes));
  });
  s.end_by_click(command1.row, command1.col);
  return {median(ms), static_cast<std::size_t>(median(bytes))};
}

std::optional<fs::path> on_path(std::string_view program) {
  const char* path = std::getenv("PATH");
  std::istringstream dirs(path ? path : "");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    const fs::path candidate = fs::path(dir) / program;
    if (!dir.empty() && ::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return std::nullopt;
}

// A peer, when it is installed: a menu of twenty entries in a dialog box, from its start
// to its first complete frame.
std::optional<double> peer_menu_first_frame_ms(const BenchDrive& drive, Floor& floor) {
  const auto dialog = on_path("dialog");
  if (!dialog) return std::nullopt;
  e2e::Options options = drive.options(*dialog);
  options.argv.insert(options.argv.end(), {"--title", "Select File to Run", "--menu", "Programs", "20", "60", "12"});
  for (int i = 1; i <= 20; ++i) options.argv.insert(options.argv.end(), {std::to_string(i), "PROG" + std::to_string(i) + ".EXE"});
  std::vector<double> ms;
  repeat(floor, [&](bool counted) {
    TimedSession s(options);
    const Output frame = s.first_frame("Select File to Run");
    if (counted) ms.push_back(frame.ms);
  });
  return median(ms);
}

// C:\MENU with 20 files, eight more of them programs, and two directories below it.
void lay_out_twenty_files(BenchDrive& drive, const Programs& p) {
  for (int n : {1, 2, 3}) drive.set_run_choice(n, p.trivial);
  BenchDrive::add_files(drive.menu(), 8, "prog%02d.exe");
  BenchDrive::add_files(drive.menu(), 7, "note%02d.txt");
  BenchDrive::add_files(drive.menu() / "games", 5, "game%d.exe");
  BenchDrive::add_files(drive.menu() / "tools", 5, "tool%d.exe");
}

void run(const Programs& p, Report& report) {
  Floor floor(p.trivial);
  // korvelin on its own in one drive C:, zantor's loop in another (one session per drive).
  BenchDrive alone(p.bin), loop(p.bin);
  lay_out_twenty_files(alone, p);
  lay_out_twenty_files(loop, p);
  const fs::path peak_file = loop.menu().parent_path().parent_path() / "peak";

  // The first frame and the turn side by side, so that they see the same load.
  std::vector<double> first_ms, first_bytes, turn_ms;
  {
    TimedSession zantor(loop.options(p.bin / "zantor"));
    const std::string menu_frame = zantor_menu(zantor);
    repeat(floor, [&](bool counted) {
      const FirstFrame first = korvelin_first_frame(alone, p);
      const Output turn = loop_turn(zantor, menu_frame);
      if (!counted) return;
      first_ms.push_back(first.output.ms);
      first_bytes.push_back(static_cast<double>(first.output.bytes));
      turn_ms.push_back(turn.ms);
    });
    zantor.end_by_click(command1.row, command1.col);
  }
  const Output file_down = list_down(alone, p, 2, floor);
  const Output dir_down = list_down(alone, p, 1, floor);
  const double zantor_kib = zantor_peak_kib(loop, p, peak_file, floor);
  const double c_kib = minimal_c_peak_kib(p, peak_file, floor);
  const std::optional<double> peer_ms = peer_menu_first_frame_ms(alone, floor);

  BenchDrive none(p.bin), all(p.bin);
  BenchDrive::add_files(none.menu(), many_files, "f%06d.txt");
  BenchDrive::add_files(all.menu(), many_files, "f%06d.exe");
  std::vector<double> twenty_ms, none_ms, none_kib, names_ms, pass_ms, all_ms, all_kib;
  repeat(floor, [&](bool counted) {
    const FirstFrame twenty = korvelin_first_frame(alone, p);
    const FirstFrame none_first = korvelin_first_frame(none, p);
    const double names = readdir_ms(none.menu());
    const double pass = readdir_and_fstatat_ms(all.menu());
    const FirstFrame all_first = korvelin_first_frame(all, p);
    if (!counted) return;
    twenty_ms.push_back(twenty.output.ms);
    none_ms.push_back(none_first.output.ms);
    none_kib.push_back(static_cast<double>(none_first.peak_kib));
    names_ms.push_back(names);
    pass_ms.push_back(pass);
    all_ms.push_back(all_first.output.ms);
    all_kib.push_back(static_cast<double>(all_first.peak_kib));
  });
  const Output many_down = list_down(all, p, 2, floor);

  const double f = floor.ms(), first = median(first_ms), turn = median(turn_ms), pass = median(pass_ms);
  const double bytes = median(first_bytes), twenty = median(twenty_ms), none_first = median(none_ms),
               all_first = median(all_ms), all_peak = median(all_kib);
  report.add({"floor: posix_spawn+exec+wait, static C program", f, "ms", {}});
  report.add({"floor: peak RSS, minimal C program with a child", c_kib, "KiB", {}});
  report.add({"korvelin: first frame", first, "ms", Check{first / f, 7, "first frame / floor <= 7"}});
  if (peer_ms) {
    report.add({"peer: dialog --menu first frame", *peer_ms, "ms", {}});
    report.add({"korvelin first frame / dialog's", first / *peer_ms, "", {}});
  }
  report.add({"korvelin: first frame bytes", bytes, "B", Check{bytes, 6144, "bytes <= 6 KiB"}});
  report.add({"loop turn through zantor", turn, "ms", Check{(turn - first) / f, 3, "(turn - first frame) / floor <= 3"}});
  report.add({"zantor: peak RSS while a child runs", zantor_kib, "KiB", Check{zantor_kib / c_kib, 1.25, "RSS / minimal C's <= 1.25"}});
  report.add({"file list Down: bytes", file_down.bytes * 1.0, "B", Check{file_down.bytes * 1.0, 100, "bytes <= 100"}});
  report.add({"file list Down: time", file_down.ms, "ms", {}});
  report.add({"dir list Down (refills the file list): bytes", dir_down.bytes * 1.0, "B", {}});
  report.add({"dir list Down (refills the file list): time", dir_down.ms, "ms", {}});
  report.add({"20 files: first frame (beside the 100,000)", twenty, "ms", {}});
  report.add({"100,000 files, none *.EXE: first frame", none_first, "ms", Check{none_first / twenty, 3, "/ 20-file first frame <= 3"}});
  report.add({"100,000 files, none *.EXE: peak RSS", median(none_kib), "KiB", {}});
  report.add({"100,000 files: one readdir pass", median(names_ms), "ms", {}});
  report.add({"100,000 files: one readdir+fstatat pass", pass, "ms", {}});
  report.add({"100,000 files, all *.EXE: first frame", all_first, "ms", Check{all_first / pass, 1.5, "/ readdir+fstatat pass <= 1.5"}});
  report.add({"100,000 files, all *.EXE: peak RSS", all_peak, "KiB", Check{all_peak / kib_per_mib, 25, "MiB <= 25"}});
  report.add({"100,000 files, all *.EXE: file list Down", many_down.ms, "ms", Check{many_down.ms / file_down.ms, 2, "/ 20-file Down <= 2"}});
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<fs::path> json;
  if (argc == 3 && std::string_view(argv[1]) == "--json") json = argv[2];
  else if (argc != 1) {
    std::cerr << "usage: zantor_bench [--json FILE]\n";
    return 2;
  }
  try {
    Report report;
    run({BENCH_BIN, BENCH_TRIVIAL, BENCH_SPAWN_AND_WAIT, BENCH_PEAK_PROBE}, report);
    report.print(std::cout);
    if (json) report.write_json_lines(*json);
  } catch (const std::exception& e) {
    std::cerr << "zantor_bench: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
