#include "platform/forms/screen/cp437_glyphs.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/dos/cp437_text.h"

namespace forms::cp437 {
namespace {

// Every character with a form in code page 437, sorted by its Unicode value.
const std::array<std::pair<char32_t, std::uint8_t>, 256>& reverse_table() {
  static const auto table = [] {
    std::array<std::pair<char32_t, std::uint8_t>, 256> t{};
    for (int b = 0; b < 256; ++b)
      t[static_cast<std::size_t>(b)] = {dos::cp437_to_unicode(static_cast<unsigned char>(b)),
                                        static_cast<std::uint8_t>(b)};
    std::sort(t.begin(), t.end());
    return t;
  }();
  return table;
}

// The nearest ASCII of the upper half (0x80-0xFF) where the line-drawing set has none.
constexpr std::string_view upper_half_ascii =
    "CueaaaaceeeiiiAAEaAooouuyOUcLYPf"  // 0x80
    "aiounNao?--?\?!<>"                 // 0xA0
    "################################"  // 0xB0: shades and boxes (line-drawing set)
    "################"                  // 0xD0 .. 0xDF, likewise
    "aBGpSsmtFTOd8fen"                  // 0xE0
    "=+><||/~o..Vn2# ";                 // 0xF0

constexpr std::string_view lower_ascii = " oo****o#o#MF**+><|!PS_|^v><L-^v";

}  // namespace

char32_t to_unicode(std::uint8_t ch) { return dos::cp437_to_unicode(ch); }

std::optional<std::uint8_t> from_unicode(char32_t uc) {
  if (uc >= 0x20 && uc < 0x7F) return static_cast<std::uint8_t>(uc);
  const auto& table = reverse_table();
  auto it = std::lower_bound(table.begin(), table.end(), std::pair<char32_t, std::uint8_t>{uc, 0});
  if (it != table.end() && it->first == uc) return it->second;
  return std::nullopt;
}

NarrowGlyph to_narrow(std::uint8_t ch) {
  switch (ch) {
    case 196:
    case 205: return {'q', true};
    case 179:
    case 186: return {'x', true};
    case 218:
    case 201:
    case 213:
    case 214: return {'l', true};
    case 191:
    case 187:
    case 184:
    case 183: return {'k', true};
    case 192:
    case 200:
    case 212:
    case 211: return {'m', true};
    case 217:
    case 188:
    case 190:
    case 189: return {'j', true};
    case 195:
    case 204:
    case 198:
    case 199: return {'t', true};
    case 180:
    case 185:
    case 181:
    case 182: return {'u', true};
    case 193:
    case 202:
    case 207:
    case 208: return {'v', true};
    case 194:
    case 203:
    case 209:
    case 210: return {'w', true};
    case 197:
    case 206:
    case 215:
    case 216: return {'n', true};
    case 176:
    case 177:
    case 178: return {'a', true};
    case 219:
    case 220:
    case 221:
    case 222:
    case 223: return {'0', true};
    case 7:
    case 249:
    case 250:
    case 254: return {'~', true};
    case 248: return {'f', true};
    case 241: return {'g', true};
    case 243: return {'y', true};
    case 242: return {'z', true};
    case 227: return {'{', true};
    case 156: return {'}', true};
    case 24:
    case 30: return {'-', true};
    case 25:
    case 31: return {'.', true};
    case 26:
    case 16: return {'+', true};
    case 27:
    case 17: return {',', true};
    default: break;
  }
  if (ch < 0x20) return {lower_ascii[ch], false};
  if (ch == 0x7F) return {'^', false};
  if (ch < 0x80) return {static_cast<char>(ch), false};
  return {upper_half_ascii[ch - 0x80], false};
}

Utf8Char decode_utf8(std::string_view bytes) {
  if (bytes.empty()) return {};
  const auto b0 = static_cast<unsigned char>(bytes[0]);
  std::size_t length;
  char32_t value;
  char32_t least;
  if (b0 < 0x80) return {1, b0};
  if ((b0 & 0xE0) == 0xC0) {
    length = 2;
    value = b0 & 0x1F;
    least = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    length = 3;
    value = b0 & 0x0F;
    least = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    length = 4;
    value = b0 & 0x07;
    least = 0x10000;
  } else
    return {};
  if (bytes.size() < length) return {};
  for (std::size_t i = 1; i < length; ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if ((b & 0xC0) != 0x80) return {};
    value = (value << 6) | (b & 0x3F);
  }
  if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return {};
  return {length, value};
}

bool is_utf8_prefix(std::string_view bytes) {
  if (bytes.empty()) return true;
  const auto b0 = static_cast<unsigned char>(bytes[0]);
  const std::size_t length = (b0 & 0xE0) == 0xC0   ? 2
                             : (b0 & 0xF0) == 0xE0 ? 3
                             : (b0 & 0xF8) == 0xF0 ? 4
                                                   : 0;
  if (length == 0 || bytes.size() >= length) return false;
  for (std::size_t i = 1; i < bytes.size(); ++i)
    if ((static_cast<unsigned char>(bytes[i]) & 0xC0) != 0x80) return false;
  return true;
}

std::string from_utf8(std::string_view utf8) {
  std::string out;
  while (!utf8.empty()) {
    const Utf8Char c = decode_utf8(utf8);
    if (c.length == 0) {
      utf8.remove_prefix(1);
      continue;
    }
    utf8.remove_prefix(c.length);
    if (c.value < 0x20 || c.value == 0x7F) {
      out.push_back(static_cast<char>(c.value));  // control codes stay what they are
    } else if (auto b = from_unicode(c.value)) {
      out.push_back(static_cast<char>(*b));
    }
  }
  return out;
}

}  // namespace forms::cp437
