// The lists on a directory of 100,000 entries: the time to read and show it (a directory
// list over 100,000 subdirectories, a file list over 100,000 files that all match its
// pattern or none do), and for one Down in each list the time and the bytes a real
// terminal is sent.
#include <benchmark/benchmark.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/common/counted_pty.h"
#include "platform/dos/session.h"
#include "platform/dos/temp_drives.h"
#include "platform/forms/controls/dir_list.h"
#include "platform/forms/controls/file_list.h"
#include "platform/forms/screen/curses_terminal.h"
#include "platform/forms/screen/memory_terminal.h"
#include "platform/forms/windows/desktop.h"
#include "platform/forms/windows/form.h"

namespace {

namespace fs = std::filesystem;
using namespace forms;

constexpr int entries = 100'000;

// Drive C: with FILES\ (100,000 files F000000.EXE ...) and DIRS\ (100,000 subdirectories).
class Drive {
 public:
  Drive() {
    fs::create_directory(root_ / "files");
    fs::create_directory(root_ / "dirs");
    char entry[32];
    for (int i = 0; i < entries; ++i) {
      std::snprintf(entry, sizeof entry, "f%06d.exe", i);
      const int fd =
          ::open((root_ / "files" / entry).c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
      if (fd < 0) std::abort();
      ::close(fd);
      std::snprintf(entry, sizeof entry, "d%06d", i);
      if (::mkdir((root_ / "dirs" / entry).c_str(), 0755) != 0) std::abort();
    }
    drives_.start_session("C");
  }
  const fs::path& root() const { return root_; }
  ~Drive() { dos::reset_session(); }

 private:
  dos::test::TempDrives drives_{"controls-bench"};
  const fs::path root_ = drives_.c();
};

// The menu's two lists on its borderless form, the directory list showing `dir_path`
// and the file list `file_path` with `pattern`.
struct Lists {
  DirList* dir;
  FileList* files;
};
Lists show_lists(Desktop& desktop, const char* dir_path, const char* file_path,
                 const char* pattern) {
  auto form = std::make_unique<Form>("Form1");
  form->set_bounds(3, 9, 20, 63);
  form->set_border_style(BorderStyle::None);
  form->set_back_color(cyan);
  auto& dir = form->add<DirList>("Dir1");
  dir.set_bounds(2, 31, 5, 28);
  dir.set_path(dir_path);
  auto& files = form->add<FileList>("File1");
  files.set_bounds(7, 31, 5, 28);
  files.set_path(file_path);
  files.set_pattern(pattern);
  Form& f = desktop.load(std::move(form));
  f.show();
  return {&dir, &files};
}

// The floor the lists are measured against: one pass of readdir and fstatat over FILES\.
void BM_ReaddirAndFstatat(benchmark::State& state, const fs::path& files) {
  for (auto _ : state) {
    DIR* dir = ::opendir(files.c_str());
    struct stat st {};
    std::size_t n = 0;
    while (const dirent* entry = ::readdir(dir))
      n += ::fstatat(::dirfd(dir), entry->d_name, &st, 0) == 0;
    ::closedir(dir);
    benchmark::DoNotOptimize(n);
  }
}

void BM_DirListReadAndShow(benchmark::State& state) {
  MemoryTerminal terminal({25, 80});
  Desktop desktop(terminal);
  Lists lists = show_lists(desktop, "C:\\DIRS", "C:\\", "*.*");
  for (auto _ : state) {
    lists.dir->refresh();
    desktop.refresh();
  }
  state.counters["entries"] = lists.dir->list_count();
}
BENCHMARK(BM_DirListReadAndShow)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_FileListReadAndShow(benchmark::State& state) {
  MemoryTerminal terminal({25, 80});
  Desktop desktop(terminal);
  Lists lists = show_lists(desktop, "C:\\", "C:\\FILES", state.range(0) ? "*.EXE" : "*.COM");
  for (auto _ : state) {
    lists.files->refresh();
    desktop.refresh();
  }
  state.counters["entries"] = lists.files->list_count();
}
BENCHMARK(BM_FileListReadAndShow)
    ->ArgName("all_match")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

// One Down (then Up, to come back) in a list of 100,000 entries, through the real terminal.
void down_in(benchmark::State& state, bool in_directory_list) {
  ::setenv("TERM", "xterm-256color", 1);
  ::setenv("LC_ALL", "C.UTF-8", 1);
  bench::CountedPty pty;
  CursesTerminal terminal(pty.slave);
  Desktop desktop(terminal);
  Lists lists = show_lists(desktop, "C:\\DIRS", "C:\\FILES", "*.EXE");
  Control& list = in_directory_list ? static_cast<Control&>(*lists.dir) : *lists.files;
  desktop.active()->set_focus(list);
  desktop.dispatch(Event{key(Key::Down)});  // the file list starts with no entry highlighted
  desktop.refresh();
  pty.drain();
  std::size_t bytes = 0, moves = 0;
  bool down = true;
  for (auto _ : state) {
    desktop.dispatch(Event{key(down ? Key::Down : Key::Up)});
    desktop.refresh();
    bytes += pty.drain();
    ++moves;
    down = !down;
  }
  state.counters["bytes"] = static_cast<double>(bytes) / static_cast<double>(moves);
  terminal.take_down();
}

void BM_FileListDown(benchmark::State& state) { down_in(state, false); }
BENCHMARK(BM_FileListDown)->Unit(benchmark::kMicrosecond);

void BM_DirListDown(benchmark::State& state) { down_in(state, true); }
BENCHMARK(BM_DirListDown)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  const Drive drive;  // made once, before the benchmarks, and removed after them
  benchmark::RegisterBenchmark("BM_ReaddirAndFstatat", BM_ReaddirAndFstatat, drive.root() / "files")
      ->Unit(benchmark::kMillisecond)
      ->MinTime(2.0);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
