#pragma once
// Starting a program as DOS does: the command tail and its limits, the environment block,
// the child's keyboard signals, and how it ended.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace dos {

inline constexpr std::size_t max_command_tail = 126;
inline constexpr std::size_t environment_limit = 8192;  // the block must stay below this

// How the child finds the terminal's keyboard signals (Ctrl-C, Ctrl-\, Ctrl-Z): as the
// parent has them, or switched on or off for it. A program that reads the keys raw once
// its screen is up starts with them off, so that a Ctrl-C typed before that is a key to
// it, not the signal that ends it; an interactive interpreter below it gets them on.
enum class KeyboardSignals { as_they_are, on, off };

// The limit a start failed on, if any.
enum class Limit { none, tail, environment };

// How a started program ended: the high byte of its return word.
enum class EndKind : std::uint8_t { normal = 0, ctrl_c = 1, signal = 2 };

struct ExecResult {
  std::int16_t value = 0;  // -1: the start failed; else the return word (exit code in the
                           // low byte; the EndKind in the high byte, and for a signal its
                           // number in the low byte)
  int cause = 0;           // errno of a failed start
  std::string detail;      // more for a failed start, e.g. "environment is 9000 bytes, limit 8192"
  Limit limit = Limit::none;  // the command tail or the environment block was too long
  std::size_t size = 0;       // for a limit: the tail's characters, the block's bytes

  // The program could not be started; then none of the others below apply.
  bool failed() const { return value == -1; }
  EndKind end() const { return static_cast<EndKind>((value >> 8) & 0xFF); }
  bool ended_normally() const { return !failed() && end() == EndKind::normal; }
  bool ended_by_ctrl_c() const { return !failed() && end() == EndKind::ctrl_c; }
  bool ended_by_signal() const { return !failed() && end() == EndKind::signal; }
  // The exit code of a normal end, the signal's number of the other two.
  int code() const { return value & 0xFF; }

  static std::int16_t return_word(EndKind end, int code) {
    return static_cast<std::int16_t>((static_cast<int>(end) << 8) | (code & 0xFF));
  }
};

// The error text of a failed start's cause: "No such file or directory", "Not enough
// memory", "Arg list too big", "Exec format error", "Permission denied", "Too many open
// files", "Invalid argument".
const char* error_text(int cause);

// The size of the environment block for the process's whole environment and a program
// path: each string and its NUL, the end NUL (two when there are none), the count word,
// the path and its NUL.
std::size_t environment_block_size(std::string_view program_path);

// The program start: flushes stdout and stderr; the search (not found: ENOENT); the
// session shared with the child (share_session(), which may throw Error); the
// command tail (at most max_tail characters, else ENOMEM); the environment block (below
// environment_limit, else ENOMEM); spawns the host file with argv[0] its host path and
// argv[1..] the args, the process's environment, as host working directory the host
// directory of the current directory of the current drive, every signal at its default and
// an empty signal mask; waits with SIGINT and SIGQUIT ignored. Keyboard signals switched
// on or off for the child are switched while SIGINT and SIGQUIT are ignored already, and
// once the child has ended the terminal's mode is put back as the parent had it.
// `while_it_runs`, if given, is called once the child is started, before the wait: work
// of the parent's that does not depend on the child (it must not throw).
ExecResult program_start(std::string_view name, const std::vector<std::string>& args,
                         std::size_t max_tail = max_command_tail,
                         KeyboardSignals keyboard_signals = KeyboardSignals::as_they_are,
                         const std::function<void()>& while_it_runs = {});

// The tail a program built on the platform reads: " " before each of argv[1..].
std::string command_tail(int argc, char** argv);
// The args whose command tail is " " + tail, split at every blank so that runs of blanks
// survive ("/C cd c:\\menu" gives "/C", "cd", "c:\\menu"); an empty tail gives no args.
std::vector<std::string> args_for_tail(std::string_view tail);

}  // namespace dos
