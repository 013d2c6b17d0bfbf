#pragma once
// Controls on a real form of the memory terminal, over a small tree on temporary drives:
//   C:\  MENU\ (BIN\), GAMES\, .HIDDEN\  and the files ZETA.EXE, ALPHA.EXE, Beta.EXE,
//        TOOL.COM, README.TXT, .SECRET.EXE (hidden), RO.EXE (read-only), PIPE.EXE (a FIFO:
//        system) and a directory SUB.EXE
//   D:\  WORK\ (current on D:), NOTES.EXE; WORK\ holds JOB.EXE
//   E:   a drive whose directory is missing: it cannot be read

#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/dos/temp_drives.h"
#include "platform/forms/screen/memory_terminal.h"
#include "platform/forms/windows/app.h"
#include "platform/forms/windows/form.h"

namespace forms::testing {

class ControlsTest : public ::testing::Test {
 protected:
  ControlsTest();
  ~ControlsTest() override;

  const std::filesystem::path& root() const { return drives_.root(); }
  std::filesystem::path c() const { return drives_.c(); }
  std::filesystem::path d() const { return drives_.d(); }

  // A borderless form covering the screen, shown once its controls are added.
  Form& form() { return *form_; }
  void show();
  // Runs the program on the form through the events pushed to the terminal.
  int run() { return app.run(std::move(owned_)); }

  // Events as the terminal would give them, each handled to its end.
  void press(Key k);
  void press(const KeyEvent& key);
  void type(std::string_view text);
  void mouse(MouseAction action, int row, int col);
  void click(int row, int col);
  void double_click(int row, int col);
  void paste(std::string text);

  // What the handlers bound by the test have seen, in order.
  std::vector<std::string> log;
  // A handler that logs `what`.
  auto logs(const std::string& what) {
    return [this, what] { log.push_back(what); };
  }

  MemoryTerminal terminal;
  std::ostringstream errors;
  App app{terminal, errors};

 private:
  dos::test::TempDrives drives_;
  std::unique_ptr<Form> owned_;
  Form* form_ = nullptr;
};

// The subdirectory names of a host directory, upper case, in name order.
std::vector<std::string> subdirectory_names(const std::filesystem::path& dir);

// Runs `body` in a forked child as the user nobody and gives back what it returned.
std::string as_nobody(const std::function<std::string()>& body);

}  // namespace forms::testing
