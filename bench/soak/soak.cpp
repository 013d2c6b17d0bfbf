// The soak: the real zantor on a pseudo-terminal, on a temporary drive C: as installed, for
// SOAK_TURNS (1,000 unless set) turns of launcher -> menu -> viewer -> menu: each turn types
// "turn <n>" as the parameters of the third run choice, runs it, sees the viewer show
// TURN <n> and closes it, and the menu comes back. It prints zantor's memory and open
// descriptors after the first menu and after the last, then ends the loop with "Exit Menu
// Program to Sytsem" and prints whatever is left over: processes (this driver adopts every
// orphan of its descendants), the session's private directory, temporary files and new
// entries on drive C:. Ends with status 1 when a turn fails or something is left over.
#include <sys/prctl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <set>
#include <string>

#include "bench/soak/process_figures.h"
#include "platform/dos/ascii_case.h"
#include "tests/e2e/faults/installed_system.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

int turns_wanted() {
  const char* turns = std::getenv("SOAK_TURNS");
  return turns && std::atoi(turns) > 0 ? std::atoi(turns) : 1000;
}

std::set<std::string> entries_below(const fs::path& dir) {
  std::set<std::string> names;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(dir, ec);
       it != fs::recursive_directory_iterator(); it.increment(ec)) {
    names.insert(fs::relative(it->path(), dir).string());
  }
  return names;
}

// In upper case: the menu makes the command file anew under the name as it writes it.
std::set<std::string> dos_names_below(const fs::path& dir) {
  std::set<std::string> names;
  for (const std::string& name : entries_below(dir)) names.insert(dos::upper(name));
  return names;
}

// The names a session's private directory gets in /tmp when there is no other place.
std::set<std::string> session_directories_in_tmp() {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator("/tmp")) {
    const std::string name = entry.path().filename().string();
    if (name.size() == 21 && name.starts_with("zantor-session-")) names.insert(name);
  }
  return names;
}

void print_figures(const char* when, pid_t zantor) {
  const soak::ProcessFigures f = soak::figures_of(zantor);
  std::cout << when << ": zantor VmRSS " << f.rss_kb << " kB, VmHWM " << f.hwm_kb << " kB, "
            << f.descriptors.size() << " open descriptors\n";
  for (const auto& d : f.descriptors) std::cout << "    " << d << '\n';
}

bool run_turn(e2e::PtySession& s, int turn) {
  const std::string number = std::to_string(turn);
  s.click(faults::virk3_choice.row, faults::virk3_choice.col);
  s.click(faults::text1.row, faults::text1.col);
  s.send("turn " + number);
  s.click(faults::command3.row, faults::command3.col);
  if (!s.wait_for_text("TURN " + number) || !s.wait_quiet(50ms)) return false;
  s.send("\x1b-");  // Alt+-: the control menu; then Close
  s.send("c");
  return faults::menu_shown(s);
}

// Every line of `found` under `title`; the count of them.
std::size_t report(const std::string& title, const std::set<std::string>& found) {
  std::cout << title << ": " << (found.empty() ? "none" : std::to_string(found.size())) << '\n';
  for (const auto& f : found) std::cout << "    " << f << '\n';
  return found.size();
}

}  // namespace

int main() {
  // zantor's descriptors are its own: none is handed down from whoever started the soak.
  ::close_range(3, ~0U, 0);
  ::setenv("ZANTOR_BIN", SOAK_BIN, 0);
  ::prctl(PR_SET_CHILD_SUBREAPER, 1);
  const int turns = turns_wanted();
  const faults::InstalledSystem system;
  const fs::path tmp = system.root() / "tmp";
  fs::create_directory(tmp);
  const auto drive_before = dos_names_below(system.c());
  const auto tmp_before = session_directories_in_tmp();

  const auto started = Clock::now();
  auto s = system.start_zantor({"TMPDIR=" + tmp.string()});
  std::cout << "soak: " << turns
            << " turns of launcher -> menu -> virk3 -> menu on drive C: " << system.c().string()
            << '\n';
  print_figures("start", s->pid());
  for (int turn = 1; turn <= turns; ++turn) {
    if (!run_turn(*s, turn)) {
      std::cout << "turn " << turn << " failed; the screen:\n" << s->screen_text() << '\n';
      return 1;
    }
    if (turn % 100 == 0) std::cout << "  " << turn << " turns\n" << std::flush;
  }
  print_figures("end", s->pid());
  const double seconds = std::chrono::duration<double>(Clock::now() - started).count();

  s->click(faults::command1.row, faults::command1.col);
  const auto status = faults::exit_status(*s);
  std::cout << "zantor ended "
            << (status ? "with status " + std::to_string(*status) : std::string("otherwise"))
            << "; " << seconds << " s, " << seconds * 1000 / turns << " ms a turn\n";

  std::set<std::string> processes;
  for (const pid_t child : soak::children_of(::getpid())) {
    if (child != s->pid()) processes.insert(std::to_string(child) + " " + soak::command_of(child));
  }
  std::set<std::string> drive_new;
  for (const auto& name : dos_names_below(system.c())) {
    if (!drive_before.contains(name)) drive_new.insert(name);
  }
  std::set<std::string> tmp_new;
  for (const auto& name : session_directories_in_tmp()) {
    if (!tmp_before.contains(name))
      tmp_new.insert("/tmp/" + name + " (a session directory, maybe another's)");
  }
  std::size_t left = report("leftover processes", processes);
  left += report("leftover in the sessions' run directory", entries_below(system.run()));
  left += report("leftover in TMPDIR", entries_below(tmp));
  left += report("new on drive C:", drive_new);
  report("new session directories in /tmp", tmp_new);
  const bool exit_line_left = system.command_file() == faults::exit_line;
  std::cout << "command file: " << (exit_line_left ? "the exit line" : "not the exit line") << '\n';
  return status == 0 && left == 0 && exit_line_left ? 0 : 1;
}
