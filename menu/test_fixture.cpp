/*
 * Builds the drives C: and D: that the tests browse, creates Form1, and turns clicks and keys into
 * scripted terminal events. A test queues its events and checks first, then calls run(), which
 * plays them. The command file helpers search the host directory afresh at each call, so they
 * follow changes the menu makes.
 */
#include "menu/test_fixture.h"

#include <fstream>
#include <iterator>

#include "menu/form1.h"
#include "platform/dos/ascii_case.h"

namespace menu::testing {

namespace fs = std::filesystem;
using dos::test::make_dir;
using dos::test::write_file;

void MenuTest::SetUp() {
  DosTest::SetUp();
  comspec_.emplace("COMSPEC", "C:\\COMMAND.COM");
  fs::create_symlink(COMMAND_COM, c() / "COMMAND.COM");
  make_dir(menu_dir());
  write_file(menu_dir() / "COMMAND.DAT", exit_line);
  for (const char* name : {"KORVELIN.EXE", "VIRK1.EXE", "VIRK3.EXE", "TOOL.COM", "NOTES.TXT"})
    write_file(menu_dir() / name, "");
  write_file(c() / "SETUP.EXE", "");
  write_file(c() / "EDIT.COM", "");
  write_file(c() / "README.TXT", "");
  make_dir(c() / "GAMES");
  write_file(c() / "GAMES" / "DOOM.EXE", "");
  write_file(c() / "GAMES" / "CHESS.COM", "");
  make_dir(c() / "GAMES" / "OLD");
  make_dir(c() / "EMPTY");
  make_dir(d() / "WORK");
  write_file(d() / "WORK" / "X.EXE", "");
  write_file(d() / "D.EXE", "");
  owned_ = make_form1(app);
  // Still reaches the form once run() has moved owned_ into the app; form() and control() depend
  // on it.
  form_ = owned_.get();
}

// Leaves owned_ null, so a test can call this once.
int MenuTest::run() { return app.run(std::move(owned_)); }

void MenuTest::double_click(forms::Point at) {
  using forms::MouseAction;
  using forms::MouseButton;
  // The second press arrives as DoubleClick, not as another Press.
  for (auto action :
       {MouseAction::Press, MouseAction::Release, MouseAction::DoubleClick, MouseAction::Release})
    terminal.push(forms::MouseEvent{action, MouseButton::Left, at.row, at.col});
}

void MenuTest::tab(int times) {
  for (int i = 0; i < times; ++i) terminal.push(forms::key(forms::Key::Tab));
}

std::optional<fs::path> MenuTest::command_file() const {
  for (const auto& entry : fs::directory_iterator(menu_dir())) {
    // The host may hold the name in any case, so both sides are compared in upper case.
    if (dos::upper(entry.path().filename().native()) == "COMMAND.DAT") return entry.path();
  }
  return std::nullopt;
}

std::string MenuTest::command_file_bytes() const {
  const auto path = command_file();
  // Tells a missing file from an empty one in comparisons.
  if (!path) return "(no command file)";
  std::ifstream in(*path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void MenuTest::put_command_file(std::string_view bytes) const {
  // Reuses the name found, so no second file differing only in case appears.
  write_file(command_file().value_or(menu_dir() / "COMMAND.DAT"), bytes);
}

}  // namespace menu::testing
