#pragma once
// The keyboard of the terminal the interpreter runs on, read key by key: the terminal's
// line discipline neither echoes nor collects a line while a Keyboard lives, and its
// signal characters are keys (Ctrl-C, Ctrl-Z). A resize comes as an event of its own.

#include <signal.h>
#include <termios.h>

#include <optional>
#include <variant>

#include "platform/dos/text_file.h"
#include "platform/forms/input/event.h"
#include "platform/forms/input/input_decoder.h"

namespace interpreter {

struct Resized {};
struct KeyboardClosed {};  // the terminal hung up, or a read failed
using KeyboardEvent = std::variant<forms::KeyEvent, Resized, KeyboardClosed>;

class Keyboard {
 public:
  // `fd` is a terminal. Its mode comes back when the Keyboard goes, and before SIGTERM or
  // SIGHUP take their course. `typed` keeps what was read ahead for the next Keyboard.
  Keyboard(int fd, forms::InputDecoder& typed);
  ~Keyboard();
  Keyboard(const Keyboard&) = delete;
  Keyboard& operator=(const Keyboard&) = delete;

  KeyboardEvent next();

  // Ctrl-Z where job control holds: the terminal in its own mode while the job is
  // stopped, in the Keyboard's again when it is continued (fg). False, and nothing done,
  // where nothing would stop it (a terminal's first program).
  bool suspend();

  // The column (from 0) the terminal's cursor is in, as the terminal answers on `out`;
  // nothing when it does not answer. Keys typed meanwhile are kept for next().
  std::optional<int> cursor_column(int out);

  // The terminal's width in columns (80 when it does not say).
  int columns() const;
  int rows() const;

 private:
  void take_signal();

  int fd_;
  termios saved_{};
  termios raw_{};
  sigset_t saved_mask_{};
  dos::File signals_;  // a signalfd for SIGWINCH, SIGTERM and SIGHUP
  forms::InputDecoder& decoder_;
  bool resized_ = false;
};

enum class KeyPress { key, ctrl_c, closed };
// Waits for one key (a resize goes by); Ctrl-Z stops the job meanwhile, as the terminal's
// suspend character would.
KeyPress one_key_press(Keyboard& keyboard);

}  // namespace interpreter
