/*
 * Lists one directory and sorts the result by name before handing it back.
 */
#include "utils/name_order.h"

namespace utils {

dos::Listing in_name_order(std::string_view dos_directory, const dos::Select& select) {
  dos::Listing listing = *dos::list_directory(dos_directory, select);
  listing.sort_by_name();
  return listing;
}

}  // namespace utils
