#include "utils/choice_command.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <optional>

#include "platform/dos/ascii_case.h"
#include "platform/dos/command_tail.h"
#include "platform/dos/error.h"

namespace utils {
namespace {

constexpr int failed = 255;
constexpr char ctrl_c = '\x03';
constexpr char ctrl_z = '\x1a';

struct ChoiceOptions {
  std::string keys = "YN";
  bool show_keys = true;
  bool case_sensitive = false;
  std::optional<char> default_key;
  std::chrono::seconds timeout{0};
  std::string text;
};

[[noreturn]] void bad_keys() {
  throw dos::Error("CHOICE: invalid choice switch syntax. Expected form: /C[:]choices",
                   dos::Code::invalid_parameter);
}
[[noreturn]] void bad_timeout() {
  throw dos::Error("CHOICE: Incorrect timeout syntax.  Expected form Tc,nn or T:c,nn",
                   dos::Code::invalid_parameter);
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

void take_timeout(const std::string& value, ChoiceOptions& options) {
  // "c,nn": the key, a comma, up to two digits.
  if (value.size() < 3 || value.size() > 4 || value[1] != ',' || !is_digit(value[2]) ||
      (value.size() == 4 && !is_digit(value[3])))
    bad_timeout();
  options.default_key = value[0];
  int seconds = value[2] - '0';
  if (value.size() == 4) seconds = seconds * 10 + (value[3] - '0');
  options.timeout = std::chrono::seconds(seconds);
}

// The position of `key` among the keys, from 0.
std::optional<std::size_t> position_of(char key, const ChoiceOptions& options) {
  for (std::size_t i = 0; i < options.keys.size(); ++i) {
    const char k = options.keys[i];
    if (options.case_sensitive ? k == key : dos::upper(k) == dos::upper(key)) return i;
  }
  return std::nullopt;
}

constexpr dos::SwitchRule choice_switches[] = {{"C", true}, {"N"}, {"S"}, {"T", true}};

ChoiceOptions choice_options(const std::vector<std::string>& args) {
  const dos::Tail tail(dos::lex_words(args), choice_switches);
  ChoiceOptions options;
  options.show_keys = !tail.has("N");
  options.case_sensitive = tail.has("S");
  for (const auto& item : tail.items()) {  // the keys as typed: /S tells their case apart
    if (item.name == "C") {
      if (item.typed_value.empty()) bad_keys();
      options.keys = item.typed_value;
    } else if (item.name == "T") {
      take_timeout(item.typed_value, options);
    }
  }
  if (!options.case_sensitive) options.keys = dos::upper(options.keys);
  if (options.default_key && !position_of(*options.default_key, options))
    throw dos::Error("CHOICE: Timeout default not in specified (or default) choices.",
                     dos::Code::invalid_parameter);
  for (const auto& word : tail.operands()) {
    if (!options.text.empty()) options.text += ' ';
    options.text += word;
  }
  return options;
}

std::string prompt_of(const ChoiceOptions& options) {
  std::string prompt = options.text;
  if (!options.show_keys) return prompt;
  prompt += '[';
  for (std::size_t i = 0; i < options.keys.size(); ++i) {
    if (i > 0) prompt += ',';
    prompt += options.keys[i];
  }
  return prompt + "]?";
}

// The terminal's mode while a key is read: each key as it is typed, not echoed, Ctrl-C a
// key. The mode before is put back when this goes, and before a signal ends or stops the
// process (the handler's copy is the one terminal's).
termios saved_mode{};
termios raw_mode{};
int terminal_fd = -1;

constexpr int ending_signals[] = {SIGHUP,  SIGINT,  SIGQUIT, SIGTERM, SIGUSR1,
                                  SIGUSR2, SIGALRM, SIGPIPE, SIGXCPU, SIGXFSZ};

// Raises `signal` under its default action now: it is blocked while its handler runs.
void raise_by_default(int signal) {
  std::signal(signal, SIG_DFL);
  sigset_t just_this;
  sigemptyset(&just_this);
  sigaddset(&just_this, signal);
  ::sigprocmask(SIG_UNBLOCK, &just_this, nullptr);
  ::raise(signal);
}

extern "C" void mode_back_and_end(int signal) {
  ::tcsetattr(terminal_fd, TCSANOW, &saved_mode);
  raise_by_default(signal);
}

extern "C" void mode_back_and_stop(int) {
  const int saved_errno = errno;
  ::tcsetattr(terminal_fd, TCSANOW, &saved_mode);
  raise_by_default(SIGTSTP);
  // Continued: the key is read as before.
  std::signal(SIGTSTP, mode_back_and_stop);
  ::tcsetattr(terminal_fd, TCSANOW, &raw_mode);
  errno = saved_errno;
}

class KeyMode {
 public:
  explicit KeyMode(int fd) {
    if (::tcgetattr(fd, &saved_mode) != 0) return;
    terminal_fd = fd;
    raw_mode = saved_mode;
    raw_mode.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | ISIG));
    raw_mode.c_cc[VMIN] = 1;
    raw_mode.c_cc[VTIME] = 0;
    for (const int s : ending_signals) std::signal(s, mode_back_and_end);
    std::signal(SIGTSTP, mode_back_and_stop);
    ::tcsetattr(fd, TCSANOW, &raw_mode);
  }
  KeyMode(const KeyMode&) = delete;
  KeyMode& operator=(const KeyMode&) = delete;
  ~KeyMode() { put_back(); }
  void put_back() {
    if (terminal_fd < 0) return;
    ::tcsetattr(terminal_fd, TCSANOW, &saved_mode);
    for (const int s : ending_signals) std::signal(s, SIG_DFL);
    std::signal(SIGTSTP, SIG_DFL);
    terminal_fd = -1;
  }
};

// Waits for input until `deadline` (none: for ever); false when it passed first.
bool wait_for_input(int fd, std::optional<std::chrono::steady_clock::time_point> deadline) {
  while (true) {
    int wait_ms = -1;
    if (deadline) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          *deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) return false;
      wait_ms = static_cast<int>(left.count());
    }
    pollfd p{fd, POLLIN, 0};
    const int n = ::poll(&p, 1, wait_ms);
    if (n > 0) return true;
    if (n < 0 && errno != EINTR) return true;  // the read will tell
  }
}

// One byte; nothing at the end of the input or on an error.
std::optional<char> read_byte(int fd) {
  char c = 0;
  ssize_t n = 0;
  do {
    n = ::read(fd, &c, 1);
  } while (n < 0 && errno == EINTR);
  if (n != 1) return std::nullopt;
  return c;
}

// What was chosen: a key's position, or the end of the input.
struct Chosen {
  std::optional<std::size_t> position;
  bool ctrl_c = false;
};

Chosen read_choice(const ChoiceOptions& options, Streams& streams, bool terminal) {
  std::optional<std::chrono::steady_clock::time_point> deadline;
  if (options.default_key) deadline = std::chrono::steady_clock::now() + options.timeout;
  while (true) {
    if (!wait_for_input(streams.in, deadline)) return {position_of(*options.default_key, options)};
    const auto key = read_byte(streams.in);
    if (!key) return {};
    if (terminal && *key == ctrl_c) return {std::nullopt, true};
    if (terminal && *key == ctrl_z) {
      // What the terminal does with it where keys are not raw: the job stops.
      ::kill(0, SIGTSTP);
      continue;
    }
    // From a file or a pipe the line's first character counts; the rest of it is read.
    if (!terminal && *key != '\n') {
      for (auto rest = read_byte(streams.in); rest && *rest != '\n'; rest = read_byte(streams.in)) {
      }
    }
    if (const auto position = position_of(*key, options)) return {position};
    streams.out << "\a";
    streams.out.flush();
  }
}

}  // namespace

int choice_command(const std::vector<std::string>& args, Streams& streams) {
  try {
    const ChoiceOptions options = choice_options(args);
    const bool terminal = ::isatty(streams.in) == 1;
    Chosen chosen;
    {
      // Keys typed once the prompt shows are never echoed by the terminal.
      KeyMode mode(terminal ? streams.in : -1);
      streams.out << prompt_of(options);
      streams.out.flush();
      chosen = read_choice(options, streams, terminal);
    }
    if (chosen.ctrl_c) {
      streams.out << "^C";
      streams.out.flush();
      std::signal(SIGINT, SIG_DFL);
      ::raise(SIGINT);
    }
    if (!chosen.position) {
      streams.out << "\n";
      streams.out.flush();
      return failed;
    }
    streams.out << std::string(1, options.keys[*chosen.position]) << "\n";
    streams.out.flush();
    return static_cast<int>(*chosen.position) + 1;
  } catch (const std::exception& e) {
    streams.out.flush();
    streams.err << e.what() << "\n";
    return failed;
  }
}

}  // namespace utils
