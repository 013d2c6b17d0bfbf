/*
 * Converts between UTF-8 bytes and single code points. The lead byte fixes a sequence's length, on
 * which both decoding and the prefix test rest: decoding takes one complete, valid sequence from
 * the front and ignores what follows, while the prefix test accepts a sequence merely cut short,
 * which more bytes may complete.
 */
#include "platform/dos/utf8.h"

namespace dos {
namespace {

// The length of the sequence a lead byte begins, 0 for a byte that begins none.
std::size_t sequence_length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  // A continuation byte (0x80 to 0xBF) or 0xF8 and above.
  return 0;
}

}  // namespace

Utf8Char decode_utf8(std::string_view bytes) {
  if (bytes.empty()) return {};
  const auto lead = static_cast<unsigned char>(bytes[0]);
  const std::size_t length = sequence_length(lead);
  if (length == 1) return {1, lead};
  if (length == 0 || bytes.size() < length) return {};
  constexpr unsigned char lead_bits[] = {0, 0, 0x1F, 0x0F, 0x07};
  // A smaller value was encoded in more bytes than it needs: C0 80 decodes to 0, below 0x80, and
  // is refused.
  constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
  char32_t value = lead & lead_bits[length];
  for (std::size_t i = 1; i < length; ++i) {
    if (!is_utf8_continuation(bytes[i])) return {};
    // E2 82 AC gives 0x2, then 0x82, then 0x20AC.
    value = (value << 6) | (static_cast<unsigned char>(bytes[i]) & 0x3F);
  }
  if (value < smallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
    return {};
  return {length, value};
}

bool is_utf8_prefix(std::string_view bytes) {
  if (bytes.empty()) return true;
  const std::size_t length = sequence_length(static_cast<unsigned char>(bytes[0]));
  // A complete character is no prefix, so a single ASCII byte gives false.
  if (length < 2 || bytes.size() >= length) return false;
  for (std::size_t i = 1; i < bytes.size(); ++i)
    if (!is_utf8_continuation(bytes[i])) return false;
  return true;
}

void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace dos
