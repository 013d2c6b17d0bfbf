#include "tests/e2e/harness/pty_session.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

extern "C" {
#include <vterm.h>
}

#include "platform/dos/utf8.h"

extern char** environ;

namespace e2e {

namespace {

using Clock = std::chrono::steady_clock;

int colour_index(const VTermColor& c, bool fore) {
  if (fore ? VTERM_COLOR_IS_DEFAULT_FG(&c) : VTERM_COLOR_IS_DEFAULT_BG(&c)) return -1;
  if (VTERM_COLOR_IS_INDEXED(&c)) return c.indexed.idx;
  // An RGB colour: report it as a 24-bit value above the palette range.
  return 256 + (c.rgb.red << 16 | c.rgb.green << 8 | c.rgb.blue);
}

// The child's environment: the test's own without `unset`, `env` and TERM set over it.
std::vector<std::string> child_environment(const Options& options) {
  std::vector<std::string> vars;
  const auto named = [](std::string_view var, std::string_view name) {
    return var.size() > name.size() && var.starts_with(name) && var[name.size()] == '=';
  };
  for (char** entry = environ; *entry; ++entry) {
    const std::string_view var(*entry);
    if (std::none_of(options.unset.begin(), options.unset.end(),
                     [&](const std::string& n) { return named(var, n); }))
      vars.emplace_back(var);
  }
  const auto set = [&](const std::string& var) {
    const std::string_view name = std::string_view(var).substr(0, var.find('='));
    std::erase_if(vars, [&](const std::string& v) { return named(v, name); });
    vars.push_back(var);
  };
  for (const auto& var : options.env)
    if (var.find('=') != std::string::npos) set(var);
  set("TERM=" + options.term);
  return vars;
}

std::vector<char*> pointers(std::vector<std::string>& strings) {
  std::vector<char*> table;
  for (auto& s : strings) table.push_back(s.data());
  table.push_back(nullptr);
  return table;
}

// Starts the program with the pty's slave as its controlling terminal (opened by name in
// a session of its own) on its standard streams; an errno value when it cannot start.
// posix_spawn rather than fork: the start costs what any program start costs, so that the
// benchmarks time the program rather than the harness.
int spawn_on(int slave, Options& options, pid_t& pid,
             std::chrono::steady_clock::time_point& started) {
  char slave_name[64];
  if (const int failed = ::ttyname_r(slave, slave_name, sizeof slave_name); failed != 0)
    return failed;
  std::vector<std::string> env = child_environment(options);
  std::vector<char*> envp = pointers(env), argv = pointers(options.argv);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, slave_name, O_RDWR, 0);
  posix_spawn_file_actions_adddup2(&actions, 0, 1);
  posix_spawn_file_actions_adddup2(&actions, 0, 2);
  if (!options.cwd.empty()) posix_spawn_file_actions_addchdir_np(&actions, options.cwd.c_str());
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
  started = Clock::now();
  const int failed = ::posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), envp.data());
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  return failed;
}

}  // namespace

// libvterm 0.1.4 scrolls the screen when a repeat (CSI n b) reaches the right margin,
// which a real terminal does not. The repeats are written out as the characters they
// stand for before libvterm sees them; what the program sent stays in output().
class PtySession::RepeatExpander {
 public:
  std::string feed(std::string_view in) {
    std::string out;
    out.reserve(in.size());
    for (char c : in) step(static_cast<unsigned char>(c), out);
    return out;
  }

 private:
  enum class State { ground, escape, csi, string };

  void step(unsigned char c, std::string& out) {
    switch (state_) {
      case State::ground:
        if (c == 0x1b) {
          state_ = State::escape;
          return;
        }
        out += static_cast<char>(c);
        if (c >= 0x80 && c < 0xC0) {
          last_ += static_cast<char>(c);  // a UTF-8 continuation byte
        } else if (c >= 0x20 && c != 0x7f) {
          last_.assign(1, static_cast<char>(c));
        }
        return;
      case State::escape:
        if (c == '[') {
          state_ = State::csi;
          csi_.clear();
          return;
        }
        out += '';
        out += static_cast<char>(c);
        state_ = (c == ']' || c == 'P' || c == '_' || c == '^') ? State::string : State::ground;
        return;
      case State::csi:
        csi_ += static_cast<char>(c);
        if (c >= 0x40 && c <= 0x7e) {
          state_ = State::ground;
          if (c == 'b' && csi_.find_first_not_of("0123456789b") == std::string::npos) {
            int n = csi_.size() > 1 ? std::atoi(csi_.c_str()) : 1;
            for (int i = 0; i < n; ++i) out += last_;
          } else {
            out += "\x1b[" + csi_;
          }
        }
        return;
      case State::string:
        out += static_cast<char>(c);
        if (c == 0x07 || (c == '\\' && prev_ == 0x1b)) state_ = State::ground;
        prev_ = c;
        return;
    }
  }

  State state_ = State::ground;
  std::string csi_;
  std::string last_ = " ";
  unsigned char prev_ = 0;
};

struct PtySession::Term {
  VTerm* vt = nullptr;
  VTermScreen* screen = nullptr;
  int master = -1;
  bool answers = true;

  Term(int rows, int cols) {
    vt = vterm_new(rows, cols);
    vterm_set_utf8(vt, 1);
    vterm_output_set_callback(vt, &Term::reply, this);
    screen = vterm_obtain_screen(vt);
    vterm_screen_enable_altscreen(screen, 1);
    vterm_screen_reset(screen, 1);
  }
  ~Term() { vterm_free(vt); }
  Term(const Term&) = delete;
  Term& operator=(const Term&) = delete;

  // The terminal's answers to queries go back to the program.
  static void reply(const char* s, size_t len, void* user) {
    auto* self = static_cast<Term*>(user);
    if (self->master >= 0 && self->answers) {
      while (len > 0) {
        ssize_t n = ::write(self->master, s, len);
        if (n <= 0) break;
        s += n;
        len -= static_cast<size_t>(n);
      }
    }
  }
};

PtySession::PtySession(Options options)
    : term_(std::make_unique<Term>(options.rows, options.cols)),
      expander_(std::make_unique<RepeatExpander>()),
      rows_(options.rows),
      cols_(options.cols) {
  if (options.argv.empty()) throw std::invalid_argument("PtySession: no program");
  struct winsize ws {};
  ws.ws_row = static_cast<unsigned short>(rows_);
  ws.ws_col = static_cast<unsigned short>(cols_);
  int slave = -1;
  if (::openpty(&master_, &slave, nullptr, nullptr, &ws) != 0)
    throw std::runtime_error(std::string("openpty: ") + std::strerror(errno));
  ::fcntl(master_, F_SETFD, FD_CLOEXEC);
  ::fcntl(slave, F_SETFD, FD_CLOEXEC);
  const int failed = spawn_on(slave, options, pid_, start_time_);
  last_output_time_ = start_time_;
  ::close(slave);
  if (failed != 0) {
    ::close(master_);
    throw std::runtime_error("cannot start " + options.argv[0] + ": " + std::strerror(failed));
  }
  term_->master = master_;
  term_->answers = options.answers;
}

PtySession::~PtySession() {
  if (!status_ && pid_ > 0) {
    ::kill(pid_, SIGKILL);
    int st = 0;
    ::waitpid(pid_, &st, 0);
  }
  if (master_ >= 0) ::close(master_);
}

void PtySession::send(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(master_, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      throw std::runtime_error(std::string("write to pty: ") + std::strerror(errno));
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

void PtySession::press(int row, int col, int button) {
  send("\x1b[<" + std::to_string(button) + ";" + std::to_string(col + 1) + ";" +
       std::to_string(row + 1) + "M");
}

void PtySession::release(int row, int col, int button) {
  send("\x1b[<" + std::to_string(button) + ";" + std::to_string(col + 1) + ";" +
       std::to_string(row + 1) + "m");
}

void PtySession::click(int row, int col, int button) {
  press(row, col, button);
  release(row, col, button);
}

bool PtySession::pump(std::chrono::milliseconds timeout) {
  struct pollfd pfd {
    master_, POLLIN, 0
  };
  int r = ::poll(&pfd, 1, static_cast<int>(timeout.count()));
  if (r <= 0) return false;
  char chunk[8192];
  ssize_t n = ::read(master_, chunk, sizeof chunk);
  if (n <= 0) {
    // The program has closed the terminal: nothing more will come.
    reap_if_ended();
    if (timeout.count() > 0) ::usleep(1000);
    return false;
  }
  // All that is there is read before any of it is parsed, so that parsing never delays
  // the read of the rest of one write, and the time of its last byte is when it came.
  const std::size_t from = output_.size();
  do {
    last_output_time_ = Clock::now();
    output_.append(chunk, static_cast<size_t>(n));
    n = ::poll(&pfd, 1, 0) == 1 && (pfd.revents & POLLIN) ? ::read(master_, chunk, sizeof chunk)
                                                          : 0;
  } while (n > 0);
  const std::string expanded = expander_->feed(std::string_view(output_).substr(from));
  vterm_input_write(term_->vt, expanded.data(), expanded.size());
  vterm_screen_flush_damage(term_->screen);
  return true;
}

void PtySession::reap_if_ended() {
  if (status_ || pid_ <= 0) return;
  int st = 0;
  if (::waitpid(pid_, &st, WNOHANG) == pid_) status_ = st;
}

bool PtySession::wait_for_text(std::string_view text, std::chrono::milliseconds timeout) {
  auto deadline = Clock::now() + timeout;
  while (true) {
    if (screen_text().find(text) != std::string::npos) return true;
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) {
      // Out of time: whatever has already arrived still counts.
      while (pump(std::chrono::milliseconds(0))) {}
      return screen_text().find(text) != std::string::npos;
    }
    if (!pump(std::min(left, std::chrono::milliseconds(50)))) {
      reap_if_ended();
      if (status_) {
        while (pump(std::chrono::milliseconds(0))) {}
        return screen_text().find(text) != std::string::npos;
      }
    }
  }
}

bool PtySession::wait_quiet(std::chrono::milliseconds quiet, std::chrono::milliseconds timeout) {
  auto deadline = Clock::now() + timeout;
  auto last = Clock::now();
  while (Clock::now() < deadline) {
    if (pump(std::chrono::milliseconds(10))) {
      last = Clock::now();
    } else if (Clock::now() - last >= quiet) {
      return true;
    }
  }
  return false;
}

std::string PtySession::row_text(int row) const {
  std::string out;
  for (int col = 0; col < cols_; ++col) out += cell(row, col).ch;
  return out;
}

std::string PtySession::screen_text() const {
  std::string out;
  for (int row = 0; row < rows_; ++row) {
    if (row) out += '\n';
    out += row_text(row);
  }
  return out;
}

Cell PtySession::cell(int row, int col) const {
  VTermScreenCell c{};
  VTermPos pos{row, col};
  Cell out;
  if (!vterm_screen_get_cell(term_->screen, pos, &c)) return out;
  if (!c.chars[0]) out.ch.push_back(' ');
  for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && c.chars[i]; ++i)
    dos::append_utf8(out.ch, c.chars[i]);
  out.fg = colour_index(c.fg, true);
  out.bg = colour_index(c.bg, false);
  out.bold = c.attrs.bold;
  if (c.attrs.reverse) std::swap(out.fg, out.bg);
  return out;
}

void PtySession::resize(int rows, int cols) {
  rows_ = rows;
  cols_ = cols;
  vterm_set_size(term_->vt, rows, cols);
  struct winsize ws {};
  ws.ws_row = static_cast<unsigned short>(rows);
  ws.ws_col = static_cast<unsigned short>(cols);
  ::ioctl(master_, TIOCSWINSZ, &ws);
  // The kernel signals the terminal's foreground group; say it to the child too in
  // case it is not the foreground group.
  if (pid_ > 0 && !status_) ::kill(pid_, SIGWINCH);
}

std::optional<int> PtySession::wait_exit(std::chrono::milliseconds timeout) {
  auto deadline = Clock::now() + timeout;
  while (!status_) {
    reap_if_ended();
    if (status_) break;
    if (Clock::now() >= deadline) return std::nullopt;
    if (!pump(std::chrono::milliseconds(20))) ::usleep(1000);
  }
  while (pump(std::chrono::milliseconds(0))) {}
  return status_;
}

void PtySession::kill(int signal) {
  if (pid_ > 0 && !status_) ::kill(pid_, signal);
}

tcflag_t PtySession::local_modes() const {
  termios mode{};
  return ::tcgetattr(master_, &mode) == 0 ? mode.c_lflag : 0;
}

std::string bin(std::string_view program) {
  const char* dir = std::getenv("ZANTOR_BIN");
  if (!dir) throw std::runtime_error("ZANTOR_BIN is not set");
  return std::string(dir) + "/" + std::string(program);
}

}  // namespace e2e
