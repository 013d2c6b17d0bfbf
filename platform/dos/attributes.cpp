/*
 * Turns a host entry into one type bit plus independent flags: a regular ".profile" without owner
 * write gives 0x20 + 0x01 + 0x02 = 0x23.
 */
#include "platform/dos/attributes.h"

#include <sys/stat.h>

namespace dos {

std::uint8_t attributes_of(const struct stat& st, std::string_view host_name) {
  std::uint8_t a = S_ISDIR(st.st_mode)   ? attr::directory
                   : S_ISREG(st.st_mode) ? attr::archive
                                         : attr::system;
  if ((st.st_mode & S_IWUSR) == 0) a |= attr::read_only;
  if (!host_name.empty() && host_name.front() == '.') a |= attr::hidden;
  return a;
}

}  // namespace dos
