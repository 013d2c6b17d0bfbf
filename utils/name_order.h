#pragma once
// A directory's entries as a command of C:\DOS goes through them: in name order.

#include <string_view>

#include "platform/dos/find.h"

namespace utils {

// The listing of the DOS directory (dos::list_directory), sorted by name.
dos::Listing in_name_order(std::string_view dos_directory, const dos::Select& select);

}  // namespace utils
