#pragma once
// The menu's screen scheme, as the run time's tests apply it.

#include <cstdint>
#include <utility>

namespace forms::testing {

inline constexpr std::pair<std::int16_t, std::int16_t> menu_scheme[] = {
    {0, 13}, {1, 3},   {4, 15}, {5, 4},   {7, 178}, {9, 3},   {10, 1},
    {11, 1}, {12, 15}, {13, 1}, {14, 14}, {16, 5},  {17, 15},
};

template <class Table>
void apply_menu_scheme(Table& table) {
  for (auto [slot, value] : menu_scheme) table.set(slot, value);
}

}  // namespace forms::testing
