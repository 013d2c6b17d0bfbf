/*
 * Maps a copy byte by byte through the header's char overloads, keeping the length.
 */
#include "platform/dos/ascii_case.h"

namespace dos {

std::string upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = upper(c);
  return out;
}

std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = lower(c);
  return out;
}

}  // namespace dos
