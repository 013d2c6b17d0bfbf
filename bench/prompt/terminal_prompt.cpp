/*
 * Starts a program on a pseudo-terminal and times typed lines by watching its output. The
 * constructor returns only once the first prompt has shown, so each timed line begins at a waiting
 * prompt. Construction and timing share read_until, which gathers all output in seen_ and replies
 * to cursor queries while it waits; between calls nothing is read or answered.
 */
#include "bench/prompt/terminal_prompt.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace bench {
namespace {

constexpr std::string_view cursor_query = "\x1b[6n";
constexpr std::string_view prompt_end = "\\>";

}  // namespace

TerminalPrompt::TerminalPrompt(const std::string& program, const std::vector<std::string>& env,
                               const std::string& directory, bool answers)
    : answers_(answers) {
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  int slave = -1;
  if (::openpty(&master_, &slave, nullptr, nullptr, &size) != 0)
    throw std::runtime_error("no pseudo-terminal");
  std::vector<std::string> environment = env;
  environment.emplace_back("TERM=xterm-256color");
  std::vector<char*> envp;
  // These pointers lead into the strings of `environment`, which must not change from here on. The
  // lists are built before the fork, so the child has only system calls left to make.
  for (auto& e : environment) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string path = program;
  char* argv[] = {path.data(), nullptr};
  pid_ = ::fork();
  if (pid_ == 0) {
    ::setsid();
    ::ioctl(slave, TIOCSCTTY, 0);
    for (int fd = 0; fd < 3; ++fd) ::dup2(slave, fd);
    ::close(slave);
    ::close(master_);
    if (::chdir(directory.c_str()) != 0) ::_exit(127);
    ::execve(argv[0], argv, envp.data());
    ::_exit(127);
  }
  ::close(slave);
  read_until(std::string(prompt_end), 0);
}

TerminalPrompt::~TerminalPrompt() {
  ::close(master_);  // the hang-up ends it
  ::kill(pid_, SIGHUP);
  int status = 0;
  ::waitpid(pid_, &status, 0);
}

void TerminalPrompt::read_until(const std::string& wanted, std::size_t from) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  std::size_t answered = from;
  // Searching the gathered text, not the last chunk, finds a match that was split over two reads.
  while (seen_.find(wanted, from) == std::string::npos) {
    if (std::chrono::steady_clock::now() > deadline)
      throw std::runtime_error("the prompt did not come on the pseudo-terminal");
    pollfd readable{master_, POLLIN, 0};
    // Waiting at most 100 ms at a time lets a silent program still run into the deadline above.
    if (::poll(&readable, 1, 100) <= 0) continue;
    char chunk[4096];
    const ssize_t n = ::read(master_, chunk, sizeof chunk);
    // Once no process holds the slave side, Linux fails this read instead of returning 0, so both
    // count as the end.
    if (n <= 0) throw std::runtime_error("the interpreter ended on the pseudo-terminal");
    seen_.append(chunk, static_cast<std::size_t>(n));
    for (std::size_t at; (at = seen_.find(cursor_query, answered)) != std::string::npos;) {
      answered = at + cursor_query.size();
      if (answers_) {
        constexpr std::string_view reply = "\x1b[1;5R";
        if (::write(master_, reply.data(), reply.size()) < 0) throw std::runtime_error("write");
      }
    }
  }
}

double TerminalPrompt::line_ms(const std::string& line) {
  const std::size_t from = seen_.size();
  const std::string typed = line + "\r";
  const auto start = std::chrono::steady_clock::now();
  if (::write(master_, typed.data(), typed.size()) < 0) throw std::runtime_error("write");
  // The line's end, then the next prompt after it.
  read_until("\n", from);
  // Looking only past the line's end keeps a "\>" in the echoed line from passing for the next
  // prompt.
  read_until(std::string(prompt_end), seen_.find('\n', from));
  const auto end = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::milli>(end - start).count();
}

}  // namespace bench
