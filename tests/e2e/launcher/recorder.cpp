// A chosen program for the tests, installed as C:\BIN\REC.EXE. It writes what it was
// started with into $SCRIPT_DIR/record.<menu turn>: its argv, its working directory and
// its environment, each string ended by a NUL, the three parts ended by an empty string.
// It appends "run" to $SCRIPT_DIR/log. Words of its own command line steer it:
//   exit=<n>   end with exit status n
//   wait       write "READY" on standard output and wait for a signal
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

extern char** environ;

namespace {

std::string script_file(const std::string& name) {
  return std::string(std::getenv("SCRIPT_DIR")) + "/" + name;
}

void put(std::ofstream& out, const std::string& text) { out << text << '\0'; }

}  // namespace

int main(int argc, char** argv) {
  std::ifstream turns(script_file("turns"));
  const std::string turn{std::istreambuf_iterator<char>(turns), {}};
  std::ofstream out(script_file("record." + turn), std::ios::binary);
  int status = 0;
  bool wait = false;
  for (int i = 0; i < argc; ++i) {
    put(out, argv[i]);
    const std::string word = argv[i];
    if (word.starts_with("exit=")) {
      status = std::atoi(word.c_str() + 5);
    }
    wait = wait || word == "wait";
  }
  put(out, "");
  char cwd[4096];
  put(out, getcwd(cwd, sizeof cwd) ? cwd : "?");
  put(out, "");
  for (char** entry = environ; *entry; ++entry) {
    put(out, *entry);
  }
  put(out, "");
  out.close();
  std::ofstream(script_file("log"), std::ios::app) << "run\n";
  if (wait) {
    if (write(STDOUT_FILENO, "READY\r\n", 7) != 7) {
      return 1;
    }
    pause();
  }
  return status;
}
