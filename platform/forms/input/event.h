#pragma once
// The input events: keys, the mouse, pasted text and a new terminal size.

#include <cstdint>
#include <string>
#include <variant>

namespace forms {

// Keys that type no character of their own. Character keys are Key::Char.
enum class Key : std::uint8_t {
  Char,
  Enter,
  Tab,
  Backspace,
  Escape,
  Insert,
  Delete,
  Home,
  End,
  PageUp,
  PageDown,
  Up,
  Down,
  Left,
  Right,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
};

struct KeyEvent {
  Key key = Key::Char;
  std::uint8_t ch =
      0;  // Key::Char: the code page 437 character (with ctrl: the letter, lower case)
  bool shift = false;
  bool ctrl = false;
  bool alt = false;

  // The character code a key-press event passes: the character, 1 to 26 for Ctrl and a
  // letter, 13 Enter, 8 Backspace, 27 Esc; 0 for a key that raises no key press (Tab,
  // arrows, page and function keys, Alt combinations).
  std::uint8_t code() const;

  friend bool operator==(const KeyEvent&, const KeyEvent&) = default;
};

// Shorthands for scripts and tests.
inline KeyEvent key(Key k) { return {k}; }
inline KeyEvent shifted(Key k) { return {k, 0, true}; }
inline KeyEvent char_key(std::uint8_t ch) { return {Key::Char, ch}; }
inline KeyEvent alt_key(std::uint8_t ch) { return {Key::Char, ch, false, false, true}; }
inline KeyEvent ctrl_key(std::uint8_t letter) { return {Key::Char, letter, false, true}; }

enum class MouseAction : std::uint8_t { Press, Release, DoubleClick, Drag, WheelUp, WheelDown };
enum class MouseButton : std::uint8_t { Left, Middle, Right, None };

// A mouse event at a screen cell. Given to a control, row and col are relative to the
// control's top-left cell (and may lie outside it while the control holds the mouse).
// A double click comes in place of the second press: Press, Release, DoubleClick, Release.
struct MouseEvent {
  MouseAction action = MouseAction::Press;
  MouseButton button = MouseButton::Left;
  int row = 0;
  int col = 0;
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  friend bool operator==(const MouseEvent&, const MouseEvent&) = default;
};

// Text pasted into the terminal, as code page 437; a line end is one CR (13).
struct PasteEvent {
  std::string text;
  friend bool operator==(const PasteEvent&, const PasteEvent&) = default;
};

// The terminal has a new size.
struct ResizeEvent {
  int rows = 0;
  int cols = 0;
  friend bool operator==(const ResizeEvent&, const ResizeEvent&) = default;
};

using Event = std::variant<KeyEvent, MouseEvent, PasteEvent, ResizeEvent>;

}  // namespace forms
