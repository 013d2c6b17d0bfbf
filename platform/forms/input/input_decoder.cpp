/*
 * Turns a stream of terminal bytes into queued events. feed only appends to the buffer; next
 * decodes from its front until an event is ready, and each decoder either consumes what it
 * recognized, with or without an event, or answers NeedMore to wait for further bytes. The caller
 * settles an ambiguous rest, such as a lone ESC, by calling flush and then next again, since flush
 * only queues. While in_paste_ is set, every byte goes to the paste decoder, across as many feeds
 * as it takes.
 */
#include "platform/forms/input/input_decoder.h"

#include <algorithm>
#include <charconv>

#include "platform/dos/cp437_text.h"
#include "platform/dos/utf8.h"
#include "platform/forms/input/typed_cp437.h"

namespace forms {
namespace {

constexpr char esc = '\x1b';
constexpr std::string_view paste_end = "\x1b[201~";
constexpr std::size_t longest_sequence = 64;    // a longer CSI is noise, dropped
constexpr std::size_t paste_chunk = 64 * 1024;  // a long paste comes in pieces of this size

bool is_param(char c) { return c >= 0x30 && c <= 0x3F; }
bool is_intermediate(char c) { return c >= 0x20 && c <= 0x2F; }
bool is_final(char c) { return c >= 0x40 && c <= 0x7E; }

// Splits at semicolons; a part that is empty, too large for an int or not wholly a number counts
// as 0. "1;5" gives {1, 5} and "" gives {0}, so there is always an n[0] for the callers to read.
std::vector<int> numbers(std::string_view params) {
  std::vector<int> out;
  while (true) {
    const auto semi = params.find(';');
    const std::string_view part = params.substr(0, semi);
    int n = 0;
    auto [p, ec] = std::from_chars(part.data(), part.data() + part.size(), n);
    out.push_back(ec == std::errc{} && p == part.data() + part.size() ? std::clamp(n, 0, 100000)
                                                                      : 0);
    if (semi == std::string_view::npos) break;
    params.remove_prefix(semi + 1);
  }
  return out;
}

// The key of "CSI n ~".
std::optional<Key> tilde_key(int n) {
  // 16 and 22 are gaps in the numbering and, like other unknown numbers, give no key.
  switch (n) {
    case 1:
    case 7: return Key::Home;
    case 2: return Key::Insert;
    case 3: return Key::Delete;
    case 4:
    case 8: return Key::End;
    case 5: return Key::PageUp;
    case 6: return Key::PageDown;
    case 11: return Key::F1;
    case 12: return Key::F2;
    case 13: return Key::F3;
    case 14: return Key::F4;
    case 15: return Key::F5;
    case 17: return Key::F6;
    case 18: return Key::F7;
    case 19: return Key::F8;
    case 20: return Key::F9;
    case 21: return Key::F10;
    case 23: return Key::F11;
    case 24: return Key::F12;
    default: return std::nullopt;
  }
}

// The key of a final letter of CSI and SS3 sequences.
std::optional<Key> letter_key(char final) {
  switch (final) {
    case 'A': return Key::Up;
    case 'B': return Key::Down;
    case 'C': return Key::Right;
    case 'D': return Key::Left;
    case 'H': return Key::Home;
    case 'F': return Key::End;
    case 'P': return Key::F1;
    case 'Q': return Key::F2;
    case 'R': return Key::F3;
    case 'S': return Key::F4;
    case 'M': return Key::Enter;  // keypad Enter in application mode
    default: return std::nullopt;
  }
}

}  // namespace

InputDecoder::InputDecoder() : InputDecoder(Options{}) {}

InputDecoder::InputDecoder(Options options) : options_(std::move(options)) {}

void InputDecoder::feed(std::string_view bytes) { buffer_.append(bytes); }

std::optional<Event> InputDecoder::next() {
  // Repeats because a decoded sequence may yield no event, and stops at the first one that does,
  // leaving later bytes undecoded until the next call.
  while (ready_.empty() && !buffer_.empty()) {
    if (decode(false) == Result::NeedMore) break;
  }
  if (ready_.empty()) return std::nullopt;
  Event event = std::move(ready_.front());
  ready_.pop_front();
  return event;
}

void InputDecoder::flush() {
  // Inside a paste decode answers NeedMore even at the end, so the result has to be tested too, or
  // a held-back piece of the end marker would keep the loop running.
  while (!buffer_.empty() && decode(true) != Result::NeedMore) {}
}

InputDecoder::Result InputDecoder::decode(bool at_end) {
  if (in_paste_) return decode_paste();
  const auto byte = static_cast<unsigned char>(buffer_[0]);
  if (byte == esc) return decode_escape(at_end);
  if (byte >= 0x80) {
    if (options_.utf8) return decode_utf8(0, at_end);
    emit_plain_byte(byte & 0x7F, true);  // the meta bit
    consume(1);
    return Result::Done;
  }
  emit_plain_byte(byte, false);
  consume(1);
  return Result::Done;
}

InputDecoder::Result InputDecoder::decode_escape(bool at_end) {
  if (buffer_.size() == 1) {
    if (!at_end) return Result::NeedMore;
    emit_key(Key::Escape, 0, false);
    consume(1);
    return Result::Done;
  }
  // The terminal description's sequences are tried first and so win over the built-in reading of
  // the same bytes.
  if (const Result r = decode_extra(at_end); r != Result::NoMatch) return r;
  const char second = buffer_[1];
  if (second == '[') return decode_csi(0, at_end);
  if (second == 'O') return decode_ss3(0, at_end);
  if (second == esc) {
    // ESC before a sequence: Alt with that key.
    if (buffer_.size() == 2 && !at_end) return Result::NeedMore;
    if (buffer_.size() > 2 && buffer_[2] == '[') return decode_csi(1, at_end);
    if (buffer_.size() > 2 && buffer_[2] == 'O') return decode_ss3(1, at_end);
    // Two ESC with no sequence after them are Alt+Esc. A third byte other than '[' or 'O' stays in
    // the buffer and is decoded by itself.
    emit_key(Key::Escape, 0, true);
    consume(2);
    return Result::Done;
  }
  const auto byte = static_cast<unsigned char>(second);
  if (byte >= 0x80 && options_.utf8) return decode_utf8(1, at_end);
  emit_plain_byte(byte & 0x7F, true);
  consume(2);
  return Result::Done;
}

// The longest matching sequence wins. While the buffer is still the beginning of a longer one, it
// waits, even if a shorter one already matches; at_end settles for the shorter.
InputDecoder::Result InputDecoder::decode_extra(bool at_end) {
  const KeySequence* best = nullptr;
  for (const auto& seq : options_.extra) {
    // An empty sequence would match any input and consume nothing, so flush could loop forever.
    if (seq.bytes.empty()) continue;
    if (buffer_.starts_with(seq.bytes)) {
      if (!best || seq.bytes.size() > best->bytes.size()) best = &seq;
    } else if (!at_end && seq.bytes.starts_with(buffer_)) {
      return Result::NeedMore;
    }
  }
  if (!best) return Result::NoMatch;
  emit(best->key);
  consume(best->bytes.size());
  return Result::Done;
}

// `i` starts at the first byte after the '['. The two forms that break the general pattern of
// parameters, intermediates and a final byte are tested first: 'M' would otherwise pass for a
// final byte and leave the three mouse bytes to be read as typed keys.
InputDecoder::Result InputDecoder::decode_csi(std::size_t offset, bool at_end) {
  const bool alt = offset == 1;
  std::size_t i = offset + 2;
  auto need_more = [&] {
    if (!at_end) return Result::NeedMore;
    consume(buffer_.size());  // an unfinished sequence at the end: noise
    return Result::Done;
  };
  if (i >= buffer_.size()) return need_more();

  if (buffer_[i] == 'M') {  // X10 mouse: three bytes follow
    if (buffer_.size() < i + 4) return need_more();
    // The bytes are sent with 32 added, and the cells count from 1, hence 33 for them: a blank
    // followed by "!!" is button 0 at row 0, column 0.
    const int b = static_cast<unsigned char>(buffer_[i + 1]) - 32;
    const int col = static_cast<unsigned char>(buffer_[i + 2]) - 33;
    const int row = static_cast<unsigned char>(buffer_[i + 3]) - 33;
    consume(i + 4);
    // Low bits of 3 mean a release that does not name its button. They are cleared before the
    // call, so the release is reported for the left button; the test of 64 keeps wheel reports
    // out.
    if ((b & 3) == 3 && (b & 64) == 0)
      emit_mouse(b & ~3, row, col, true);
    else
      emit_mouse(b, row, col, false);
    return Result::Done;
  }
  if (buffer_[i] == '[') {  // the Linux console's F1 to F5: ESC [ [ A .. E
    if (buffer_.size() < i + 2) return need_more();
    const char c = buffer_[i + 1];
    consume(i + 2);
    // Relies on F1 to F5 standing in sequence in Key: 'C' gives F1 + 2 = F3. Other letters are
    // dropped.
    if (c >= 'A' && c <= 'E')
      emit_key(static_cast<Key>(static_cast<int>(Key::F1) + (c - 'A')), 0, alt);
    return Result::Done;
  }

  const std::size_t params_begin = i;
  while (i < buffer_.size() && is_param(buffer_[i])) ++i;
  const std::size_t params_end = i;
  while (i < buffer_.size() && is_intermediate(buffer_[i])) ++i;
  const bool too_long = i - offset > longest_sequence;
  if (i >= buffer_.size()) {
    // The '?' marks the sequence as private, which the test further down drops. The blank after it
    // records that intermediates had begun, so that a later digit still breaks the sequence off.
    if (too_long && !at_end) {
      // Noise: held as a short private sequence instead, so that the rest of it is
      // dropped too when its final byte comes, in whatever reads that is.
      buffer_.replace(params_begin, i - params_begin, params_end == i ? "?" : "? ");
      return Result::NeedMore;
    }
    return need_more();
  }
  if (!is_final(buffer_[i])) {  // broken off by a byte that belongs to no sequence
    // The offending byte itself stays in the buffer and is decoded afresh: ESC [ 1 ESC [ A still
    // gives Up.
    consume(i);
    return Result::Done;
  }
  if (too_long) {
    consume(i + 1);
    return Result::Done;
  }
  // Copied out first, because consume erases these bytes.
  const char final = buffer_[i];
  const std::string params = buffer_.substr(params_begin, params_end - params_begin);
  const bool intermediates = i != params_end;
  consume(i + 1);
  if (intermediates) return Result::Done;

  if (!params.empty() && params[0] == '<') {  // SGR mouse: CSI < b ; x ; y M (press) or m
    if (final != 'M' && final != 'm') return Result::Done;
    const std::vector<int> n = numbers(std::string_view(params).substr(1));
    if (n.size() != 3) return Result::Done;
    // SGR cells count from 1 too: 0;10;5 with M is a left press at row 4, column 9. A missing
    // number reads as 0 and becomes -1, which emit_mouse drops.
    emit_mouse(n[0], n[2] - 1, n[1] - 1, final == 'm');
    return Result::Done;
  }
  if (!params.empty() && !(params[0] >= '0' && params[0] <= '9') && params[0] != ';')
    return Result::Done;  // another private sequence: not a key
  const std::vector<int> n = numbers(params);
  // The second number is 1 plus the modifier bits: in "1;5" with C, 5 - 1 = 4 is Ctrl, so the key
  // is Ctrl+Right.
  const int modifiers = n.size() >= 2 && n[1] > 1 ? n[1] - 1 : 0;
  if (final == '~') {
    // No event yet: decode_paste takes the bytes from here on, so escape sequences within pasted
    // text act as no keys. A stray 201 outside a paste finds no key in tilde_key and is dropped.
    if (n[0] == 200) {
      in_paste_ = true;
      return Result::Done;
    }
    if (auto k = tilde_key(n[0])) emit_key(*k, modifiers, alt);
    return Result::Done;
  }
  if (final == 'Z') {
    // Modifier bit 1 is Shift: this is the back tab.
    emit_key(Key::Tab, 1, alt);
    return Result::Done;
  }
  if (final != 'M')  // CSI M without its mouse bytes is no key
    if (auto k = letter_key(final)) emit_key(*k, modifiers, alt);
  return Result::Done;
}

// A number may stand before the final letter: ESC O 5 C is Ctrl+Right. At most four digits are
// read, so a run of digits cannot hold the buffer; a fifth is taken for the final byte and gives
// no key.
InputDecoder::Result InputDecoder::decode_ss3(std::size_t offset, bool at_end) {
  const bool alt = offset == 1;
  std::size_t i = offset + 2;
  while (i < buffer_.size() && buffer_[i] >= '0' && buffer_[i] <= '9' && i - offset < 6) ++i;
  if (i >= buffer_.size()) {
    if (!at_end) return Result::NeedMore;
    consume(buffer_.size());
    return Result::Done;
  }
  const std::vector<int> n = numbers(std::string_view(buffer_).substr(offset + 2, i - offset - 2));
  const int modifiers = n[0] > 1 ? n[0] - 1 : 0;
  const char final = buffer_[i];
  consume(i + 1);
  if (auto k = letter_key(final)) {
    emit_key(*k, modifiers, alt);
  } else if (final >= 'j' && final <= 'y') {  // the keypad in application mode
    // The 16 characters line up with 'j' to 'y': 'p' - 'j' = 6 picks '0'.
    constexpr std::string_view keypad = "*+,-./0123456789";
    KeyEvent key{Key::Char,
                 static_cast<std::uint8_t>(keypad[static_cast<std::size_t>(final - 'j')])};
    key.alt = alt;
    emit(key);
  } else if (final == 'X') {
    emit(KeyEvent{Key::Char, '=', false, false, alt});
  }
  return Result::Done;
}

InputDecoder::Result InputDecoder::decode_utf8(std::size_t offset, bool at_end) {
  const std::string_view rest = std::string_view(buffer_).substr(offset);
  const dos::Utf8Char c = dos::decode_utf8(rest);
  if (c.length == 0) {
    // Waits only while the bytes can still become a character. For C3 alone a flush gives Alt+C
    // (C3 & 7F = 43), and only that one byte is consumed.
    if (!at_end && dos::is_utf8_prefix(rest)) return Result::NeedMore;
    // Not UTF-8: a byte with the meta bit.
    emit_plain_byte(static_cast<unsigned char>(rest[0]) & 0x7F, true);
    consume(offset + 1);
    return Result::Done;
  }
  consume(offset + c.length);
  // A character that code page 437 lacks is consumed without an event.
  if (auto ch = dos::unicode_to_cp437(c.value))
    emit(KeyEvent{Key::Char, *ch, false, false, offset == 1});
  return Result::Done;
}

InputDecoder::Result InputDecoder::decode_paste() {
  const auto end = buffer_.find(paste_end);
  if (end != std::string::npos) {
    paste_.append(buffer_, 0, end);
    consume(end + paste_end.size());
    in_paste_ = false;
    emit_paste(paste_);
    paste_.clear();
    return Result::Done;
  }
  // Keep back what could be the start of the end marker.
  std::size_t keep = std::min(buffer_.size(), paste_end.size() - 1);
  // Tries the longest tail first: with "abc" ESC [ 2 in the buffer, three bytes are kept and "abc"
  // joins the paste.
  while (keep > 0 &&
         !paste_end.starts_with(std::string_view(buffer_).substr(buffer_.size() - keep)))
    --keep;
  paste_.append(buffer_, 0, buffer_.size() - keep);
  consume(buffer_.size() - keep);
  if (paste_.size() >= paste_chunk) {
    // Cut before a UTF-8 character that is not complete yet, and between CR and LF never.
    std::size_t cut = paste_.size();
    while (cut > 0 && dos::is_utf8_continuation(paste_[cut - 1])) --cut;
    // The last multibyte character moves to the next piece whether complete or not: C3 A9 at the
    // end is held back as a pair.
    if (cut > 0 && static_cast<unsigned char>(paste_[cut - 1]) >= 0xC0) --cut;
    // emit_paste recognizes a CR LF only within one piece; split in two, the pair would come out
    // as two line ends.
    if (cut > 0 && paste_[cut - 1] == '\r') --cut;
    emit_paste(std::string_view(paste_).substr(0, cut));
    paste_.erase(0, cut);
    return Result::Done;
  }
  return Result::NeedMore;
}

void InputDecoder::emit_plain_byte(unsigned char byte, bool alt) {
  KeyEvent key;
  key.alt = alt;
  switch (byte) {
    case 0x0D: key.key = Key::Enter; break;
    case 0x09: key.key = Key::Tab; break;
    case 0x08:
    case 0x7F: key.key = Key::Backspace; break;
    case 0x1B: key.key = Key::Escape; break;
    case 0x00:
      key.ch = ' ';
      key.ctrl = true;
      break;
    default:
      // Enter, Tab, Backspace and Esc were taken out above, so Ctrl+M, for one, arrives as Enter.
      // The rest become letters: 3 gives Ctrl with 'c', which KeyEvent::code turns back into 3.
      if (byte < 0x1B) {
        key.ch = static_cast<std::uint8_t>('a' + byte - 1);
        key.ctrl = true;
      } else if (byte < 0x20) {
        key.ch = static_cast<std::uint8_t>('@' + byte);
        key.ctrl = true;
      } else {
        key.ch = byte;
      }
  }
  emit(key);
}

void InputDecoder::emit_key(Key k, int modifiers, bool alt) {
  KeyEvent key{k};
  key.shift = (modifiers & 1) != 0;
  // Bit 8 counts as Alt as well as bit 2, and `alt` adds an ESC prefix.
  key.alt = alt || (modifiers & 2) != 0 || (modifiers & 8) != 0;
  key.ctrl = (modifiers & 4) != 0;
  emit(key);
}

// The low two bits of `b` are the button, 4, 8 and 16 are Shift, Alt and Ctrl, 32 is motion and 64
// the wheel: 20 is the left button with Shift and Ctrl, 65 the wheel turned down. Rows and columns
// already count from 0 here. DoubleClick is not produced here; a second press is another Press.
void InputDecoder::emit_mouse(int b, int row, int col, bool release) {
  if (row < 0 || col < 0 || (b & 128) != 0) return;
  MouseEvent m;
  m.row = row;
  m.col = col;
  m.shift = (b & 4) != 0;
  m.alt = (b & 8) != 0;
  m.ctrl = (b & 16) != 0;
  const int button = b & 3;
  if (b & 64) {  // the wheel; 66 and 67 (sideways) are not used
    if (button > 1 || release) return;
    m.action = button == 0 ? MouseAction::WheelUp : MouseAction::WheelDown;
    m.button = MouseButton::None;
    emit(m);
    return;
  }
  m.button = button == 0   ? MouseButton::Left
             : button == 1 ? MouseButton::Middle
             : button == 2 ? MouseButton::Right
                           : MouseButton::None;
  if (b & 32) {
    if (m.button == MouseButton::None) return;  // moving without a button: not asked for
    m.action = MouseAction::Drag;
  } else {
    m.action = release ? MouseAction::Release : MouseAction::Press;
    if (!release && m.button == MouseButton::None) return;
  }
  emit(m);
}

void InputDecoder::emit_paste(std::string_view bytes) {
  const std::string text = options_.utf8 ? cp437::from_utf8(bytes) : std::string(bytes);
  PasteEvent paste;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') {
      // Looks back in the source text, not in the output: in CR LF LF the second LF follows an LF
      // and so gives its own CR, keeping both line ends.
      if (i == 0 || text[i - 1] != '\r') paste.text.push_back('\r');
      continue;
    }
    paste.text.push_back(text[i]);
  }
  if (!paste.text.empty()) emit(std::move(paste));
}

}  // namespace forms
