/*
 * Forks a child that runs the program with /dev/null as input and a pipe for each output stream,
 * while the parent collects both streams in one poll loop, so that neither pipe can fill up and
 * block the program. The loop ends when both pipes are at their end or the deadline has passed,
 * and the child is reaped after that.
 */
#include "tests/e2e/launcher/piped_run.h"

#include <chrono>
#include <stdexcept>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace launcher_e2e {

namespace {

// The table borrows the strings' own storage, so they must outlive it.
std::vector<char*> pointers(const std::vector<std::string>& strings) {
  std::vector<char*> table;
  for (const auto& s : strings) {
    table.push_back(const_cast<char*>(s.c_str()));
  }
  table.push_back(nullptr);
  return table;
}

[[noreturn]] void exec_child(const std::vector<std::string>& argv,
                             const std::vector<std::string>& env, const std::string& cwd, int out,
                             int err) {
  const int null = open("/dev/null", O_RDONLY);
  if (null < 0 || dup2(null, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0 ||
      chdir(cwd.c_str()) != 0) {
    _exit(127);
  }
  auto args = pointers(argv);
  auto envp = pointers(env);
  execve(args[0], args.data(), envp.data());
  _exit(127);
}

}  // namespace

Ended piped_run(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                const std::string& cwd) {
  int out[2];
  int err[2];
  // The close-on-exec flag keeps the original pipe ends out of the program, while the copies made
  // by dup2 stay open.
  if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) {
    throw std::runtime_error("pipe");
  }
  const pid_t pid = fork();
  if (pid < 0) {
    throw std::runtime_error("fork");
  }
  if (pid == 0) {
    exec_child(argv, env, cwd, out[1], err[1]);
  }
  // While the parent held a write end, read would never report the end of that stream.
  close(out[1]);
  close(err[1]);

  Ended ended;
  pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
  std::string* into[2] = {&ended.out, &ended.err};
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  int open_streams = 2;
  while (open_streams > 0 && std::chrono::steady_clock::now() < deadline) {
    if (poll(fds, 2, 100) <= 0) {
      continue;
    }
    for (int i = 0; i < 2; ++i) {
      // POLLHUP may come without data; the read then returns 0 and closes the stream.
      if (fds[i].fd >= 0 && (fds[i].revents & (POLLIN | POLLHUP)) != 0) {
        char chunk[4096];
        const ssize_t got = read(fds[i].fd, chunk, sizeof chunk);
        if (got > 0) {
          into[i]->append(chunk, static_cast<std::size_t>(got));
        } else {
          close(fds[i].fd);
          // poll skips negative descriptors.
          fds[i].fd = -1;
          --open_streams;
        }
      }
    }
  }
  if (open_streams > 0) {
    kill(pid, SIGKILL);
    for (auto& fd : fds) {
      if (fd.fd >= 0) {
        close(fd.fd);
      }
    }
  }
  waitpid(pid, &ended.status, 0);
  return ended;
}

}  // namespace launcher_e2e
