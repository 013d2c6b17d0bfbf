#pragma once
// The order in which the directory and the file list show the entries of a directory.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/dos/find.h"

namespace forms {

// `entries` of `listing` in name order (byte order of their DOS forms), each form once: the
// disk's order on this host, whose directories keep no order of creation.
std::vector<std::uint32_t> name_order(const dos::Listing& listing,
                                      std::span<const std::uint32_t> entries);

}  // namespace forms
