/*
 * Converts between code page 437 and Unicode from constant tables. Going to Unicode, a byte
 * indexes its character directly; going back, the same mapping, sorted by character at compile
 * time, is searched by halves. The string functions walk whole texts on top of this: towards the
 * code page, whatever lacks a printable byte is replaced and noted in `lossless`, while towards
 * UTF-8 only bytes from 0x80 up are looked up.
 */
#include "platform/dos/cp437_text.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/dos/utf8.h"

namespace dos {
namespace {

// Code page 437, bytes 0x00-0x1F, then 0x7F, then 0x80-0xFF.
constexpr std::array<char16_t, 32> low_graphics = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
    0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
    0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};
constexpr char16_t delete_graphic = 0x2302;
constexpr std::array<char16_t, 128> high_half = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4,
    0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

// 0x82 reads high_half[2], which is U+00E9; 0x20 to 0x7E fall through as themselves.
constexpr char32_t unicode_of(unsigned char byte) {
  if (byte < 0x20) return low_graphics[byte];
  if (byte == 0x7F) return delete_graphic;
  if (byte >= 0x80) return high_half[byte - 0x80];
  return byte;
}

// Every byte by its character, sorted by the character; byte 0x00 and the blank share one.
constexpr auto by_unicode = [] {
  std::array<std::pair<char32_t, unsigned char>, 256> table{};
  for (std::size_t b = 0; b < table.size(); ++b)
    table[b] = {unicode_of(static_cast<unsigned char>(b)), static_cast<unsigned char>(b)};
  // Pairs order by character and then by byte, so of the two for U+0020 byte 0x00 comes ahead of
  // 0x20.
  std::sort(table.begin(), table.end());
  return table;
}();

}  // namespace

char32_t cp437_to_unicode(unsigned char byte) { return unicode_of(byte); }

std::optional<unsigned char> unicode_to_cp437(char32_t c) {
  // Answered before the search, which would give 0x00 for the blank.
  if (c >= 0x20 && c < 0x7F) return static_cast<unsigned char>(c);
  // Byte 0 is the lowest second member, so the bound lands on the first pair for `c` if there is
  // one.
  const auto* at = std::lower_bound(by_unicode.begin(), by_unicode.end(),
                                    std::pair<char32_t, unsigned char>{c, 0});
  if (at != by_unicode.end() && at->first == c) return at->second;
  return std::nullopt;
}

std::string utf8_to_cp437(std::string_view utf8, char replacement, bool* lossless) {
  std::string out;
  out.reserve(utf8.size());
  bool kept_all = true;
  while (!utf8.empty()) {
    const Utf8Char c = decode_utf8(utf8);
    // An undecodable byte is skipped alone, so the loop advances and decoding resumes at the next
    // byte: C0 AF gives two replacements.
    utf8.remove_prefix(c.length == 0 ? 1 : c.length);
    // Only printable bytes: a name or a typed line holds no control byte.
    const auto byte = c.length == 0 ? std::nullopt : unicode_to_cp437(c.value);
    // U+263A has byte 0x01 and U+2302 has 0x7F, so these graphic forms are replaced too, although
    // the lookup finds them.
    if (byte && *byte >= 0x20 && *byte != 0x7F) {
      out += static_cast<char>(*byte);
    } else {
      out += replacement;
      kept_all = false;
    }
  }
  if (lossless) *lossless = kept_all;
  return out;
}

std::string cp437_to_utf8(std::string_view cp437) {
  std::string out;
  out.reserve(cp437.size());
  for (const char ch : cp437) {
    const auto b = static_cast<unsigned char>(ch);
    // Control bytes are not turned into their graphics here: 0x0A stays a line feed.
    if (b < 0x80) {
      out += ch;
    } else {
      append_utf8(out, high_half[b - 0x80]);
    }
  }
  return out;
}

}  // namespace dos
