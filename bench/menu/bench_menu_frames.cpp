// Whole-program figures for the menu on a pseudo-terminal, each beside a bare
// fork/exec/wait of a trivial program:
// - start of korvelin (on its own) to its first complete frame;
// - "Run selected exe prog" to the menu's next first complete frame, through zantor
//   running a program that ends at once.
// A frame is complete when the screen shows, cell for cell, the text of the frame the
// menu settles on. Prints a table; with --json FILE it appends the figures as JSON lines.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/e2e/harness/pty_session.h"

extern char** environ;

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int samples = 21;
constexpr const char* title = "ZANTOR Menu Control Panel";

double ms_since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

void require(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(what);
}

// Drive C: in a temporary directory laid out as installed, with the trivial program as
// the first run choice. Everything starts in C:\MENU, so that every start of the menu
// shows the same frame.
class Bench {
 public:
  Bench() {
    char pattern[] = "/tmp/zantor-menu-bench-XXXXXX";
    require(::mkdtemp(pattern) != nullptr, "cannot make a temporary directory");
    root_ = pattern;
    fs::create_directories(menu());
    fs::create_directories(root_ / "run");
    fs::permissions(root_ / "run", fs::perms::owner_all);
    const fs::path bin = BENCH_BIN;
    fs::create_symlink(bin / "command", root_ / "c" / "COMMAND.COM");
    fs::create_symlink(bin / "korvelin", menu() / "KORVELIN.EXE");
    fs::create_symlink(BENCH_TRIVIAL, menu() / "VIRK1.EXE");
    std::ofstream(menu() / "COMMAND.DAT", std::ios::binary) << std::string(255, '\0');
  }
  ~Bench() { fs::remove_all(root_); }

  // A bare fork/exec/wait of the trivial program.
  double spawn_ms() const {
    char* argv[] = {const_cast<char*>(BENCH_TRIVIAL), nullptr};
    const auto start = Clock::now();
    pid_t pid;
    require(posix_spawn(&pid, argv[0], nullptr, nullptr, argv, environ) == 0, "cannot start the trivial program");
    int status = 0;
    ::waitpid(pid, &status, 0);
    return ms_since(start);
  }

  // korvelin on its own: start to first complete frame; then its exit command.
  double first_frame_ms() {
    const auto start = Clock::now();
    e2e::PtySession s(options({(fs::path(BENCH_BIN) / "korvelin").string()}));
    require(s.wait_for_text(settled()), "korvelin showed no frame");
    const double ms = ms_since(start);
    exit_menu(s);
    return ms;
  }

  // One turn through zantor: from Enter on "Run selected exe prog" to the next menu's
  // complete frame, `turns` times in one run of zantor.
  std::vector<double> turn_ms(int turns) {
    e2e::PtySession s(options({(fs::path(BENCH_BIN) / "zantor").string()}));
    require(s.wait_for_text(settled()), "zantor showed no menu");
    std::vector<double> figures;
    for (int i = 0; i < turns; ++i) {
      // A parameter in Text1 (Drive1 to Text1), so that the old frame is not the settled
      // one; then to Command3.
      s.send(std::string(6, '\t') + "x\t\t");
      require(s.wait_quiet(30ms), "the menu did not settle");
      const auto start = Clock::now();
      s.send("\r");
      require(s.wait_for_text(settled()), "the next menu showed no frame");
      figures.push_back(ms_since(start));
      s.wait_quiet(30ms);
    }
    exit_menu(s);
    return figures;
  }

  // The frame every start of the menu settles on, learnt from one start.
  void learn_frame() {
    e2e::PtySession s(options({(fs::path(BENCH_BIN) / "korvelin").string()}));
    require(s.wait_for_text(title) && s.wait_quiet(300ms), "korvelin showed no frame");
    frame_ = s.screen_text();
    exit_menu(s);
  }

 private:
  fs::path menu() const { return root_ / "c" / "MENU"; }
  const std::string& settled() const { return frame_; }

  e2e::Options options(std::vector<std::string> argv) const {
    e2e::Options o;
    o.argv = std::move(argv);
    o.env = {"ZANTOR_DRIVES=C=" + (root_ / "c").string(), "XDG_RUNTIME_DIR=" + (root_ / "run").string(),
             "LANG=C.UTF-8", "LC_ALL=C.UTF-8"};
    o.unset = {"ZANTOR_SESSION", "COMSPEC"};
    o.cwd = menu().string();
    return o;
  }

  static void exit_menu(e2e::PtySession& s) {
    s.send("\t\t\t\r");  // Drive1 to Command1, Enter
    require(s.wait_exit().has_value(), "the menu did not end");
  }

  fs::path root_;
  std::string frame_;
};

struct Figure {
  std::string name;
  double value, floor;
};

void print(const std::vector<Figure>& figures, const char* json_file) {
  std::printf("%-52s %10s %10s %7s\n", "menu (medians)", "ms", "floor ms", "ratio");
  for (const auto& f : figures)
    std::printf("%-52s %10.3f %10.3f %7.1f\n", f.name.c_str(), f.value, f.floor, f.value / f.floor);
  if (json_file) {
    std::ofstream out(json_file, std::ios::app);
    for (const auto& f : figures)
      out << "{\"bench\":\"menu\",\"name\":\"" << f.name << "\",\"unit\":\"ms\",\"value\":" << f.value
          << ",\"floor\":" << f.floor << ",\"ratio\":" << f.value / f.floor << "}\n";
  }
}

}  // namespace

int main(int argc, char** argv) {
  const char* json_file = argc == 3 && std::string(argv[1]) == "--json" ? argv[2] : nullptr;
  try {
    Bench bench;
    bench.learn_frame();
    std::vector<double> spawn, first, turn;
    for (int i = 0; i < samples; ++i) {
      spawn.push_back(bench.spawn_ms());
      first.push_back(bench.first_frame_ms());
    }
    turn = bench.turn_ms(samples);
    const double floor = median(spawn);
    print({{"korvelin start to first complete frame", median(first), floor},
           {"Run selected exe prog to the next menu's frame", median(turn), floor}},
          json_file);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bench_menu_frames: %s\n", e.what());
    return 1;
  }
  return 0;
}
