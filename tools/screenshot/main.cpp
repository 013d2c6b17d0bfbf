// Runs a program on a pseudo-terminal, takes the steps of its command line (wait for a
// text, send keys) and writes what the screen then shows, cell by cell, as an SVG picture.
#include <chrono>
#include <csignal>
#include <fstream>
#include <iostream>
#include <stdexcept>

#include "tests/e2e/harness/pty_session.h"
#include "tools/screenshot/script.h"
#include "tools/screenshot/svg.h"

namespace {

using namespace std::chrono_literals;

void take_steps(e2e::PtySession& session, const std::vector<screenshot::Step>& steps) {
  for (const auto& step : steps) {
    if (step.kind == screenshot::Step::Kind::send_keys) {
      session.send(step.text);
    } else if (!session.wait_for_text(step.text, 15s)) {
      throw std::runtime_error("\"" + step.text + "\" did not come on the screen; it shows:\n" +
                               session.screen_text());
    }
  }
  if (!session.wait_quiet(300ms, 15s)) throw std::runtime_error("the program did not stop drawing");
}

void write_file(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  if (!out) throw std::runtime_error("cannot write " + path);
}

// The program gets SIGTERM, so that it puts the terminal back and ends as it would.
void end(e2e::PtySession& session) {
  session.kill(SIGTERM);
  if (!session.wait_exit(5s)) session.kill(SIGKILL);
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const screenshot::Script script = screenshot::parse_command_line(argc, argv);
    e2e::PtySession session(script.options);
    take_steps(session, script.steps);
    const std::string svg = screenshot::render_svg(screenshot::read_grid(session));
    end(session);
    write_file(script.out, svg);
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "screenshot: " << e.what() << '\n';
    return 1;
  }
}
