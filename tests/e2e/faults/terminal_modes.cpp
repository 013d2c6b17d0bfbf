/*
 * Reads the mode switches out of a byte stream sent to a terminal and lists where the result
 * departs from a reference. `modes_set_by` scans the bytes and leaves each "CSI ?" sequence to
 * `dec_modes`; `normal_modes` puts terminfo strings through the same scan, so both sides of
 * `modes_left_on` come from one parser. `capability` reads the terminal that `setupterm` made
 * current, so that call has to come first. The line discipline is compared apart from this, as two
 * `termios` values.
 */
#include "tests/e2e/faults/terminal_modes.h"

#include <pty.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include <curses.h>
#include <term.h>

namespace faults {
namespace {

// The xterm mouse reporting modes: whichever a program switches on, it switches off.
constexpr std::array<int, 9> mouse_modes = {9, 1000, 1001, 1002, 1003, 1005, 1006, 1015, 1016};

bool is_mouse_mode(int mode) {
  for (const int m : mouse_modes)
    if (m == mode) return true;
  return false;
}

std::string capability(const char* name) {
  const char* s = tigetstr(name);
  // (char*)-1 is tigetstr's mark of a capability that is not a string.
  // NOLINTNEXTLINE(performance-no-int-to-ptr)
  return s && s != reinterpret_cast<const char*>(-1) ? s : "";
}

// CSI ? n;m h or l, from the byte after "CSI ?"; the position behind it, or `at` when the
// bytes there are not such a sequence.
std::size_t dec_modes(std::string_view bytes, std::size_t at, TerminalModes& modes) {
  // Starting with one 0 keeps `back()` valid and makes an omitted number count as 0: "1000;1006h"
  // gives 1000 and 1006, ";25h" gives 0 and 25.
  std::vector<int> numbers{0};
  std::size_t i = at;
  for (; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c >= '0' && c <= '9') {
      numbers.back() = numbers.back() * 10 + (c - '0');
    } else if (c == ';') {
      numbers.push_back(0);
    } else {
      break;
    }
  }
  // `modes` is written only once the final byte is known, so a sequence cut short or ending in
  // another letter switches nothing.
  if (i == bytes.size() || (bytes[i] != 'h' && bytes[i] != 'l')) return at;
  for (const int n : numbers) modes.dec[n] = bytes[i] == 'h';
  return i + 1;
}

}  // namespace

TerminalModes modes_set_by(std::string_view bytes) {
  TerminalModes modes;
  for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
    if (bytes[i] != '\x1b') continue;
    if (bytes[i + 1] == '=') modes.keypad_application = true;
    if (bytes[i + 1] == '>') modes.keypad_application = false;
    if (bytes[i + 1] == '[' && i + 2 < bytes.size() && bytes[i + 2] == '?') {
      const std::size_t end = dec_modes(bytes, i + 3, modes);
      // The loop's own `++i` then lands on the first byte behind the sequence.
      if (end > i + 3) i = end - 1;
    }
  }
  return modes;
}

TerminalModes normal_modes(const std::string& term) {
  int error = 0;
  if (setupterm(term.c_str(), STDOUT_FILENO, &error) != OK)
    throw std::runtime_error("no terminfo entry for " + term);
  // A capability the entry lacks adds nothing, so its modes stay absent from the result instead of
  // counting as reset.
  std::string normal =
      capability("rmcup") + capability("cnorm") + capability("rmkx") + capability("BD");
  if (const std::string mouse = capability("XM"); !mouse.empty())
    normal += tiparm(mouse.c_str(), 0);
  return modes_set_by(normal);
}

std::vector<std::string> modes_left_on(const TerminalModes& sent, const TerminalModes& normal) {
  std::vector<std::string> wrong;
  for (const auto& [mode, set] : sent.dec) {
    // A mode the normal run sets otherwise, or a mouse mode it never touches left set.
    const auto it = normal.dec.find(mode);
    // With `normal` holding only 25 as set, 25 reset is reported, 1000 set is reported as a mouse
    // mode, and 2004 set is passed over.
    const bool left = it != normal.dec.end() ? it->second != set : is_mouse_mode(mode) && set;
    if (left) wrong.push_back("mode " + std::to_string(mode) + (set ? " left set" : " left reset"));
  }
  // A side that never switched the keypad has no value, and then nothing is compared.
  if (sent.keypad_application && normal.keypad_application &&
      *sent.keypad_application != *normal.keypad_application)
    wrong.emplace_back(*sent.keypad_application ? "keypad left in application mode"
                                                : "keypad left in numeric mode");
  return wrong;
}

std::vector<std::string> line_modes_changed(const termios& left, const termios& normal) {
  std::vector<std::string> changed;
  const struct {
    const char* name;
    tcflag_t left, normal;
  } flags[] = {
      {"input flags", left.c_iflag, normal.c_iflag},
      {"output flags", left.c_oflag, normal.c_oflag},
      {"control flags", left.c_cflag, normal.c_cflag},
      {"local flags", left.c_lflag, normal.c_lflag},
  };
  for (const auto& f : flags) {
    if (f.left != f.normal)
      changed.push_back(std::string(f.name) + ": " + std::to_string(f.left) + " instead of " +
                        std::to_string(f.normal));
  }
  for (std::size_t i = 0; i < NCCS; ++i) {
    if (left.c_cc[i] != normal.c_cc[i])
      changed.push_back("control character " + std::to_string(i) + " changed");
  }
  return changed;
}

termios new_terminal_modes() {
  int master = -1, slave = -1;
  if (::openpty(&master, &slave, nullptr, nullptr, nullptr) != 0)
    throw std::runtime_error(std::string("openpty: ") + std::strerror(errno));
  termios modes{};
  // The result is kept so that both descriptors are closed before a failure throws.
  const int got = ::tcgetattr(slave, &modes);
  ::close(slave);
  ::close(master);
  if (got != 0) throw std::runtime_error(std::string("tcgetattr: ") + std::strerror(errno));
  return modes;
}

}  // namespace faults
