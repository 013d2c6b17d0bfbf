// A stand-in for the menu, installed as C:\MENU\KORVELIN.EXE on the test's drive C:.
// Each start is one turn of a script kept in $SCRIPT_DIR:
//   turns       how many times the menu has started (kept up to date here)
//   log         one line per event; this program appends "menu"
//   <n>.line    the bytes the n-th turn leaves as the command file (deleted first, as
//               the menu does at load); without it the turn writes the exit line
//   <n>.do      instead of writing: "exit <status>", "signal <number>", "delete" (ends
//               normally with the file gone), "fifo" or "dir" (replaces the file by one)
// The command file's host path is $COMMAND_FILE.
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string script_file(const std::string& name) {
  return std::string(std::getenv("SCRIPT_DIR")) + "/" + name;
}

std::string contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int next_turn() {
  const int turn = std::atoi(contents(script_file("turns")).c_str()) + 1;
  std::ofstream(script_file("turns"), std::ios::trunc) << turn;
  std::ofstream(script_file("log"), std::ios::app) << "menu\n";
  return turn;
}

int act(const std::string& action, const std::string& command_file) {
  std::istringstream words(action);
  std::string verb;
  int number = 0;
  words >> verb >> number;
  if (verb == "exit") {
    return number;
  }
  if (verb == "signal") {
    std::signal(number, SIG_DFL);
    std::raise(number);
    return 99;
  }
  std::remove(command_file.c_str());
  if (verb == "fifo") {
    mkfifo(command_file.c_str(), 0644);
  } else if (verb == "dir") {
    mkdir(command_file.c_str(), 0755);
  }
  return 0;
}

}  // namespace

int main() {
  const std::string command_file = std::getenv("COMMAND_FILE");
  const std::string turn = std::to_string(next_turn());
  if (access(script_file(turn + ".do").c_str(), F_OK) == 0) {
    return act(contents(script_file(turn + ".do")), command_file);
  }
  const std::string line = access(script_file(turn + ".line").c_str(), F_OK) == 0
                               ? contents(script_file(turn + ".line"))
                               : std::string(255, '\0');
  std::remove(command_file.c_str());
  std::ofstream(command_file, std::ios::binary) << line;
  return 0;
}
