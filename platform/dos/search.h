#pragma once
// The search for a program file: the current directory, then PATH, with the launcher's
// extensions.

#include <array>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace dos {

// A program file found by the search.
struct Program {
  std::string path;  // full DOS path, upper case: "C:\\MENU\\VIRK3.EXE"
  std::filesystem::path host;
};

// The extensions a name without one is tried with, in order: the launcher's.
inline constexpr std::array<std::string_view, 2> program_extensions = {".COM", ".EXE"};

// The program search: a name with no file name or with a wild card is not found; a name
// with a directory part is looked for there only, else in the current directory, then in
// the DOS directory `after_current` when one is given ("C:\\DOS"), then in each directory
// of the DOS view of PATH. In each directory a name with an extension is tried as it is,
// one without as it is, then with each of `extensions` in turn.
std::optional<Program> search_program(
    std::string_view name, std::span<const std::string_view> extensions = program_extensions,
    std::string_view after_current = {});

}  // namespace dos
