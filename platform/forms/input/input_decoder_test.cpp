/*
 * Checks how raw terminal bytes become key, mouse and paste events. decode() runs a whole input
 * through a fresh decoder: feed, flush, then next() until it is empty. Tests about input cut
 * between reads hold one decoder themselves, so that they can look at next() between feeds.
 * Expected characters are code page 437 values, not the bytes typed: the UTF-8 pair C3 A9 is
 * expected as 0x82.
 */
#include "platform/forms/input/input_decoder.h"

#include <gtest/gtest.h>

#include <random>

namespace forms {
namespace {

// The flush before the draining loop settles bytes that could still grow into a sequence. Without
// it a lone ESC would give no event, and the Escape case below would fail.
std::vector<Event> decode(std::string_view bytes, InputDecoder::Options options = {}) {
  InputDecoder decoder(std::move(options));
  decoder.feed(bytes);
  decoder.flush();
  std::vector<Event> out;
  while (auto e = decoder.next()) out.push_back(*e);
  return out;
}

KeyEvent with(KeyEvent k, bool shift, bool ctrl, bool alt) {
  k.shift = shift;
  k.ctrl = ctrl;
  k.alt = alt;
  return k;
}

// Where a sequence has a modifier parameter, that number less one is a bit mask: 1 Shift, 2 Alt, 4
// Ctrl. So 1;2A is Shift+Up, 1;3B is Alt+Down and 3;5~ is Ctrl+Delete.
TEST(InputDecoder, Keys) {
  struct Case {
    std::string bytes;
    KeyEvent key;
  } cases[] = {
      {"a", char_key('a')},
      {"\r", key(Key::Enter)},
      {"\t", key(Key::Tab)},
      {"\x7f", key(Key::Backspace)},
      {"\x08", key(Key::Backspace)},
      {"\x1b", key(Key::Escape)},
      {"\x03", ctrl_key('c')},
      {"\x1b[A", key(Key::Up)},
      {"\x1bOB", key(Key::Down)},
      {"\x1b[C", key(Key::Right)},
      {"\x1b[D", key(Key::Left)},
      {"\x1b[H", key(Key::Home)},
      {"\x1bOF", key(Key::End)},
      {"\x1b[1~", key(Key::Home)},
      {"\x1b[4~", key(Key::End)},
      {"\x1b[2~", key(Key::Insert)},
      {"\x1b[3~", key(Key::Delete)},
      {"\x1b[5~", key(Key::PageUp)},
      {"\x1b[6~", key(Key::PageDown)},
      {"\x1bOP", key(Key::F1)},
      {"\x1b[[A", key(Key::F1)},  // the Linux console
      {"\x1b[15~", key(Key::F5)},
      {"\x1b[24~", key(Key::F12)},
      {"\x1b[Z", shifted(Key::Tab)},
      {"\x1b[1;2A", shifted(Key::Up)},
      {"\x1b[1;5C", with(key(Key::Right), false, true, false)},
      {"\x1b[1;3B", with(key(Key::Down), false, false, true)},
      {"\x1b[3;5~", with(key(Key::Delete), false, true, false)},
      {"\x1bOM", key(Key::Enter)},
      {"\x1b-", alt_key('-')},  // Alt as an ESC prefix
      {"\x1bx", alt_key('x')},
      {"\x1b\x1b[A", with(key(Key::Up), false, false, true)},
      {"\xc3\xa9", char_key(0x82)},  // é, UTF-8
      {"\xe2\x96\x91", char_key(176)},
  };
  for (const auto& c : cases) {
    const auto events = decode(c.bytes);
    // Exactly one event: a sequence only half understood would leave its tail as extra character
    // keys. ASSERT also stops the test before events[0] is read from an empty vector.
    ASSERT_EQ(events.size(), 1u) << testing::PrintToString(c.bytes);
    EXPECT_EQ(std::get<KeyEvent>(events[0]), c.key) << testing::PrintToString(c.bytes);
  }
}

TEST(InputDecoder, MetaBitIsAlt) {
  // Without UTF-8 every byte from 0x80 is Alt and the byte without its top bit.
  EXPECT_EQ(std::get<KeyEvent>(decode("\xe1", {false, {}}).at(0)), alt_key('a'));
  // With UTF-8, a byte that cannot be UTF-8 is taken the same way.
  const auto events = decode("\xe1z");
  // 0xE1 opens a three-byte UTF-8 character, but 'z' cannot continue it. The lead byte then falls
  // back to 0xE1 - 0x80 = 0x61, 'a' with Alt, and 'z' must survive as a key of its own.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(std::get<KeyEvent>(events[0]), alt_key('a'));
  EXPECT_EQ(std::get<KeyEvent>(events[1]), char_key('z'));
}

TEST(InputDecoder, KeyPressCodes) {
  struct Case {
    KeyEvent key;
    int code;
  } cases[] = {{char_key('a'), 'a'},   {key(Key::Enter), 13}, {key(Key::Backspace), 8},
               {key(Key::Escape), 27}, {ctrl_key('a'), 1},    {ctrl_key('z'), 26},
               {key(Key::Tab), 0},     {key(Key::Up), 0},     {key(Key::F1), 0},
               {alt_key('x'), 0}};
  for (const auto& c : cases) EXPECT_EQ(c.key.code(), c.code);
}

TEST(InputDecoder, HoldsBackWhatCouldBeginASequence) {
  InputDecoder decoder;
  decoder.feed("\x1b");
  EXPECT_FALSE(decoder.next());
  EXPECT_TRUE(decoder.pending());
  decoder.feed("[");
  EXPECT_FALSE(decoder.next());
  decoder.feed("B");
  EXPECT_EQ(std::get<KeyEvent>(*decoder.next()), key(Key::Down));
  EXPECT_FALSE(decoder.pending());
  decoder.feed("\xe2\x96");  // half a UTF-8 character
  EXPECT_FALSE(decoder.next());
  // E2 96 93 is U+2593, the dark shade, which is 178 in code page 437.
  decoder.feed("\x93");
  EXPECT_EQ(std::get<KeyEvent>(*decoder.next()), char_key(178));
}

TEST(InputDecoder, TerminalDescriptionSequences) {
  InputDecoder::Options options;
  options.extra = {{"\x1b[11^", key(Key::F1)}, {"\x1bOw", key(Key::Home)}};
  EXPECT_EQ(std::get<KeyEvent>(decode("\x1b[11^", options).at(0)), key(Key::F1));
  EXPECT_EQ(std::get<KeyEvent>(decode("\x1bOw", options).at(0)), key(Key::Home));
}

// The "<button;column;row" form counts from 1, MouseEvent from 0 with the row first, so 10;5
// becomes row 4, column 9. In the button number 4 stands for Shift, 32 for motion and 64 for the
// wheel. The X10 form adds 32 to each value and sends it as one byte: '#' is 3, a release that
// names no button, '*' is 10 and '%' is 5.
TEST(InputDecoder, Mouse) {
  struct Case {
    std::string bytes;
    MouseEvent mouse;
  } cases[] = {
      {"\x1b[<0;10;5M", {MouseAction::Press, MouseButton::Left, 4, 9}},
      {"\x1b[<0;10;5m", {MouseAction::Release, MouseButton::Left, 4, 9}},
      {"\x1b[<2;1;1M", {MouseAction::Press, MouseButton::Right, 0, 0}},
      {"\x1b[<32;12;6M", {MouseAction::Drag, MouseButton::Left, 5, 11}},
      {"\x1b[<64;3;4M", {MouseAction::WheelUp, MouseButton::None, 3, 2}},
      {"\x1b[<65;3;4M", {MouseAction::WheelDown, MouseButton::None, 3, 2}},
      {"\x1b[<4;3;4M", {MouseAction::Press, MouseButton::Left, 3, 2, true}},
      {"\x1b[M !!", {MouseAction::Press, MouseButton::Left, 0, 0}},  // X10
      {"\x1b[M#*%", {MouseAction::Release, MouseButton::Left, 4, 9}},
  };
  for (const auto& c : cases) {
    const auto events = decode(c.bytes);
    ASSERT_EQ(events.size(), 1u) << testing::PrintToString(c.bytes);
    EXPECT_EQ(std::get<MouseEvent>(events[0]), c.mouse) << testing::PrintToString(c.bytes);
  }
  EXPECT_TRUE(decode("\x1b[<35;3;4M").empty());  // moving without a button
}

TEST(InputDecoder, BracketedPaste) {
  const auto events = decode("x\x1b[200~one\r\ntwo\nK\xc3\xbc\x1b[A\x1b[201~y");
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(std::get<KeyEvent>(events[0]), char_key('x'));
  // Line ends become one CR; an escape sequence inside is text, not a key.
  EXPECT_EQ(std::get<PasteEvent>(events[1]).text, "one\rtwo\rK\x81\x1b[A");
  EXPECT_EQ(std::get<KeyEvent>(events[2]), char_key('y'));
}

TEST(InputDecoder, PasteSplitAcrossReadsAndTheEndMarkerToo) {
  InputDecoder decoder;
  decoder.feed("\x1b[200~ab");
  EXPECT_FALSE(decoder.next());
  decoder.feed("c\x1b[20");
  // The end marker is cut after its "20" here. Taking the held bytes as text on the flush would
  // spoil both the pasted text and the marker that "1~" completes.
  decoder.flush();  // a pause inside a paste does not end it
  EXPECT_FALSE(decoder.next());
  decoder.feed("1~");
  EXPECT_EQ(std::get<PasteEvent>(*decoder.next()).text, "abc");
}

TEST(InputDecoder, NoiseIsDroppedAndWhatFollowsDecodes) {
  struct Case {
    std::string bytes;
  } cases[] = {
      {"\x1b[99;99;99q"}, {"\x1b[?1;2c"}, {"\x1b[" + std::string(100, '1') + "~"}, {"\x1b[<1;2M"}};
  for (const auto& c : cases) {
    const auto events = decode(c.bytes + "k");
    // Only the last event is checked: the noise may yield events of its own as long as it does not
    // swallow the key after it.
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(std::get<KeyEvent>(events.back()), char_key('k')) << testing::PrintToString(c.bytes);
  }
}

// A sequence too long to be a key is dropped up to its final byte, also when it comes in
// many reads.
TEST(InputDecoder, OverlongSequenceIsDroppedWholeHoweverItIsRead) {
  // Digits and ';' are parameter bytes, the space and '!' intermediate bytes, so the sequence ends
  // only at 'A'. A decoder that gave up at a length limit would let the rest through as typed
  // characters.
  const std::string bytes = "\x1b[" + std::string(70, '1') + ";2 " + std::string(70, '!') + "Ak";
  const std::vector<Event> just_k = {char_key('k')};
  EXPECT_EQ(decode(bytes), just_k);
  InputDecoder decoder;
  std::vector<Event> events;
  for (const char b : bytes) {
    decoder.feed(std::string_view(&b, 1));
    while (auto e = decoder.next()) events.push_back(*e);
  }
  EXPECT_EQ(events, just_k);
}

TEST(InputDecoder, AnyByteStreamIsSafe) {
  // A fixed seed and a plain modulo give the same streams on every run, so a failure can be
  // repeated.
  std::mt19937 random(437);
  const std::string alphabet = "\x1b[O<;M~0123456789mAZ\x80\xc3\xe2\xff\r\t a";
  for (int round = 0; round < 2000; ++round) {
    InputDecoder decoder;
    std::string bytes;
    const int length = static_cast<int>(random() % 40);
    for (int i = 0; i < length; ++i) bytes.push_back(alphabet[random() % alphabet.size()]);
    for (char b : bytes) {
      decoder.feed(std::string_view(&b, 1));
      while (decoder.next()) {}
    }
    decoder.flush();
    while (decoder.next()) {}
    // Only an unfinished paste may hold bytes back after a flush.
    if (decoder.pending()) {
      EXPECT_NE(bytes.find("\x1b[200~"), std::string::npos) << testing::PrintToString(bytes);
    }
  }
}

}  // namespace
}  // namespace forms
