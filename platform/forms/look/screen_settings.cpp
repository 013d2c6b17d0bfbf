/*
 * Checks each write against the slot's kind: set() validates or normalises the value first and
 * touches the array last, so a throw leaves the table as it was. A new table starts from the same
 * list default_value() reads.
 */
#include "platform/forms/look/screen_settings.h"

#include "platform/forms/runtime_error.h"

namespace forms {

SlotKind ScreenSettings::kind(int slot) {
  if (slot == static_cast<int>(Slot::DesktopPattern)) return SlotKind::Pattern;
  if (slot == static_cast<int>(Slot::ActiveShadow) || slot == static_cast<int>(Slot::ThreeD))
    return SlotKind::Switch;
  return SlotKind::Colour;
}

std::array<std::uint8_t, ScreenSettings::slot_count> ScreenSettings::defaults() {
  // The position is the slot number, so the order must follow Slot: index 7 holds the pattern's
  // 176, 3 and 15 the switches.
  return {15, 7, 0, switch_on, 0, 0, 7, 176, 8, 7, 0, 0, 7, 7, 0, switch_on, 0, 15};
}

std::uint8_t ScreenSettings::default_value(int slot) {
  return defaults().at(static_cast<std::size_t>(slot));
}

ScreenSettings::Outcome ScreenSettings::set(std::int16_t slot, std::int16_t value) {
  // Must come before kind(), which calls any number it does not know a Colour.
  if (slot < 0 || slot >= slot_count) throw RuntimeError(Code::property_not_found);
  std::uint8_t stored = 0;
  switch (kind(slot)) {
    case SlotKind::Colour:
      if (value < 0 || value > 15) throw RuntimeError(Code::invalid_property_value);
      stored = static_cast<std::uint8_t>(value);
      break;
    case SlotKind::Pattern:
      if (value < 0 || value > 255) throw RuntimeError(Code::invalid_property_value);
      stored = static_cast<std::uint8_t>(value);
      break;
    case SlotKind::Switch: stored = value == 0 ? 0 : switch_on; break;
  }
  auto& current = values_[static_cast<std::size_t>(slot)];
  // Compared after normalising: 1 sent to a switch holding 255 is Unchanged.
  if (current == stored && kind(slot) != SlotKind::Pattern) return Outcome::Unchanged;
  current = stored;
  return Outcome::Stored;
}

}  // namespace forms
