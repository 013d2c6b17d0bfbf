// Whole-program figures for the launcher, each beside its floor:
// - peak resident memory of zantor while a chosen program runs, beside a minimal C
//   program that starts a child and waits;
// - one turn of zantor's loop (menu start to menu start, with a trivial menu that
//   leaves a run line for a trivial program), beside a bare spawn and wait of the
//   program, and beside bare spawns and waits of the two programs a turn runs.
// Prints a table; with --json FILE it appends the figures there as JSON lines.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int samples = 15;
constexpr int turns_per_sample = 20;

std::vector<std::string> environment_with(const std::vector<std::string>& added)
{
    std::vector<std::string> env;
    for (char** entry = environ; *entry; ++entry) {
        if (!std::string_view(*entry).starts_with("ZANTOR_SESSION=")) {
            env.emplace_back(*entry);
        }
    }
    env.insert(env.end(), added.begin(), added.end());
    return env;
}

std::vector<char*> pointers(std::vector<std::string>& strings)
{
    std::vector<char*> table;
    for (auto& s : strings) {
        table.push_back(s.data());
    }
    table.push_back(nullptr);
    return table;
}

// Runs a program to its end; throws unless it ends with exit status 0.
void run(std::vector<std::string> argv, std::vector<std::string> env)
{
    auto args = pointers(argv);
    auto envp = pointers(env);
    pid_t pid;
    if (posix_spawn(&pid, args[0], nullptr, nullptr, args.data(), envp.data()) != 0) {
        throw std::runtime_error("cannot start " + argv[0]);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error(argv[0] + " failed");
    }
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

long read_number(const fs::path& file)
{
    std::ifstream in(file);
    long value = -1;
    in >> value;
    if (value < 0) {
        throw std::runtime_error("no figure in " + file.string());
    }
    return value;
}

double seconds_since(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

struct Programs {
    std::string zantor, spawn_and_wait, report_parent_peak, bench_menu, trivial;
};

// A drive C: in a temporary directory, with the trivial menu as C:\MENU\KORVELIN.EXE.
class Bench {
public:
    explicit Bench(Programs programs) : programs_(std::move(programs))
    {
        char pattern[] = "/tmp/zantor-bench-XXXXXX";
        if (!mkdtemp(pattern)) {
            throw std::runtime_error("cannot make a temporary directory");
        }
        root_ = pattern;
        fs::create_directories(root_ / "c/MENU");
        fs::create_directories(root_ / "c/BIN");
        fs::create_symlink(programs_.bench_menu, root_ / "c/MENU/KORVELIN.EXE");
        fs::create_symlink(programs_.report_parent_peak, root_ / "c/BIN/PEAK.EXE");
        fs::create_symlink(programs_.trivial, root_ / "c/BIN/TRIVIAL.EXE");
    }
    ~Bench() { fs::remove_all(root_); }

    long floor_peak_kib()
    {
        run({programs_.spawn_and_wait, programs_.report_parent_peak},
            environment_with({"BENCH_PEAK_FILE=" + (root_ / "peak").string()}));
        return read_number(root_ / "peak");
    }

    long zantor_peak_kib()
    {
        run_zantor(1, "C:\\BIN\\PEAK.EXE");
        return read_number(root_ / "peak");
    }

    double floor_spawn_seconds()
    {
        const auto env = environment_with({});
        const auto start = Clock::now();
        for (int i = 0; i < turns_per_sample; ++i) {
            run({programs_.trivial}, env);
        }
        return seconds_since(start) / turns_per_sample;
    }

    // The menu and the program of one turn, started one after the other.
    double floor_turn_seconds()
    {
        const auto env = menu_environment(turns_per_sample, "C:\\BIN\\TRIVIAL.EXE");
        fs::remove(root_ / "count");
        const auto start = Clock::now();
        for (int i = 0; i < turns_per_sample; ++i) {
            run({programs_.bench_menu}, env);
            run({programs_.trivial}, env);
        }
        return seconds_since(start) / turns_per_sample;
    }

    // Menu start to menu start: the time of many turns less that of none.
    double turn_seconds()
    {
        auto start = Clock::now();
        run_zantor(0, "C:\\BIN\\TRIVIAL.EXE");
        const double none = seconds_since(start);
        start = Clock::now();
        run_zantor(turns_per_sample, "C:\\BIN\\TRIVIAL.EXE");
        return (seconds_since(start) - none) / turns_per_sample;
    }

private:
    std::vector<std::string> menu_environment(int turns, const std::string& program) const
    {
        return environment_with({"ZANTOR_DRIVES=C=" + (root_ / "c").string() + ";Z=/",
                                 "BENCH_MENU_COUNT=" + (root_ / "count").string(),
                                 "BENCH_COMMAND_FILE=" + (root_ / "c/MENU/COMMAND.DAT").string(),
                                 "BENCH_PROGRAM=" + program,
                                 "BENCH_TURNS=" + std::to_string(turns),
                                 "BENCH_PEAK_FILE=" + (root_ / "peak").string()});
    }

    void run_zantor(int turns, const std::string& program)
    {
        fs::remove(root_ / "count");
        run({programs_.zantor}, menu_environment(turns, program));
    }

    Programs programs_;
    fs::path root_;
};

struct Figure {
    std::string name, unit;
    double value, floor;
    std::string target;
};

void print(const std::vector<Figure>& figures, const char* json_file)
{
    std::printf("%-50s %10s %10s %7s  %s\n", "launcher", "value", "floor", "ratio", "target");
    for (const auto& f : figures) {
        std::printf("%-50s %10.3f %10.3f %7.2f  %s\n", (f.name + " (" + f.unit + ")").c_str(),
                    f.value, f.floor, f.value / f.floor, f.target.c_str());
    }
    if (json_file) {
        std::ofstream out(json_file, std::ios::app);
        for (const auto& f : figures) {
            out << "{\"bench\":\"launcher\",\"name\":\"" << f.name << "\",\"unit\":\"" << f.unit
                << "\",\"value\":" << f.value << ",\"floor\":" << f.floor
                << ",\"ratio\":" << f.value / f.floor << "}\n";
        }
    }
}

}  // namespace

int main(int argc, char** argv)
{
    const char* json_file = argc == 3 && std::string(argv[1]) == "--json" ? argv[2] : nullptr;
    try {
        Bench bench({BENCH_ZANTOR, BENCH_SPAWN_AND_WAIT, BENCH_REPORT_PARENT_PEAK,
                     BENCH_MENU, BENCH_TRIVIAL});
        bench.turn_seconds();  // warm-up
        std::vector<double> floor_peak, peak, floor_spawn, floor_turn, turn;
        for (int i = 0; i < samples; ++i) {
            floor_peak.push_back(static_cast<double>(bench.floor_peak_kib()));
            peak.push_back(static_cast<double>(bench.zantor_peak_kib()));
            floor_spawn.push_back(bench.floor_spawn_seconds() * 1e3);
            floor_turn.push_back(bench.floor_turn_seconds() * 1e3);
            turn.push_back(bench.turn_seconds() * 1e3);
        }
        print({{"peak RSS while a child runs", "KiB", median(peak), median(floor_peak),
                "<= 1.25"},
               {"loop turn vs spawn+wait of the program", "ms", median(turn),
                median(floor_spawn), "-"},
               {"loop turn vs spawn+wait of menu and program", "ms", median(turn),
                median(floor_turn), "-"}},
              json_file);
    }
    catch (const std::exception& e) {
        std::fprintf(stderr, "bench_launcher: %s\n", e.what());
        return 1;
    }
    return 0;
}
