/*
 * Sets up what the control tests run on: a directory tree on temporary drives, a session over it
 * and a form that is handed to the desktop once filled. Input helpers dispatch an event and
 * refresh at once, so a test can check the screen right after each call. Two free functions serve
 * tests of the host's directories and of access rights.
 */
#include "platform/forms/controls/test_fixture.h"
#include "platform/dos/directories.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/dos/ascii_case.h"
#include "platform/dos/session.h"

namespace forms::testing {
namespace {

namespace fs = std::filesystem;

// The mode is set after the content is written, so even a read-only file gets its byte; chmod also
// makes the mode independent of the umask.
void make_file(const fs::path& p, mode_t mode = 0644) {
  std::ofstream(p) << "x";
  ::chmod(p.c_str(), mode);
}

void make_tree(const fs::path& root) {
  const fs::path c = root / "c", d = root / "d";
  for (const fs::path& dir :
       {c / "menu" / "bin", c / "games", c / ".hidden", c / "sub.exe", d / "work"})
    fs::create_directories(dir);
  for (const char* name :
       {"zeta.exe", "alpha.exe", "Beta.EXE", "tool.com", "readme.txt", ".secret.exe"})
    make_file(c / name);
  make_file(c / "ro.exe", 0444);
  ::mkfifo((c / "pipe.exe").c_str(), 0644);
  make_file(d / "notes.exe");
  make_file(d / "work" / "job.exe");
}

}  // namespace

ControlsTest::ControlsTest() : owned_(std::make_unique<Form>("Form1")), form_(owned_.get()) {
  make_tree(drives_.root());
  // The session must be running before the change of directory below, and the tree already holds
  // the WORK directory by then.
  drives_.start_session("CDE");
  dos::change_directory("D:\\WORK");
  form_->set_bounds(0, 0, 25, 80);
  form_->set_border_style(BorderStyle::None);
  form_->set_back_color(cyan);
}

// Runs before the members are destroyed, so the session is reset while drives_ still exists.
ControlsTest::~ControlsTest() { dos::reset_session(); }

// Ownership passes to the desktop here, so show can be called once per test; form() keeps working
// through the plain pointer.
void ControlsTest::show() {
  Form& f = app.desktop().load(std::move(owned_));
  f.show();
}

void ControlsTest::press(const KeyEvent& key) {
  app.desktop().dispatch(Event{key});
  app.desktop().refresh();
}

void ControlsTest::press(Key k) { press(key(k)); }

void ControlsTest::type(std::string_view text) {
  // A carriage return stands for the Enter key; each other byte becomes a character key.
  for (const char ch : text)
    press(ch == '\r' ? key(Key::Enter) : char_key(static_cast<std::uint8_t>(ch)));
}

void ControlsTest::mouse(MouseAction action, int row, int col) {
  app.desktop().dispatch(Event{MouseEvent{action, MouseButton::Left, row, col}});
  app.desktop().refresh();
}

void ControlsTest::click(int row, int col) {
  mouse(MouseAction::Press, row, col);
  mouse(MouseAction::Release, row, col);
}

// The first click comes as an ordinary press and release, and the second press arrives as
// DoubleClick.
void ControlsTest::double_click(int row, int col) {
  click(row, col);
  mouse(MouseAction::DoubleClick, row, col);
  mouse(MouseAction::Release, row, col);
}

void ControlsTest::paste(std::string text) {
  app.desktop().dispatch(Event{PasteEvent{std::move(text)}});
  app.desktop().refresh();
}

std::vector<std::string> subdirectory_names(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.is_directory()) names.push_back(dos::upper(entry.path().filename().string()));
  // Sorted after the change to upper case, because directory_iterator gives no fixed order.
  std::sort(names.begin(), names.end());
  return names;
}

// The child sends its result back through a pipe, so only the returned string crosses over;
// changes that body makes to memory stay in the child.
std::string as_nobody(const std::function<std::string()>& body) {
  int fds[2];
  if (::pipe(fds) != 0) throw std::runtime_error("pipe failed");
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    std::string result;
    // The group goes first: once the user id is given up, the process may no longer change its
    // group.
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) {
      result = "cannot become nobody";
    } else {
      try {
        result = body();
      } catch (const std::exception& e) {
        result = std::string("exception: ") + e.what();
      }
    }
    // _exit ends the child without running the exit handlers or flushing the stream buffers it
    // inherited from the test program.
    const ssize_t written = ::write(fds[1], result.data(), result.size());
    ::_exit(written == static_cast<ssize_t>(result.size()) ? 0 : 1);
  }
  ::close(fds[1]);
  std::string out;
  char buf[256];
  // Reading ends when the last write end closes, which is why the parent closes its own copy
  // first.
  for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;)
    out.append(buf, static_cast<std::size_t>(n));
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return out;
}

}  // namespace forms::testing
