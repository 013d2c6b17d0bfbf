#pragma once
// The terminal's input bytes decoded into key, mouse and paste events.

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/input/event.h"

namespace forms {

// A key sequence a terminal description adds to the built-in xterm and console ones
// (e.g. "\x1b[[A" for F1 on the Linux console).
struct KeySequence {
  std::string bytes;
  KeyEvent key;
};

// Turns the bytes a terminal sends into key, mouse and paste events. Pure: no terminal,
// no clock, any byte stream is safe to feed. Understands xterm's CSI and SS3 keys with
// modifiers, the console's function keys, Alt as an ESC prefix or as the meta bit, UTF-8
// characters, SGR and X10 mouse reports and bracketed paste.
class InputDecoder {
 public:
  struct Options {
    bool utf8 = true;                // bytes from 0x80 are UTF-8 (else each is Alt + byte & 0x7F)
    std::vector<KeySequence> extra;  // from the terminal description
  };
  InputDecoder();
  explicit InputDecoder(Options options);

  void feed(std::string_view bytes);
  // The next complete event; nothing while the bytes so far could still begin a longer
  // sequence (see pending) or when none are left.
  std::optional<Event> next();
  // Bytes are held back that a further byte could complete (a lone ESC, half a sequence).
  bool pending() const { return !buffer_.empty(); }
  // No more bytes are coming soon: what is held back stands for itself (ESC is Esc).
  void flush();

 private:
  enum class Result { Done, NeedMore, NoMatch };
  // Each decodes what begins the buffer; `offset` 1 means an ESC before it stands for Alt.
  Result decode(bool at_end);
  Result decode_escape(bool at_end);
  Result decode_extra(bool at_end);
  Result decode_csi(std::size_t offset, bool at_end);
  Result decode_ss3(std::size_t offset, bool at_end);
  Result decode_utf8(std::size_t offset, bool at_end);
  Result decode_paste();
  void emit_plain_byte(unsigned char byte, bool alt);
  void emit_key(Key key, int modifiers, bool alt);
  void emit_mouse(int button, int row, int col, bool release);
  void emit_paste(std::string_view bytes);
  void emit(Event event) { ready_.push_back(std::move(event)); }
  void consume(std::size_t n) { buffer_.erase(0, n); }

  Options options_;
  std::string buffer_;
  std::deque<Event> ready_;
  bool in_paste_ = false;
  std::string paste_;
};

}  // namespace forms
