/*
 * Turns a code page 437 byte into something a terminal without UTF-8 can show. The switch picks
 * out the characters that have a line-drawing letter; what is left falls through to ASCII, by
 * table for the control codes and the upper half, and unchanged for printable ASCII.
 */
#include "platform/forms/screen/cp437_glyphs.h"

#include <string_view>

namespace forms::cp437 {
namespace {

// The nearest ASCII of the upper half (0x80-0xFF) where the line-drawing set has none.
constexpr std::string_view upper_half_ascii =
    "CueaaaaceeeiiiAAEaAooouuyOUcLYPf"  // 0x80
    "aiounNao?--?\?!<>"                 // 0xA0
    "################################"  // 0xB0: shades and boxes (line-drawing set)
    "################"                  // 0xD0 .. 0xDF, likewise
    "aBGpSsmtFTOd8fen"                  // 0xE0
    "=+><||/~o..Vn2# ";                 // 0xF0

// Indexed by the code itself, so it must keep 32 entries, even for codes such as 24 that the
// switch answers first.
constexpr std::string_view lower_ascii = " oo****o#o#MF**+><|!PS_|^v><L-^v";

}  // namespace

// The switch has to run before the tables: 196 looked up in upper_half_ascii would give '#', not a
// line.
NarrowGlyph to_narrow(std::uint8_t ch) {
  switch (ch) {
    // Single and double lines share a letter, because the line-drawing set has single lines only;
    // the mixed corners and tees below fold the same way.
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
    // The three shades become one, so patterns 176 and 178 look alike here.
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
  // Sent as they are, these bytes would act as terminal controls.
  if (ch < 0x20) return {lower_ascii[ch], false};
  if (ch == 0x7F) return {'^', false};
  if (ch < 0x80) return {static_cast<char>(ch), false};
  // For example, 225 gives index 97, the second character of the 0xE0 row, 'B'.
  return {upper_half_ascii[ch - 0x80], false};
}

}  // namespace forms::cp437
