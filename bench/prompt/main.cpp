// zantor_prompt_bench: the file commands of the Shell to Dos prompt and a batch loop beside
// the host tools a user would otherwise reach for. Each pair runs in the same round, one
// after the other, on a disk file system (the build tree's); each figure is the median of
// its rounds. Prints a table; with --json FILE writes it as JSON lines.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "bench/driver/report.h"
#include "bench/prompt/terminal_prompt.h"
#include "bench/prompt/timed_run.h"
#include "bench/prompt/work_tree.h"

namespace {

namespace fs = std::filesystem;
using namespace bench;

// Where the programs are: this build's, or another given with --bin (to compare builds).
fs::path bin = BENCH_BIN;
const fs::path work = BENCH_WORK;

// One figure beside its comparator: `rounds` rounds, each running `prepare`, then the
// figure's run and the comparator's (every other round the other way round).
struct Pair {
  double ours = 0, theirs = 0;
  double ratio() const { return ours / theirs; }
};
Pair interleaved(int rounds, const std::function<void()>& prepare_ours,
                 const std::function<double()>& ours, const std::function<void()>& prepare_theirs,
                 const std::function<double()>& theirs) {
  std::vector<double> a, b;
  for (int i = 0; i <= rounds; ++i) {  // the first round warms up
    double x = 0, y = 0;
    if (i % 2 == 0) {
      prepare_ours();
      x = ours();
      prepare_theirs();
      y = theirs();
    } else {
      prepare_theirs();
      y = theirs();
      prepare_ours();
      x = ours();
    }
    if (i == 0) continue;
    a.push_back(x);
    b.push_back(y);
  }
  return {median(a), median(b)};
}

void nothing() {}

class Prompt {
 public:
  Prompt()
      : c_(work / "c"),
        d_(work / "d"),
        sessions_(work / "sessions"),
        env_(environment_with({"ZANTOR_DRIVES=C=" + c_.string() + ";D=" + d_.string(),
                               "TMPDIR=" + sessions_.string(), "LANG=C.UTF-8"},
                              {"ZANTOR_SESSION", "XDG_RUNTIME_DIR", "COPYCMD"})) {
    fs::create_directories(c_ / "menu");
    fs::create_directories(d_);
    fs::create_directories(sessions_);
  }
  const fs::path& d() const { return d_; }
  const fs::path& c() const { return c_; }

  // `command /C line` on drives C: and D:, a new session each time (as a program started
  // outside any), its state on the disk.
  double run(const std::string& line, bool any_status = false) const {
    return timed_run({(bin / "command").string(), "/C", line}, env_, d_.string(), any_status);
  }
  double run_in(const std::vector<std::string>& env, const std::string& line) const {
    return timed_run({(bin / "command").string(), "/C", line}, env, d_.string());
  }
  const std::vector<std::string>& env() const { return env_; }

 private:
  fs::path c_, d_, sessions_;
  std::vector<std::string> env_;
};

double shell(const std::string& script, const fs::path& dir) {
  return timed_run({"sh", "-c", script}, environment_with({}, {}), dir.string());
}

void copy_rows(const Prompt& p, Report& report) {
  for (const int count : {1000, 10000}) {
    const fs::path src = p.d() / ("src" + std::to_string(count));
    make_files(src, count, 1024, "f%05d.dat");
    const std::string n = std::to_string(count);
    const Pair pair = interleaved(
        count > 1000 ? 3 : 5, [&] { fresh_directory(p.d() / "t"); },
        [&] { return p.run("copy d:\\src" + n + "\\*.* d:\\t"); },
        [&] { fresh_directory(p.d() / "u"); },
        [&] { return shell("cp " + src.string() + "/* u/ && sync -f u", p.d()); });
    report.add({"COPY " + n + " files of 1 KiB into an empty directory", pair.ours, "ms", {}});
    report.add({"  cp + sync -f of the same", pair.theirs, "ms", {}});
    report.add(
        {"  COPY " + n + " / cp + sync -f", pair.ratio(), "", Check{pair.ratio(), 1.5, "<= 1.5"}});
  }
  // Into a directory of 100,000 entries whose last entry was made just before the copy.
  const fs::path big = p.d() / "big";
  make_files(big, 100000, 0, "e%06d");
  const fs::path src = p.d() / "src1000";
  int stamp = 0;
  const Pair pair = interleaved(
      5,
      [&] {
        for (int i = 0; i < 1000; ++i) {
          char name[32];
          std::snprintf(name, sizeof name, "f%05d.dat", i);
          fs::remove(big / name);
        }
        std::ofstream(big / ("last" + std::to_string(stamp++)));
      },
      [&] { return p.run("copy d:\\src1000\\*.* d:\\big"); }, [&] { fresh_directory(p.d() / "t"); },
      [&] { return p.run("copy d:\\src1000\\*.* d:\\t"); });
  report.add({"COPY 1,000 files into 100,000 entries just written", pair.ours, "ms", {}});
  report.add({"  the same into an empty directory", pair.theirs, "ms", {}});
  report.add({"  into 100,000 / into empty", pair.ratio(), "", Check{pair.ratio(), 1.5, "<= 1.5"}});
}

void type_row(const Prompt& p, Report& report) {
  make_text(p.d() / "big.txt", 50'000'000);
  const Pair pair = interleaved(
      5, nothing, [&] { return p.run("type d:\\big.txt"); }, nothing,
      [&] { return shell("cat big.txt", p.d()); });
  report.add({"TYPE of a 50 MB text file to /dev/null", pair.ours, "ms", {}});
  report.add({"  cat of the same", pair.theirs, "ms", {}});
  report.add({"  TYPE / cat", pair.ratio(), "", Check{pair.ratio(), 1.5, "<= 1.5"}});
}

// `dir`, made by `make` where it is not yet: in a directory of its own that then takes its
// name, so that a run stopped meanwhile leaves no half-made one behind.
const fs::path& made(const fs::path& dir, const std::function<void(const fs::path&)>& make) {
  if (fs::exists(dir)) return dir;
  fs::path part = dir;
  part += ".part";
  fs::remove_all(part);
  make(part);
  fs::rename(part, dir);
  return dir;
}

// A directory of `count` files of 10 bytes.
fs::path files_of(const Prompt& p, int count) {
  return made(p.d() / (count == 100000 ? "many" : "many" + std::to_string(count)),
              [&](const fs::path& dir) { make_files(dir, count, 10, "f%06d.txt"); });
}

void dir_rows(const Prompt& p, Report& report) {
  const fs::path include = p.d() / "include";
  if (!fs::exists(include)) shell("cp -a /usr/include include", p.d());
  const Pair tree = interleaved(
      5, nothing, [&] { return p.run("dir /s d:\\include"); }, nothing,
      [&] { return shell("find include -ls", p.d()); });
  report.add({"DIR /S of a copy of /usr/include", tree.ours, "ms", {}});
  report.add({"  find -ls of the same", tree.theirs, "ms", {}});
  report.add({"  DIR /S / find -ls", tree.ratio(), "", Check{tree.ratio(), 1.2, "<= 1.2"}});

  const fs::path many = files_of(p, 100000);
  const Pair list = interleaved(
      5, nothing, [&] { return p.run("dir d:\\many"); }, nothing,
      [&] { return shell("ls -l many", p.d()); });
  report.add({"DIR of 100,000 files", list.ours, "ms", {}});
  report.add({"  ls -l of the same", list.theirs, "ms", {}});
  report.add({"  DIR / ls -l", list.ratio(), "", Check{list.ratio(), 0.6, "<= 0.6"}});
}

// How a command's time grows with the entries it works on: its time per entry at 1,000 and
// at 100,000 entries. A round runs `command /C rem` (the start of a process and a session,
// taken off the round's other two) and the command at both sizes, in turn, each round
// beginning one further on; each figure is the median of its rounds.
constexpr int few_entries = 1000;
constexpr int many_entries = 100000;

struct Growth {
  double few = 0, many = 0;  // microseconds per entry
  double ratio() const { return many / few; }
};

Growth growth(const Prompt& p, const std::function<void(int)>& prepare,
              const std::function<double(int)>& command) {
  constexpr int rounds = 5;
  std::vector<double> few, many;
  for (int i = 0; i <= rounds; ++i) {  // the first round warms up
    std::array<double, 3> times{};
    for (int k = 0; k < 3; ++k) {
      const int run = (i + k) % 3;
      if (run == 0) {
        times[0] = p.run("rem");
        continue;
      }
      const int entries = run == 1 ? few_entries : many_entries;
      prepare(entries);
      times[run] = command(entries);
    }
    if (i == 0) continue;
    few.push_back((times[1] - times[0]) * 1000 / few_entries);
    many.push_back((times[2] - times[0]) * 1000 / many_entries);
  }
  return {median(few), median(many)};
}

void add_growth(Report& report, const std::string& what, const std::string& entries,
                const std::string& entry, const Growth& g) {
  report.add({what + ", 1,000 " + entries + ": per " + entry, g.few, "us", {}});
  report.add({"  100,000 " + entries + ": per " + entry, g.many, "us", {}});
  report.add(
      {"  per " + entry + ", 100,000 / 1,000", g.ratio(), "", Check{g.ratio(), 1.5, "<= 1.5"}});
}

void growth_rows(const Prompt& p, Report& report) {
  const auto name = [](const char* what, int entries) { return what + std::to_string(entries); };
  for (const int entries : {few_entries, many_entries}) {
    files_of(p, entries);
    made(p.d() / name("tree", entries), [&](const fs::path& dir) { make_tree(dir, entries); });
    made(p.d() / name("into", entries),
         [&](const fs::path& dir) { make_files(dir, entries, 0, "e%06d"); });
    made(p.d() / name("grow", entries),
         [&](const fs::path& dir) { make_files(dir, entries / 100, 1024, "f%05d.dat"); });
  }
  const std::string drive = "d:\\";
  add_growth(report, "DIR", "files", "file",
             growth(
                 p, [](int) {},
                 [&](int entries) {
                   return p.run("dir " + drive + files_of(p, entries).filename().string());
                 }));
  add_growth(report, "DIR /S in dirs of 10", "entries", "entry",
             growth(
                 p, [](int) {},
                 [&](int entries) { return p.run("dir /s " + drive + name("tree", entries)); }));
  // One file in a hundred copied into a directory of the entries, its last entry made
  // just before, the files of the round before taken out again.
  add_growth(report, "COPY 1 in 100 into a dir", "entries", "entry",
             growth(
                 p,
                 [&](int entries) {
                   const fs::path into = p.d() / name("into", entries);
                   for (const auto& file : fs::directory_iterator(p.d() / name("grow", entries)))
                     fs::remove(into / file.path().filename());
                   fs::remove(into / "last");
                   std::ofstream(into / "last");
                 },
                 [&](int entries) {
                   return p.run("copy " + drive + name("grow", entries) + "\\*.* " + drive +
                                name("into", entries));
                 }));
}

void batch_rows(const Prompt& p, Report& report) {
  std::ofstream(p.d() / "loop.bat", std::ios::binary) << loop_batch(0);
  std::ofstream(p.d() / "remloop.bat", std::ios::binary) << loop_batch(5000);
  const std::string dash = loop_dash();
  const Pair loop = interleaved(
      5, nothing, [&] { return p.run("d:\\loop.bat"); }, nothing,
      [&] {
        return timed_run({"dash", "-c", dash}, p.env(), p.d().string());
      });
  report.add({"batch loop of 10,000 turns", loop.ours, "ms", {}});
  report.add({"  the same loops in dash", loop.theirs, "ms", {}});
  report.add({"  batch loop / dash", loop.ratio(), "", Check{loop.ratio(), 1.0, "<= 1.0"}});
  const Pair rems = interleaved(
      5, nothing, [&] { return p.run("d:\\remloop.bat"); }, nothing,
      [&] { return p.run("d:\\loop.bat"); });
  report.add({"the loop after 5,000 REM lines and a GOTO", rems.ours, "ms", {}});
  report.add({"  after REM lines / without", rems.ratio(), "", Check{rems.ratio(), 1.1, "<= 1.1"}});
}

// A session's first program, holding it open for the runs that name it: the state file's
// path, as ZANTOR_SESSION gives it to them.
class HeldSession {
 public:
  explicit HeldSession(const Prompt& p) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[0], 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const fs::path dir = work / "held";
    fresh_directory(dir);
    auto env = environment_with({"TMPDIR=" + dir.string()}, {"ZANTOR_SESSION", "XDG_RUNTIME_DIR"});
    for (const auto& e : p.env())
      if (e.starts_with("ZANTOR_DRIVES=")) env.push_back(e);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string program = (bin / "command").string();
    char* argv[] = {program.data(), nullptr};
    ::posix_spawn(&child_, argv[0], &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[0]);
    input_ = fds[1];
    for (int i = 0; i < 500 && state_.empty(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      for (const auto& session : fs::directory_iterator(dir))
        for (const auto& file : fs::directory_iterator(session.path())) {
          std::ifstream in(file.path());
          std::string head;
          std::getline(in, head);
          if (head.starts_with("zantor-session")) state_ = file.path();
        }
    }
    if (state_.empty()) throw std::runtime_error("no session state appeared");
  }
  ~HeldSession() {
    ::close(input_);  // the end of its input ends it
    int status = 0;
    ::waitpid(child_, &status, 0);
  }
  const fs::path& state() const { return state_; }

 private:
  pid_t child_ = 0;
  int input_ = -1;
  fs::path state_;
};

void session_rows(const Prompt& p, Report& report) {
  {
    const HeldSession held(p);
    auto env = p.env();
    env.push_back("ZANTOR_SESSION=" + held.state().string());
    const Pair pair = interleaved(
        7, nothing, [&] { return p.run_in(env, "cd c:\\menu"); }, nothing,
        [&] {
          return timed_run({"dash", "-c", "cd /"}, p.env(), p.d().string());
        });
    report.add({"/C cd c:\\menu in a session on the disk", pair.ours, "ms", {}});
    report.add({"  dash -c 'cd /'", pair.theirs, "ms", {}});
    report.add({"  /C cd / dash", pair.ratio(), "", Check{pair.ratio(), 1.3, "<= 1.3"}});
  }
  const fs::path memory = "/dev/shm";
  if (!fs::is_directory(memory) || !on_memory_file_system(memory)) return;
  const fs::path shm = memory / ("zantor-prompt-bench-" + std::to_string(::getpid()));
  fs::create_directories(shm);
  auto env = environment_with({"TMPDIR=" + shm.string()}, {"ZANTOR_SESSION", "XDG_RUNTIME_DIR"});
  for (const auto& e : p.env())
    if (e.starts_with("ZANTOR_DRIVES=")) env.push_back(e);
  const Pair pair = interleaved(
      7, nothing, [&] { return p.run("cd c:\\menu"); }, nothing,
      [&] { return p.run_in(env, "cd c:\\menu"); });
  fs::remove_all(shm);
  report.add({"/C cd c:\\menu, a new session on the disk", pair.ours, "ms", {}});
  report.add({"  the same on tmpfs", pair.theirs, "ms", {}});
  report.add({"  disk / tmpfs", pair.ratio(), "", Check{pair.ratio(), 1.3, "<= 1.3"}});
}

// A prompt line (rem, Enter, the next prompt) on a terminal that never answers the cursor
// query beside the same on one that answers; the two sessions' lines taken in turn.
void terminal_row(const Prompt& p, Report& report) {
  const std::string program = (bin / "command").string();
  TerminalPrompt answering(program, p.env(), p.d().string(), true);
  TerminalPrompt silent(program, p.env(), p.d().string(), false);
  const Pair pair = interleaved(
      15, nothing, [&] { return silent.line_ms("rem"); }, nothing,
      [&] { return answering.line_ms("rem"); });
  report.add({"a prompt line, terminal silent to the cursor query", pair.ours, "ms", {}});
  report.add({"  the same on a terminal that answers", pair.theirs, "ms", {}});
  report.add({"  silent / answering", pair.ratio(), "", Check{pair.ratio(), 2, "<= 2"}});
}

}  // namespace

int main(int argc, char** argv) {
  std::optional<fs::path> json;
  std::vector<std::string> only;
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--json" && i + 1 < argc)
      json = argv[++i];
    else if (std::string_view(argv[i]) == "--bin" && i + 1 < argc)
      bin = argv[++i];
    else
      only.emplace_back(argv[i]);  // copy, type, dir, growth, batch, session, terminal
  }
  const auto wanted = [&](std::string_view part) {
    return only.empty() || std::find(only.begin(), only.end(), part) != only.end();
  };
  try {
    fs::create_directories(work);
    if (on_memory_file_system(work))
      std::cerr << "zantor_prompt_bench: " << work
                << " lies on a tmpfs: the figures tell no disk\n";
    const Prompt p;
    Report report;
    if (wanted("copy")) copy_rows(p, report);
    if (wanted("type")) type_row(p, report);
    if (wanted("dir")) dir_rows(p, report);
    if (wanted("growth")) growth_rows(p, report);
    if (wanted("batch")) batch_rows(p, report);
    if (wanted("session")) session_rows(p, report);
    if (wanted("terminal")) terminal_row(p, report);
    std::cout << "The prompt's commands beside the host tools, on " << work
              << "; medians of interleaved rounds\n";
    report.print(std::cout);
    if (json) report.write_json_lines(*json);
  } catch (const std::exception& e) {
    std::cerr << "zantor_prompt_bench: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
