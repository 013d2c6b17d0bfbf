#pragma once
// The screen settings table: the screen-wide colours, the desktop pattern, the switches.

#include <array>
#include <cstdint>

namespace forms {

// The slots of the screen settings table.
enum class Slot : std::uint8_t {
  AccessKey = 0,
  ActiveBorderBack = 1,
  ActiveBorderFore = 2,
  ActiveShadow = 3,
  ButtonCaption = 4,
  DesktopBack = 5,
  DesktopFore = 6,
  DesktopPattern = 7,
  Disabled = 8,
  MenuBack = 9,
  MenuFore = 10,
  HighlightBack = 11,
  HighlightFore = 12,
  ScrollBarBack = 13,
  ScrollBarFore = 14,
  ThreeD = 15,
  TitleBack = 16,
  TitleFore = 17,
};

enum class SlotKind : std::uint8_t { Colour, Pattern, Switch };

// The screen-wide colours, the desktop pattern and the two switches: 18 slots of one
// byte, each with its default from the program's start.
class ScreenSettings {
 public:
  static constexpr int slot_count = 18;
  static constexpr std::uint8_t switch_on = 255;

  static SlotKind kind(int slot);
  static std::uint8_t default_value(int slot);

  std::uint8_t operator[](Slot slot) const { return values_[static_cast<int>(slot)]; }
  std::uint8_t value(int slot) const { return values_.at(static_cast<std::size_t>(slot)); }
  bool is_on(Slot slot) const { return (*this)[slot] != 0; }

  enum class Outcome { Unchanged, Stored };
  // Checks and stores a value: a slot outside 0 to 17 is "Property not found", a colour
  // outside 0 to 15 or a pattern outside 0 to 255 "Invalid property value" (RuntimeError);
  // a switch takes any value and stores 255 for every value but 0. The pattern slot is
  // always Stored, every other slot Unchanged when it already holds the value.
  Outcome set(std::int16_t slot, std::int16_t value);

 private:
  std::array<std::uint8_t, slot_count> values_ = defaults();
  static std::array<std::uint8_t, slot_count> defaults();
};

}  // namespace forms
