// Started by the program start in the tests: writes what it was started with to the file
// named by DOS_PROBE_OUT, then does what DOS_PROBE_ACTION says.
#include <unistd.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
  if (const char* out = std::getenv("DOS_PROBE_OUT")) {
    if (FILE* report = std::fopen(out, "w")) {
      for (int i = 0; i < argc; ++i) std::fprintf(report, "argv[%d]=[%s]\n", i, argv[i]);
      char cwd[4096];
      std::fprintf(report, "cwd=%s\n", getcwd(cwd, sizeof cwd) ? cwd : "?");
      bool all_default = true;
      for (int s = 1; s < NSIG; ++s) {
        struct sigaction action {};
        if (sigaction(s, nullptr, &action) == 0 && action.sa_handler != SIG_DFL)
          all_default = false;
      }
      sigset_t mask;
      sigprocmask(SIG_SETMASK, nullptr, &mask);
      bool none_blocked = true;
      for (int s = 1; s < NSIG; ++s) {
        if (sigismember(&mask, s) == 1) none_blocked = false;
      }
      std::fprintf(report, "signals=%s\nmask=%s\n", all_default ? "default" : "changed",
                   none_blocked ? "empty" : "blocked");
      std::fclose(report);
    }
  }
  const char* action = std::getenv("DOS_PROBE_ACTION");
  if (action == nullptr) return 0;
  if (std::strncmp(action, "exit ", 5) == 0) return std::atoi(action + 5);
  if (std::strcmp(action, "raise INT") == 0) raise(SIGINT);
  if (std::strcmp(action, "raise TERM") == 0) raise(SIGTERM);
  // Stopped as by a signal from outside, to this process alone.
  if (std::strcmp(action, "stop then exit 5") == 0) {
    raise(SIGSTOP);
    return 5;
  }
  if (std::strcmp(action, "interrupt parent") == 0) {
    kill(getppid(), SIGINT);
    kill(getppid(), SIGQUIT);
    usleep(100 * 1000);
  }
  if (std::strncmp(action, "print ", 6) == 0) std::fputs(action + 6, stdout);
  if (std::strncmp(action, "signal parent ", 14) == 0) {
    // The parent passes the signal back, or it does not and this lives on to say so.
    kill(getppid(), std::atoi(action + 14));
    sleep(1);
    if (FILE* report = std::fopen(std::getenv("DOS_PROBE_OUT"), "a")) {
      std::fputs("survived\n", report);
      std::fclose(report);
    }
  }
  return 0;
}
