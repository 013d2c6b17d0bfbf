#pragma once
// Reading what the programs leave on a test drive, where DOS names are found in any case.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace e2e {

// The bytes of the file in `dir` whose name is `upper_name` in any letter case (the
// command file is re-created as the program wrote its name); none when there is none.
std::optional<std::string> file_in_any_case(const std::filesystem::path& dir,
                                            std::string_view upper_name);

}  // namespace e2e
