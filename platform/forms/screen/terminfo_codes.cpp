/*
 * Turns the terminal description that the terminal library holds into byte strings, callable codes
 * and key sequences. The state behind it is the library's own current type: set_up_terminal_type
 * fills it, free_terminal_type drops it, and the readers between ask it by capability name, so a
 * type must be set up before they are called. Strings pass through raw_string, which folds both of
 * the library's "none" answers into null, and then mostly through without_padding. The functions
 * that touch cur_term stand at the end, after term.h, whose macros would clash with the names
 * above.
 */
#include "platform/forms/screen/terminfo_codes.h"

#include <array>
#include <string_view>

#include "platform/forms/screen/terminal_type.h"

// Last: curses defines macros that clash with ordinary names.
#include <curses.h>

namespace forms {
namespace {

std::string without_padding(std::string capability) {
  // The search resumes where the mark was cut out, since the text behind it has moved there:
  // "a$<5>b$<2>c" becomes "ab$<2>c", then "abc".
  for (auto at = capability.find("$<"); at != std::string::npos; at = capability.find("$<", at)) {
    const auto end = capability.find('>', at);
    // A mark that is never closed stays in the string as ordinary text.
    if (end == std::string::npos) break;
    capability.erase(at, end - at + 1);
  }
  return capability;
}

// The raw string capability; null when the type has none. (char*)-1 is tigetstr's mark
// of a name that is not a string capability.
const char* raw_string(const char* name) {
  const char* s = tigetstr(name);
  // NOLINTNEXTLINE(performance-no-int-to-ptr)
  return s && s != reinterpret_cast<const char*>(-1) ? s : nullptr;
}

// A parameterized capability with its parameters put in; empty when the type has none.
template <class... Args>
std::string with_parameters(const char* capability, Args... args) {
  // Callers may pass raw_string's result unchecked: a missing capability gives an empty string.
  if (capability == nullptr) return {};
  const char* s = tiparm(capability, args...);
  return s ? without_padding(s) : std::string();
}

// tigetflag answers 0 for a flag the type lacks and -1 for a name that is no flag; both count as
// false.
bool flag(const char* name) { return tigetflag(name) > 0; }

// The ASCII a line-drawing letter falls back to where the type has no such character.
constexpr std::string_view fallback_letters = "lmkjutvwqxnos`afg~,+.-hi0";
// Paired with the letters by position: q, the ninth letter, falls back to the ninth character
// here, '-', and x to '|'.
constexpr std::string_view fallback_ascii = "++++++++-|+~_+:'#o<>v^###";

// One index walks both strings, so a letter added to one needs its character in the other.
static_assert(fallback_letters.size() == fallback_ascii.size());

// Fills in the ASCII fallbacks first and lets the type's own pairs replace them, so a letter
// missing from acsc keeps its fallback. With acsc "qqxx", q and x are marked as drawn from the
// line-drawing set and l stays a plain '+'.
std::array<TerminalCodes::Glyph, 128> line_drawing_glyphs(bool has_set) {
  std::array<TerminalCodes::Glyph, 128> glyphs{};
  for (std::size_t i = 0; i < fallback_letters.size(); ++i)
    glyphs[static_cast<unsigned char>(fallback_letters[i])] = {fallback_ascii[i], false};
  const char* pairs = raw_string("acsc");
  if (!has_set || pairs == nullptr) return glyphs;
  const std::string_view acsc = pairs;
  // An odd character at the end has no partner and is ignored.
  for (std::size_t i = 0; i + 1 < acsc.size(); i += 2) {
    const auto letter = static_cast<unsigned char>(acsc[i]);
    if (letter < glyphs.size()) glyphs[letter] = {acsc[i + 1], true};
  }
  return glyphs;
}

}  // namespace

std::string terminfo_string(const char* name) {
  const char* s = raw_string(name);
  return s ? without_padding(s) : std::string();
}

std::optional<std::string> set_up_usable_terminal_type(const char* term, int fd) {
  if (!is_terminal_type_name(term)) return terminal_type_problem(term);
  // A type already set up is kept and not judged again.
  if (terminal_type_is_set_up()) return std::nullopt;
  TypeFound found = TypeFound::usable;
  if (const auto error = set_up_terminal_type(term, fd)) {
    found = *error == 1    ? TypeFound::hard_copy
            : *error == -1 ? TypeFound::no_database
                           : TypeFound::not_found;
  } else if (terminfo_string("cup").empty()) {
    // Without this the rejected type would count as set up, and the next call would return early
    // as if it were usable.
    free_terminal_type();
    found = TypeFound::cannot_place_the_cursor;
  }
  return terminal_type_problem(term, found);
}

// The strings in the result are copies, but its functions hold pointers into the library's
// description: call them only while this type stays set up.
TerminalCodes terminfo_codes() {
  TerminalCodes c;
  // setaf and setab number the colours as ANSI does; setf and setb as the PC does.
  static constexpr std::array<int, 8> pc_of_ansi = {0, 4, 2, 6, 1, 5, 3, 7};
  const char* ansi_fore = raw_string("setaf");
  const char* ansi_back = raw_string("setab");
  // The ANSI pair is used only when both halves exist, so that foreground and background share one
  // numbering.
  const bool ansi = ansi_fore && ansi_back;
  const char* fore = ansi ? ansi_fore : raw_string("setf");
  const char* back = ansi ? ansi_back : raw_string("setb");
  const int colours = tigetnum("colors");
  if (fore && back && colours >= 8) {
    c.colours = colours >= 16 ? 16 : 8;
    for (int n = 0; n < c.colours; ++n) {
      // Colour 9 is passed on as 9 to setaf, but as 12 to setf: its low bits, 1, map to 4, and the
      // bright bit, 8, is put back.
      const int number = ansi ? n : (pc_of_ansi[static_cast<std::size_t>(n & 7)] | (n & 8));
      c.fore[static_cast<std::size_t>(n)] = with_parameters(fore, number);
      c.back[static_cast<std::size_t>(n)] = with_parameters(back, number);
    }
  }
  c.reset_attributes = terminfo_string("sgr0");
  c.bold = terminfo_string("bold");
  c.reverse = terminfo_string("rev");
  c.line_drawing_on = terminfo_string("smacs");
  c.line_drawing_off = terminfo_string("rmacs");
  c.hide_cursor = terminfo_string("civis");
  c.show_cursor = terminfo_string("cnorm");
  c.clear_all = terminfo_string("clear");
  c.margins_off = terminfo_string("rmam");
  c.margins_on = terminfo_string("smam");
  c.auto_margins = flag("am");
  c.wrap_glitch = flag("xenl");
  c.line_drawing_glyphs = line_drawing_glyphs(!c.line_drawing_on.empty());
  // The address function is set even without cup and then returns an empty string; right and
  // repeat stay unset when the type lacks them.
  const char* cup = raw_string("cup");
  c.address = [cup](int row, int col) { return with_parameters(cup, row, col); };
  if (const char* cuf = raw_string("cuf"))
    c.right = [cuf](int count) { return with_parameters(cuf, count); };
  if (const char* rep = raw_string("rep"))
    c.repeat = [rep](char ch, int count) {
      // By way of unsigned char, so that byte 0xC4 is passed as 196 and not as a negative number
      // where char is signed.
      return with_parameters(rep, static_cast<int>(static_cast<unsigned char>(ch)), count);
    };
  return c;
}

std::vector<KeySequence> terminfo_keys() {
  struct Name {
    const char* cap;
    KeyEvent key;
  };
  const Name names[] = {
      {"kcuu1", key(Key::Up)},      {"kcud1", key(Key::Down)},   {"kcuf1", key(Key::Right)},
      {"kcub1", key(Key::Left)},    {"khome", key(Key::Home)},   {"kend", key(Key::End)},
      {"kich1", key(Key::Insert)},  {"kdch1", key(Key::Delete)}, {"kpp", key(Key::PageUp)},
      {"knp", key(Key::PageDown)},  {"kcbt", shifted(Key::Tab)}, {"kent", key(Key::Enter)},
      {"kf1", key(Key::F1)},        {"kf2", key(Key::F2)},       {"kf3", key(Key::F3)},
      {"kf4", key(Key::F4)},        {"kf5", key(Key::F5)},       {"kf6", key(Key::F6)},
      {"kf7", key(Key::F7)},        {"kf8", key(Key::F8)},       {"kf9", key(Key::F9)},
      {"kf10", key(Key::F10)},      {"kf11", key(Key::F11)},     {"kf12", key(Key::F12)},
      {"kbs", key(Key::Backspace)},
  };
  std::vector<KeySequence> keys;
  // A delete key sending ESC [ 3 ~ is kept; a backspace sending the single byte 0x7f, or a lone
  // ESC, is left out.
  for (const auto& n : names) {
    const char* bytes = raw_string(n.cap);
    // Only escape sequences: single bytes are decoded the same everywhere.
    if (bytes && bytes[0] == '\x1b' && bytes[1] != '\0') keys.push_back({bytes, n.key});
  }
  return keys;
}

}  // namespace forms

// Last of all: the terminal library's own header defines a macro for every capability.
#include <term.h>

std::optional<int> forms::set_up_terminal_type(const char* term, int fd) {
  int error = 0;
  // Given somewhere to put the error, setupterm returns on failure; with a null pointer it would
  // print a message and exit the program.
  if (setupterm(term, fd, &error) == OK) return std::nullopt;
  return error;
}

void forms::free_terminal_type() {
  if (cur_term) del_curterm(cur_term);
}

bool forms::terminal_type_is_set_up() { return cur_term != nullptr; }
