// The forms screen's cost: bytes sent to a terminal for a first frame and for a change of
// one cell, and the time to compose a full 80x25 frame and find what changed.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>
#include <cstdlib>
#include <memory>

#include "bench/common/counted_pty.h"
#include "platform/forms/controls/control.h"
#include "platform/forms/look/look.h"
#include "platform/forms/screen/curses_terminal.h"
#include "platform/forms/screen/memory_terminal.h"
#include "platform/forms/screen/screen.h"
#include "platform/forms/windows/desktop.h"
#include "platform/forms/windows/form.h"

namespace {

using namespace forms;

// Rows of text in the control's colours, like a list of names.
class Lines : public Control {
 public:
  using Control::Control;
  int first = 0;
  void draw(Screen& screen, Rect inside, const Look& look) const override {
    const Rect r = rect_in(inside);
    const Attr a = look.text_attr(back_color(), fore_color(), enabled());
    screen.fill(r, ' ', a);
    for (int row = 0; row < r.height; ++row)
      screen.text(r.top + row, r.left + 1, "PROGRAM" + std::to_string(first + row) + ".EXE", a);
  }
};

constexpr std::pair<std::int16_t, std::int16_t> scheme[] = {
    {0, 13}, {1, 3},   {4, 15}, {5, 4},   {7, 178}, {9, 3},  {10, 1},
    {11, 1}, {12, 15}, {13, 1}, {14, 14}, {16, 5},  {17, 15}};

// The menu's screen: the scheme, a borderless cyan form of 20 rows by 63 columns with
// two lists, and a title.
Lines& show_menu_like_form(Desktop& desktop) {
  for (auto [slot, value] : scheme) desktop.set_screen_setting(slot, value);
  auto form = std::make_unique<Form>("Form1");
  form->set_bounds(3, 9, 20, 63);
  form->set_border_style(BorderStyle::None);
  form->set_back_color(cyan);
  auto& dir = form->add<Lines>("Dir1");
  dir.set_bounds(2, 31, 5, 28);
  dir.set_back_color(blue);
  dir.set_fore_color(yellow);
  auto& file = form->add<Lines>("File1");
  file.set_bounds(7, 31, 5, 28);
  file.set_back_color(blue);
  file.set_fore_color(yellow);
  Form& f = desktop.load(std::move(form));
  f.show();
  return dir;
}

void on_utf8_xterm() {
  ::setenv("TERM", "xterm-256color", 1);
  ::setenv("LC_ALL", "C.UTF-8", 1);
}

void BM_FirstFrameBytes(benchmark::State& state) {
  on_utf8_xterm();
  std::size_t bytes = 0;
  for (auto _ : state) {
    bench::CountedPty pty;
    CursesTerminal terminal(pty.slave);
    Desktop desktop(terminal);
    show_menu_like_form(desktop);
    bytes = pty.drain();
    state.PauseTiming();
    terminal.take_down();
    pty.drain();
    state.ResumeTiming();
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_FirstFrameBytes)->Iterations(20)->Unit(benchmark::kMicrosecond);

// Also the time of the whole path for a change: compose, diff, the frame's bytes, the pty.
void BM_OneCellChangeBytes(benchmark::State& state) {
  on_utf8_xterm();
  bench::CountedPty pty;
  CursesTerminal terminal(pty.slave);
  Desktop desktop(terminal);
  Lines& dir = show_menu_like_form(desktop);
  dir.set_bounds(2, 31, 1, 28);  // one row: "PROGRAM0.EXE" against "PROGRAM1.EXE" is one cell
  desktop.refresh();
  pty.drain();
  std::size_t bytes = 0, frames = 0;
  for (auto _ : state) {
    dir.first ^= 1;
    desktop.refresh();
    bytes += pty.drain();
    ++frames;
  }
  state.counters["bytes"] = static_cast<double>(bytes) / static_cast<double>(frames);
  terminal.take_down();
}
BENCHMARK(BM_OneCellChangeBytes)->Unit(benchmark::kMicrosecond);

void BM_ComposeAndDiffFullFrame(benchmark::State& state) {
  MemoryTerminal terminal({25, 80});
  Desktop desktop(terminal);
  show_menu_like_form(desktop);
  for (auto _ : state) {
    desktop.refresh();  // draws every cell, then compares all 2000 with the last frame
    benchmark::DoNotOptimize(terminal.cells_changed());
  }
}
BENCHMARK(BM_ComposeAndDiffFullFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
