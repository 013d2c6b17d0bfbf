/*
 * Starts a host program, waits for it and turns its end into an ExecResult. program_start() finds
 * the program, holds the command tail and the environment against their limits, and sets up its
 * guards for signals and terminal before it spawns. A start that fails is reported as an errno
 * value in the result, for which error_text() has the words. command_tail() and args_for_tail()
 * convert between an argument list and the single string that DOS programs know.
 */
#include "platform/dos/exec.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>

#include "platform/dos/boot.h"
#include "platform/dos/drives.h"
#include "platform/dos/ending_signals_passed_on.h"
#include "platform/dos/host_directory.h"
#include "platform/dos/interrupts_ignored.h"
#include "platform/dos/job_control.h"
#include "platform/dos/search.h"
#include "platform/dos/session.h"
#include "platform/dos/terminal_mode.h"

extern char** environ;

namespace dos {
namespace {

ExecResult failure(int cause) { return ExecResult{-1, cause, {}}; }

ExecResult over_limit(Limit limit, std::size_t size, std::string detail) {
  return ExecResult{-1, ENOMEM, std::move(detail), limit, size};
}

// The child's start: every signal at its default, an empty mask, the working directory.
class SpawnSettings {
 public:
  explicit SpawnSettings(const std::filesystem::path& directory) {
    ::posix_spawnattr_init(&attributes_);
    // An exec resets caught signals but leaves ignored ones ignored, so without the full set the
    // child would inherit whatever its parent ignores at the time.
    sigset_t all;
    sigfillset(&all);
    sigset_t none;
    sigemptyset(&none);
    ::posix_spawnattr_setsigdefault(&attributes_, &all);
    ::posix_spawnattr_setsigmask(&attributes_, &none);
    ::posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    ::posix_spawn_file_actions_init(&actions_);
    // With no directory to go to, the child starts in the launcher's own.
    if (!directory.empty()) ::posix_spawn_file_actions_addchdir_np(&actions_, directory.c_str());
  }
  SpawnSettings(const SpawnSettings&) = delete;
  SpawnSettings& operator=(const SpawnSettings&) = delete;
  ~SpawnSettings() {
    ::posix_spawn_file_actions_destroy(&actions_);
    ::posix_spawnattr_destroy(&attributes_);
  }
  const posix_spawnattr_t* attributes() const { return &attributes_; }
  const posix_spawn_file_actions_t* actions() const { return &actions_; }

 private:
  posix_spawnattr_t attributes_;
  posix_spawn_file_actions_t actions_;
};

// The controlling terminal's keyboard signals as asked for the child while it lives, and
// the terminal's mode back as the parent had it once the child has ended.
class ChildTerminalMode {
 public:
  // When the signals stay as they are, or there is no controlling terminal, terminal_ stays empty
  // and put_back() does nothing.
  explicit ChildTerminalMode(KeyboardSignals keyboard_signals) {
    if (keyboard_signals == KeyboardSignals::as_they_are) return;
    terminal_ = ControllingTerminal::open();
    if (!terminal_) return;
    parent_mode_ = terminal_->mode();
    terminal_->set_mode(
        with_keyboard_signals(parent_mode_, keyboard_signals == KeyboardSignals::on));
  }
  ChildTerminalMode(const ChildTerminalMode&) = delete;
  ChildTerminalMode& operator=(const ChildTerminalMode&) = delete;
  ~ChildTerminalMode() { put_back(); }

  // May run more than once: program_start() calls it early, and the destructor then sets the same
  // mode again.
  void put_back() const {
    if (terminal_) terminal_->set_mode(parent_mode_);
  }

 private:
  std::optional<ControllingTerminal> terminal_;
  termios parent_mode_{};
};

// The host directory of the current directory of the current drive; when it is gone, the
// drive's root; when that is gone too, the launcher's own.
std::filesystem::path working_directory() {
  const Session& s = session();
  const char drive = s.current_drive();
  if (auto dir = s.current_host_directory(drive); host_is_directory(dir)) return dir;
  if (const Drive* d = s.drives().find(drive); d && host_is_directory(d->host)) return d->host;
  return {};
}

// An exit with code 3 is a normal end with 3, and death by SIGINT counts as Ctrl-C, with any other
// signal passed on by its number. A status that is neither an exit nor a signal counts as a normal
// end with 0.
std::int16_t return_word(int status) {
  if (WIFSIGNALED(status)) {
    const int signal = WTERMSIG(status);
    return ExecResult::return_word(signal == SIGINT ? EndKind::ctrl_c : EndKind::signal, signal);
  }
  return ExecResult::return_word(EndKind::normal, WIFEXITED(status) ? WEXITSTATUS(status) : 0);
}

}  // namespace

// Causes not listed, EIO for one, share the text of the default.
const char* error_text(int cause) {
  switch (cause) {
    case ENOENT:
    case ENOTDIR: return "No such file or directory";
    case ENOMEM: return "Not enough memory";
    case E2BIG: return "Arg list too big";
    case ENOEXEC: return "Exec format error";
    case EACCES:
    case EPERM: return "Permission denied";
    case EMFILE:
    case ENFILE: return "Too many open files";
    default: return "Invalid argument";
  }
}

// Counts the block as DOS lays it out: with "A=1" and "B=2" and the path "C:\X.EXE" it is 4 + 4
// for the entries, 1 for the end mark, 2 for the count word and 8 + 1 for the path, 20 bytes in
// all. An empty environment has an end mark of 2 bytes.
std::size_t environment_block_size(std::string_view program_path) {
  std::size_t size = 0;
  for (char** e = environ; e && *e; ++e) size += std::strlen(*e) + 1;
  size += size == 0 ? 2 : 1;  // the end mark
  size += 2;                  // the count word
  size += program_path.size() + 1;
  return size;
}

ExecResult program_start(std::string_view name, const std::vector<std::string>& args,
                         std::size_t max_tail, KeyboardSignals keyboard_signals,
                         const std::function<void()>& while_it_runs) {
  // Text still buffered here would otherwise appear after the child's output.
  std::fflush(stdout);
  std::fflush(stderr);
  const auto program = search_program(name);
  if (!program) return failure(ENOENT);
  // Before the environment is measured: sharing adds ZANTOR_SESSION to it.
  share_session();

  std::size_t tail = 0;
  // Each argument counts with the blank before it, as command_tail() joins them: "a" and "bc" make
  // 5.
  for (const auto& arg : args) tail += 1 + arg.size();
  if (tail > max_tail) {
    return over_limit(Limit::tail, tail,
                      "command tail is " + std::to_string(tail) + " characters, limit " +
                          std::to_string(max_tail));
  }
  const std::size_t block = environment_block_size(program->path);
  // A block of exactly the limit is refused already, while a tail of exactly max_tail passes.
  if (block >= environment_limit) {
    return over_limit(Limit::environment, block,
                      "environment is " + std::to_string(block) + " bytes, limit " +
                          std::to_string(environment_limit));
  }

  // Holds pointers into argv0 and args, not copies, so both must stay unchanged until the spawn.
  // The two extra places are for the name and the closing null.
  std::vector<char*> argv;
  argv.reserve(args.size() + 2);
  // Linux programs look at their own name (zcat, busybox applets) and put it in their
  // messages: they get the host file they are, not its DOS path.
  std::string argv0 = program->host.native();
  argv.push_back(argv0.data());
  for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);

  const SpawnSettings settings(working_directory());
  const InterruptsIgnored ignored;
  EndingSignalsPassedOn passed_on;
  const ChildTerminalMode terminal_mode(keyboard_signals);
  pid_t child = 0;
  const int error = ::posix_spawn(&child, program->host.c_str(), settings.actions(),
                                  settings.attributes(), argv.data(), environ);
  // posix_spawn() returns its error instead of setting errno. An ending signal may have come while
  // no child was known; the process then ends by it and the failure is not returned.
  if (error != 0) {
    terminal_mode.put_back();
    passed_on.end_if_signalled();
    return failure(error);
  }
  passed_on.pass_on_to(child);
  if (while_it_runs) while_it_runs();
  int status = 0;
  const pid_t waited = wait_for_end(child, status);
  // Must come before end_if_signalled(), which may end the process, and then no destructor would
  // restore the terminal.
  terminal_mode.put_back();
  passed_on.end_if_signalled();
  if (waited < 0) return ExecResult{};  // reaped elsewhere: its end is not known
  return ExecResult{return_word(status), 0, {}};
}

// The program's own name is left out: "prog", "a", "b" give " a b", and no arguments give "".
// Nothing is quoted, so an argument holding a blank looks like two.
std::string command_tail(int argc, char** argv) {
  std::string tail;
  for (int i = 1; i < argc; ++i) {
    tail += ' ';
    tail += argv[i];
  }
  return tail;
}

// Splits at each single blank and keeps the empty pieces: "a  b" with two blanks gives "a", "" and
// "b". A program that joins its arguments with one blank between them so gets the tail back
// character for character.
std::vector<std::string> args_for_tail(std::string_view tail) {
  std::vector<std::string> args;
  if (tail.empty()) return args;
  while (true) {
    // With no blank left, find() gives npos, cut here to the size: the rest is the last piece, and
    // the loop ends with it.
    const std::size_t blank = std::min(tail.find(' '), tail.size());
    args.emplace_back(tail.substr(0, blank));
    if (blank == tail.size()) return args;
    tail.remove_prefix(blank + 1);
  }
}

}  // namespace dos
