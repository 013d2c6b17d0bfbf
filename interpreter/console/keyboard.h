#pragma once
// The keyboard of the terminal the interpreter runs on, read key by key: the terminal's
// line discipline neither echoes nor collects a line while a Keyboard lives, and its
// signal characters are keys (Ctrl-C, Ctrl-Z). A resize comes as an event of its own.

#include <signal.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "interpreter/console/console.h"
#include "platform/dos/file.h"
#include "platform/forms/input/event.h"
#include "platform/forms/input/input_decoder.h"

namespace interpreter {

// The keys read ahead, kept from one Keyboard to the next.
struct TypeAhead {
  forms::InputDecoder decoder;
  bool report_outstanding = false;  // a cursor query went unanswered: its answer may come
  std::string held;                 // bytes that may begin that answer
};

struct Resized {};
struct KeyboardClosed {};  // the terminal hung up, or a read failed
// Text the terminal pasted in one piece (bracketed paste), in code page 437.
struct Pasted {
  std::string text;
};
using KeyboardEvent = std::variant<forms::KeyEvent, Resized, KeyboardClosed, Pasted>;

class Keyboard {
 public:
  // The console's mode comes back when the Keyboard goes, and before SIGTERM or SIGHUP
  // take their course. `typed` keeps what was read ahead for the next Keyboard.
  Keyboard(const Console& console, TypeAhead& typed);
  ~Keyboard();
  Keyboard(const Keyboard&) = delete;
  Keyboard& operator=(const Keyboard&) = delete;

  KeyboardEvent next();

  // Ctrl-Z where job control holds: the terminal in its own mode while the job is
  // stopped, in the Keyboard's again when it is continued (fg). False, and nothing done,
  // where nothing would stop it (a terminal's first program).
  bool suspend();

  // The column (from 0) the terminal's cursor is in, as the terminal answers; nothing
  // when it does not answer. Keys typed meanwhile are kept for next().
  std::optional<int> cursor_column();

  // Whether `key` is the terminal's suspend key.
  bool is_suspend_key(const forms::KeyEvent& key) const { return suspend_key_ == key; }
  const Console& console() const { return console_; }
  // Whether the job was stopped and continued since the last call.
  bool take_continued() { return std::exchange(continued_, false); }

 private:
  void take_signal();
  void take_byte(char byte);

  const Console& console_;
  std::optional<forms::KeyEvent> suspend_key_;
  dos::File signals_;  // a signalfd for SIGWINCH, SIGTERM and SIGHUP
  sigset_t saved_mask_{};
  sigset_t waiting_mask_{};  // the mask while a key is waited for: SIGINT let through
  TypeAhead& typed_;
  Console::Mode mode_;  // the last member: taken after the signals are, given back before
  bool resized_ = false;
  bool continued_ = false;
};

enum class KeyPress { key, ctrl_c, closed };
struct Pressed {
  KeyPress kind;
  forms::KeyEvent key;  // KeyPress::key: which
};
// Waits for one key (a resize goes by); the suspend key stops the job meanwhile, as the
// terminal's suspend character would. Once the job goes on, `show_again` puts back what
// the key is waited for under: the shell's lines have taken its place.
Pressed one_key_press(Keyboard& keyboard, const std::function<void()>& show_again = {});

}  // namespace interpreter
