// Names that hold terminal control sequences, shown by the menu's lists on a
// pseudo-terminal: the lists show their DOS forms, the sequences never reach the terminal,
// and the terminal is the user's again when the menu ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/e2e/hostile/menu_on_pty.h"

namespace hostile {
namespace {

namespace fs = std::filesystem;

struct Name {
  const char* host;   // as made on the disk
  const char* shown;  // its DOS form on the screen
  bool directory;
};

const Name names[] = {
    {"\x1b]0;pwned\x07.exe", "_]0;PWNED_.EXE", false},  // sets the window title
    {"\x1b[?1049l.exe", "_[?1049L.EXE", false},         // leaves the alternate screen
    {"\x1b[6n.exe", "_[6N.EXE", false},                 // asks the terminal to answer
    {"\x9b"
     "5i.exe",
     "_5I.EXE", false},  // a C1 CSI byte: printer on
    {"\xc2\x9b"
     "4i.exe",
     "_4I.EXE", false},           // the same in UTF-8
    {"d\x1b[2J", "D_[2J", true},  // clears the screen
    {"d\x1b"
     "c",
     "D_C", true},          // resets the terminal
    {"d\x0e", "D_", true},  // shifts to another character set
};

class TerminalNames : public MenuOnPty {};

TEST_F(TerminalNames, AreShownAsFormsAndNeverSent) {
  const fs::path dir = c() / "ESC";
  fs::create_directories(dir);
  for (const Name& name : names) {
    if (name.directory)
      fs::create_directories(dir / name.host);
    else
      std::ofstream(dir / name.host) << "";
  }
  auto s = start(25, 80, dir);  // the lists show C:\ESC at the start
  // What the lists show as their highlights move down through them: File1, then Dir1.
  std::string seen;
  for (const char* to_list : {"\t\t", "\x1b[Z"}) {
    keys(*s, to_list);
    for (int i = 0; i < 5; ++i) {
      keys(*s, down);
      seen += s->screen_text();
    }
  }
  for (const Name& name : names) EXPECT_NE(seen.find(name.shown), std::string::npos) << name.shown;
  for (const Name& name : names) {
    const std::string host = name.host;
    EXPECT_EQ(s->output().find(host.substr(0, host.rfind('.'))), std::string::npos) << name.shown;
  }
  keys(*s, "\x1b[Z");  // Drive1
  exit_from_first_frame(*s);
  // Back on the terminal's own screen, which the menu's frames never reached.
  EXPECT_EQ(s->screen_text().find(menu_title), std::string::npos);
}

}  // namespace
}  // namespace hostile
