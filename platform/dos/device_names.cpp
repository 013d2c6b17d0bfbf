/*
 * Looks a name up in a fixed table, comparing it whole and without regard to case, so "NUL.TXT"
 * matches nothing.
 */
#include "platform/dos/device_names.h"

#include <array>

#include "platform/dos/ascii_case.h"

namespace dos {
namespace {

constexpr std::array devices = {
    Device{DeviceKind::null, "NUL"},     Device{DeviceKind::console, "CON"},
    Device{DeviceKind::printer, "PRN"},  Device{DeviceKind::printer, "LPT1"},
    Device{DeviceKind::printer, "LPT2"}, Device{DeviceKind::printer, "LPT3"},
    Device{DeviceKind::serial, "AUX"},   Device{DeviceKind::serial, "COM1"},
    Device{DeviceKind::serial, "COM2"},  Device{DeviceKind::serial, "COM3"},
    Device{DeviceKind::serial, "COM4"},
};

}  // namespace

std::optional<Device> device_by_name(std::string_view file_name) {
  // Just one colon is dropped: "PRN:" matches as "PRN", but "PRN::" is left as "PRN:" and does
  // not.
  if (file_name.ends_with(':')) file_name.remove_suffix(1);
  for (const auto& device : devices)
    if (equal_ignoring_case(device.name, file_name)) return device;
  return std::nullopt;
}

}  // namespace dos
