/*
 * Identity conversions: bytes pass through unchanged, and `lossless`, when given, is set to true.
 */
#include "platform/dos/cp437.h"
namespace dos {
char32_t cp437_to_unicode(unsigned char b) { return b; }
std::string utf8_to_cp437(std::string_view s, char, bool* lossless) { if (lossless) *lossless = true; return std::string(s); }
std::string cp437_to_utf8(std::string_view s) { return std::string(s); }
}
