// The terminal key and mouse decoder on any byte stream. The events must be well formed,
// must not depend on how the stream was cut into reads, and nothing may stay held back
// once the stream has ended (and a paste left open has been closed).
//
// Input: one byte of options (bit 0: not UTF-8; bit 1: key sequences of a terminal
// description as well), one byte that seeds the sizes of the reads, then the stream.

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "fuzz/check.h"
#include "platform/forms/input/event.h"
#include "platform/forms/input/input_decoder.h"

namespace {

using forms::Event;
using forms::InputDecoder;
using forms::Key;
using forms::KeyEvent;
using fuzz::require;

constexpr std::string_view paste_end = "\x1b[201~";

// Modified keys as an rxvt description gives them.
std::vector<forms::KeySequence> description_keys() {
  KeyEvent ctrl_up = forms::key(Key::Up);
  ctrl_up.ctrl = true;
  KeyEvent ctrl_home = forms::key(Key::Home);
  ctrl_home.ctrl = true;
  return {{"\x1b[a", forms::shifted(Key::Up)},
          {"\x1b[2$", forms::shifted(Key::Insert)},
          {"\x1bOa", ctrl_up},
          {"\x1b[7^", ctrl_home}};
}

InputDecoder::Options options_of(std::uint8_t bits) {
  InputDecoder::Options options;
  options.utf8 = (bits & 1) == 0;
  if ((bits & 2) != 0) options.extra = description_keys();
  return options;
}

// Sizes of reads, 1 to 16 bytes, from a small generator seeded by the input.
class ReadSizes {
 public:
  explicit ReadSizes(std::uint8_t seed) : state_(seed * 2654435761u + 1) {}
  std::size_t next() {
    state_ = state_ * 1103515245u + 12345u;
    return 1 + (state_ >> 16) % 16;
  }
  bool coin() { return next() % 2 == 0; }

 private:
  std::uint32_t state_;
};

void check_event(const Event& event) {
  if (const auto* k = std::get_if<KeyEvent>(&event)) {
    require(k->key <= Key::F12, "a key of the enumeration");
    require(k->key == Key::Char || k->ch == 0, "a key without a character has none");
    if (k->key == Key::Char && k->ctrl) {
      const bool letter = k->ch >= 'a' && k->ch <= 'z';
      require(letter || std::string_view(" \\]^_").find(static_cast<char>(k->ch)) !=
                            std::string_view::npos,
              "a control key is a letter or one of the few others a terminal sends");
    }
  } else if (const auto* m = std::get_if<forms::MouseEvent>(&event)) {
    using forms::MouseAction;
    using forms::MouseButton;
    require(m->row >= 0 && m->col >= 0, "a mouse event lies on the screen");
    require(m->action != MouseAction::DoubleClick, "double clicks are found later, by time");
    const bool wheel = m->action == MouseAction::WheelUp || m->action == MouseAction::WheelDown;
    require(wheel == (m->button == MouseButton::None && m->action != MouseAction::Release),
            "the wheel, and only the wheel (or a release of an unknown button), has no button");
  } else if (const auto* p = std::get_if<forms::PasteEvent>(&event)) {
    require(!p->text.empty(), "a paste holds text");
    require(p->text.find('\n') == std::string::npos, "a pasted line ends in a CR");
  } else {
    require(false, "the decoder makes no resize events");
  }
}

void drain(InputDecoder& decoder, std::vector<Event>& events) {
  while (auto event = decoder.next()) {
    check_event(*event);
    // A paste comes in pieces whose sizes depend on the reads: one text is compared.
    auto* paste = std::get_if<forms::PasteEvent>(&*event);
    auto* before = events.empty() ? nullptr : std::get_if<forms::PasteEvent>(&events.back());
    if (paste != nullptr && before != nullptr) {
      before->text += paste->text;
    } else {
      events.push_back(std::move(*event));
    }
  }
}

// Ends the stream: what is held back stands for itself, and an open paste is closed.
void end_stream(InputDecoder& decoder, std::vector<Event>& events) {
  decoder.flush();
  drain(decoder, events);
  decoder.feed(paste_end);
  decoder.flush();
  drain(decoder, events);
  require(!decoder.pending(), "nothing is held back after the end");
}

std::vector<Event> decode_whole(std::uint8_t bits, std::string_view stream) {
  InputDecoder decoder(options_of(bits));
  std::vector<Event> events;
  decoder.feed(stream);
  drain(decoder, events);
  end_stream(decoder, events);
  return events;
}

// In reads of the given sizes, taking the events after each; with `pauses`, the reader
// also finds now and then that no more bytes came in time.
std::vector<Event> decode_in_reads(std::uint8_t bits, std::string_view stream, ReadSizes sizes,
                                   bool pauses) {
  InputDecoder decoder(options_of(bits));
  std::vector<Event> events;
  while (!stream.empty()) {
    const std::size_t n = std::min(sizes.next(), stream.size());
    decoder.feed(stream.substr(0, n));
    stream.remove_prefix(n);
    drain(decoder, events);
    if (pauses && sizes.coin()) {
      decoder.flush();
      drain(decoder, events);
    }
  }
  end_stream(decoder, events);
  return events;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::uint8_t bits = data[0];
  const ReadSizes sizes(data[1]);
  const std::string_view stream(reinterpret_cast<const char*>(data + 2), size - 2);
  const std::vector<Event> whole = decode_whole(bits, stream);
  require(decode_in_reads(bits, stream, sizes, false) == whole,
          "the events do not depend on how the bytes came in reads");
  decode_in_reads(bits, stream, sizes, true);
  return 0;
}
