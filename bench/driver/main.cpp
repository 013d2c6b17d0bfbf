// zantor_bench: the whole-program figures of `make bench`. The real programs run on an
// 80x25 pseudo-terminal (xterm-256color, UTF-8) whose screen is read through libvterm;
// each figure is the median of `samples` runs after a warm-up, and each target is a ratio
// of figures of this same run. Prints a table; with --json FILE writes it as JSON lines;
// with --start-up measures only the start-up figures (the first frame, its peers, a turn).
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "bench/driver/bench_drive.h"
#include "bench/driver/floors.h"
#include "bench/driver/measurements.h"
#include "bench/driver/report.h"
#include "bench/driver/timed_session.h"

namespace {

namespace fs = std::filesystem;
using namespace bench;

constexpr int many_files = 100'000;
constexpr double kib_per_mib = 1024;
constexpr const char* dash = "/bin/dash";

// C:\MENU with 20 files, eight more of them programs, and two directories below it.
void lay_out_twenty_files(BenchDrive& drive, const Programs& p) {
  // All three choices link to the program the floor starts, so a loop turn and the floor run the
  // same child.
  for (int n : {1, 2, 3}) drive.set_run_choice(n, p.trivial);
  BenchDrive::add_files(drive.menu(), 8, "prog%02d.exe");
  BenchDrive::add_files(drive.menu(), 7, "note%02d.txt");
  BenchDrive::add_files(drive.menu() / "games", 5, "game%d.exe");
  BenchDrive::add_files(drive.menu() / "tools", 5, "tool%d.exe");
}

void write_file(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

// A peer's first frame beside the menu's, or a line saying why it was not measured.
void add_peer(Report& report, const std::string& name, const std::optional<FrameStarts>& peer,
              const std::vector<double>& ms, double first) {
  // A missing peer is only noted, so the benchmark also runs on a machine without it.
  if (!peer) {
    report.note("peer: " + name +
                " is not installed (scripts/deps --bench installs it): its figures are skipped");
    return;
  }
  const double peer_ms = median(ms);
  report.add({"peer: " + name + " --menu, twelve entries: first frame", peer_ms, "ms", {}});
  // The ratio is both the figure shown and the one checked: 12 ms against a peer's 10 ms gives 1.2
  // and misses the 1.0 target.
  report.add({"korvelin first frame / " + name + "'s", first / peer_ms, "",
              Check{first / peer_ms, 1.0, "first frame / " + name + "'s <= 1.0"}});
  report.add(
      {"peer: " + name + " first frame bytes", static_cast<double>(peer->bytes().size()), "B", {}});
}

// The start-up figures: the menu's first frame beside its floors and peers, and one turn
// of zantor's loop, side by side so that they see the same load.
void start_up(const Programs& p, Report& report, Floor& floor, BenchDrive& alone,
              BenchDrive& loop) {
  std::vector<double> first_ms, static_first_ms, floor_first_ms, first_bytes, turn_ms;
  std::vector<double> dialog_ms, whiptail_ms;
  // Constructing these already runs each program once, to record the screen that every later start
  // must reach.
  const KorvelinStarts korvelin(alone, p), static_korvelin(alone, p, p.korvelin_static);
  // Two levels above C:\MENU lies outside drive C:, so the extra file cannot turn up in the menu's
  // lists.
  const fs::path frame_file = alone.menu().parent_path().parent_path() / "frame";
  // The file must be written before frame_floor is called, because that starts its program on the
  // file at once.
  write_file(frame_file, korvelin.bytes());
  const FrameStarts frame_floor_starts = frame_floor(alone, p, frame_file, menu_title);
  const std::optional<FrameStarts> dialog = peer_menu(alone, "dialog");
  const std::optional<FrameStarts> whiptail = peer_menu(alone, "whiptail");
  {
    // This one session stays open through all the passes. The screen it settles on is what each
    // loop turn has to bring back.
    TimedSession zantor(loop.options(p.bin / "zantor"));
    const std::string menu_frame = zantor.settled_screen(menu_title);
    repeat(floor, [&](bool counted) {
      const FirstFrame first = korvelin.next();
      const FirstFrame static_first = static_korvelin.next();
      const Output floor_first = frame_floor_starts.next();
      // The 0 for a missing peer is only a filler: the pushes below test the same optional, so it
      // never reaches a median.
      const double dialog_first = dialog ? dialog->next().ms : 0;
      const double whiptail_first = whiptail ? whiptail->next().ms : 0;
      const Output turn = loop_turn(zantor, menu_frame);
      // A pass that is not counted still starts every program, so each has run before its first
      // figure is kept.
      if (!counted) return;
      first_ms.push_back(first.output.ms);
      static_first_ms.push_back(static_first.output.ms);
      floor_first_ms.push_back(floor_first.ms);
      first_bytes.push_back(static_cast<double>(first.output.bytes));
      if (dialog) dialog_ms.push_back(dialog_first);
      if (whiptail) whiptail_ms.push_back(whiptail_first);
      turn_ms.push_back(turn.ms);
    });
    exit_menu(zantor);
  }
  // Taken after the block above has closed zantor's session, so that no menu is left waiting
  // beside these starts.
  const double back_to_back = floor.back_to_back_ms();
  const double f = floor.ms(), first = median(first_ms), turn = median(turn_ms);
  const double bytes = median(first_bytes);
  report.add({"floor: posix_spawn+exec+wait, static C program", f, "ms", {}});
  report.add({"floor: the same back to back (a busy machine)", back_to_back, "ms", {}});
  // The time is shown in ms but judged as a multiple of the floor: 3 ms over a 0.5 ms floor is 6,
  // within the limit of 7.
  report.add(
      {"korvelin: first frame", first, "ms", Check{first / f, 7, "first frame / floor <= 7"}});
  report.add({"korvelin: first frame / back-to-back floor", first / back_to_back, "", {}});
  const double floor_first = median(floor_first_ms);
  report.add({"floor: the first frame in one write, static C", floor_first, "ms", {}});
  report.add({"korvelin first frame / one-write floor", first / floor_first, "",
              Check{first / floor_first, 2.5, "first frame / one-write floor <= 2.5"}});
  const double static_first = median(static_first_ms);
  report.add({"korvelin as one static image: first frame", static_first, "ms", {}});
  report.add({"korvelin with shared libraries / static image", first / static_first, "",
              Check{first / static_first, 1.1, "first frame / static image's <= 1.1"}});
  add_peer(report, "dialog", dialog, dialog_ms, first);
  add_peer(report, "whiptail", whiptail, whiptail_ms, first);
  report.add({"korvelin: first frame bytes", bytes, "B", Check{bytes, 6144, "bytes <= 6 KiB"}});
  // A turn ends with the menu's screen drawn again, so one first frame is taken off before
  // dividing. A turn of 5 ms, a first frame of 3 ms and a floor of 1 ms give 2, within the limit
  // of 3.
  report.add({"loop turn through zantor", turn, "ms",
              Check{(turn - first) / f, 3, "(turn - first frame) / floor <= 3"}});
}

// Memory, the lists' Down, and the menu in a directory of 100,000 files.
void lists_and_memory(const Programs& p, Report& report, Floor& floor, BenchDrive& alone,
                      BenchDrive& loop) {
  // The number is how many tabs lead to the list: two for the file list, one for the directory
  // list.
  const Output file_down = list_down(alone, p, 2, floor);
  const Output dir_down = list_down(alone, p, 1, floor);
  const double zantor_kib = zantor_peak_kib(loop, p, floor);
  const double c_kib = minimal_c_peak_kib(loop, p, floor);

  // These two drives hold 200,000 files between them and are made here, so a --start-up run does
  // not pay for them. They differ in the extension alone: no .txt file matches *.EXE and each .exe
  // file does.
  BenchDrive none(p.bin), all(p.bin);
  BenchDrive::add_files(none.menu(), many_files, "f%06d.txt");
  BenchDrive::add_files(all.menu(), many_files, "f%06d.exe");
  const KorvelinStarts twenty_files(alone, p), no_match(none, p), all_match(all, p);
  std::vector<double> twenty_ms, none_ms, none_kib, names_ms, pass_ms, all_ms, all_kib;
  repeat(floor, [&](bool counted) {
    const FirstFrame twenty = twenty_files.next();
    const FirstFrame none_first = no_match.next();
    // Each floor reads the same directory as the start it is set against: names alone for the .txt
    // drive, names and fstatat for the .exe drive.
    const double names = readdir_ms(none.menu());
    const double pass = readdir_and_fstatat_ms(all.menu());
    const FirstFrame all_first = all_match.next();
    if (!counted) return;
    twenty_ms.push_back(twenty.output.ms);
    none_ms.push_back(none_first.output.ms);
    none_kib.push_back(static_cast<double>(none_first.peak_kib));
    names_ms.push_back(names);
    pass_ms.push_back(pass);
    all_ms.push_back(all_first.output.ms);
    all_kib.push_back(static_cast<double>(all_first.peak_kib));
  });
  // Kept out of the passes above because list_down opens one session and runs its own passes in
  // it.
  const Output many_down = list_down(all, p, 2, floor);

  // The interpreter's start and end around one internal command, beside a small shell's.
  std::vector<double> command_ms, dash_ms;
  // These commands run without a pseudo-terminal, so they get the drive's variables directly
  // instead of through options.
  const auto command_env = alone.environment();
  const bool have_dash = fs::exists(dash);
  repeat(floor, [&](bool counted) {
    const double command =
        spawn_and_wait_ms({(p.bin / "command").string(), "/C", "cd c:\\menu"}, command_env);
    // Without dash the list fills with zeros, and have_dash keeps their median out of the report.
    const double peer = have_dash ? spawn_and_wait_ms({dash, "-c", "cd /"}) : 0;
    if (!counted) return;
    command_ms.push_back(command);
    dash_ms.push_back(peer);
  });

  // Each command of C:\DOS from its start to its end, beside the interpreter's around REM.
  const struct {
    const char* name;
    std::vector<std::string> args;
    // The exit status that counts as success. choice is expected to end with 1, since it takes y,
    // the first of its choices, when its zero seconds are up. sort has no arguments and reads
    // standard input, which is /dev/null, so it meets the end of its input at once.
    int status;
  } dos_commands[] = {
      {"attrib", {"C:\\COMMAND.COM"}, 0},
      {"choice", {"/c:y", "/t:y,00"}, 1},
      {"find", {"/v", "x", "C:\\MENU\\COMMAND.DAT"}, 0},
      {"sort", {}, 0},
  };
  std::vector<double> rem_ms;
  // Kept in the order of dos_commands, so index i means the same command here, in `each` and in
  // the report.
  std::vector<std::vector<double>> dos_command_ms(std::size(dos_commands));
  repeat(floor, [&](bool counted) {
    const double rem = spawn_and_wait_ms({(p.bin / "command").string(), "/C", "rem"}, command_env);
    // Collected locally first, so that the times of an uncounted pass are simply dropped.
    std::vector<double> each;
    for (const auto& c : dos_commands) {
      std::vector<std::string> argv = {(p.bin / c.name).string()};
      argv.insert(argv.end(), c.args.begin(), c.args.end());
      rest();  // each after the same quiet as the interpreter's start
      each.push_back(spawn_and_wait_ms(argv, command_env, c.status));
    }
    if (!counted) return;
    rem_ms.push_back(rem);
    for (std::size_t i = 0; i < each.size(); ++i) dos_command_ms[i].push_back(each[i]);
  });

  const double pass = median(pass_ms);
  const double twenty = median(twenty_ms), none_first = median(none_ms), all_first = median(all_ms),
               all_peak = median(all_kib);
  report.add({"floor: peak RSS, minimal C program with a child", c_kib, "KiB", {}});
  // Shown in KiB, judged against the C program: 1200 KiB over 1000 KiB is 1.2, within 1.25.
  report.add({"zantor: peak RSS while a child runs", zantor_kib, "KiB",
              Check{zantor_kib / c_kib, 1.25, "RSS / minimal C's <= 1.25"}});
  const double command = median(command_ms);
  report.add({"command /C cd c:\\menu: start to end", command, "ms", {}});
  if (have_dash) {
    const double dash_start = median(dash_ms);
    report.add({"peer: dash -c 'cd /'", dash_start, "ms", {}});
    report.add({"command /C cd c:\\menu / dash's", command / dash_start, "", {}});
  }
  const double rem = median(rem_ms);
  report.add({"command /C rem: start to end", rem, "ms", {}});
  // rem goes through the interpreter's start and end with next to nothing between them, so the
  // limit lets a command cost at most a tenth more than that.
  for (std::size_t i = 0; i < std::size(dos_commands); ++i) {
    const std::string name = dos_commands[i].name;
    const double ms = median(dos_command_ms[i]);
    report.add({"C:\\DOS " + name + ": start to end", ms, "ms",
                Check{ms / rem, 1.1, name + " / command /C rem <= 1.1"}});
  }
  // The * 1.0 makes the whole number a double, which the braces would otherwise refuse as a
  // narrowing conversion.
  report.add({"file list Down: bytes", file_down.bytes * 1.0, "B",
              Check{file_down.bytes * 1.0, 100, "bytes <= 100"}});
  report.add({"file list Down: time", file_down.ms, "ms", {}});
  report.add({"dir list Down (refills the file list): bytes", dir_down.bytes * 1.0, "B", {}});
  report.add({"dir list Down (refills the file list): time", dir_down.ms, "ms", {}});
  report.add({"20 files: first frame (beside the 100,000)", twenty, "ms", {}});
  const double names = median(names_ms);
  report.add({"100,000 files: one readdir pass", names, "ms", {}});
  // Judged against names alone, so a menu that called fstatat on files its pattern rules out would
  // have little room for it.
  report.add({"100,000 files, none *.EXE: first frame", none_first, "ms",
              Check{none_first / names, 1.5, "/ one readdir pass <= 1.5"}});
  report.add(
      {"100,000 files, none *.EXE: first frame / 20-file frame", none_first / twenty, "", {}});
  report.add({"100,000 files, none *.EXE: peak RSS", median(none_kib), "KiB", {}});
  report.add({"100,000 files: one readdir+fstatat pass", pass, "ms", {}});
  report.add({"100,000 files, all *.EXE: first frame", all_first, "ms",
              Check{all_first / pass, 1.5, "/ readdir+fstatat pass <= 1.5"}});
  // Shown in KiB but checked in MiB: 20480 KiB is 20 MiB, within 25.
  report.add({"100,000 files, all *.EXE: peak RSS", all_peak, "KiB",
              Check{all_peak / kib_per_mib, 25, "MiB <= 25"}});
  // Both sides are one Down in the file list, so a cost that grew with the number of entries would
  // show up as a large ratio.
  report.add({"100,000 files, all *.EXE: file list Down", many_down.ms, "ms",
              Check{many_down.ms / file_down.ms, 2, "/ 20-file Down <= 2"}});
}

void run(const Programs& p, Report& report, bool start_up_only) {
  // The drives must be laid out before start_up, which records the menu's screen with these files
  // on it. lists_and_memory then uses the same two drives again.
  Floor floor(p.trivial);
  // korvelin on its own in one drive C:, zantor's loop in another (one session per drive).
  BenchDrive alone(p.bin), loop(p.bin);
  lay_out_twenty_files(alone, p);
  lay_out_twenty_files(loop, p);
  start_up(p, report, floor, alone, loop);
  if (!start_up_only) lists_and_memory(p, report, floor, alone, loop);
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<fs::path> json;
  bool start_up_only = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // A --json with nothing after it fails this test and ends in the usage message. Whatever
    // follows it is taken as the file name, even another option.
    if (arg == "--json" && i + 1 < argc) {
      json = argv[++i];
    } else if (arg == "--start-up") {
      start_up_only = true;
    } else {
      std::cerr << "usage: zantor_bench [--json FILE] [--start-up]\n";
      return 2;
    }
  }
  try {
    Report report;
    // The values fill Programs by position, so their order must follow that of its fields.
    run({BENCH_BIN, BENCH_KORVELIN_STATIC, BENCH_TRIVIAL, BENCH_FRAME_FLOOR, BENCH_SPAWN_AND_WAIT,
         BENCH_PEAK_PROBE},
        report, start_up_only);
    // Nothing is printed before all measurements are done, so one that throws leaves no partial
    // table, just the message and status 1.
    std::cout << "80x25 pseudo-terminal, TERM=xterm-256color, LANG=C.UTF-8; medians of " << samples
              << " runs after a warm-up\n";
    report.print(std::cout);
    if (json) report.write_json_lines(*json);
  } catch (const std::exception& e) {
    std::cerr << "zantor_bench: " << e.what() << '\n';
    return 1;
  }
  // Status 0 says that the run finished. The checks show in the report and do not alter it here.
  return 0;
}
