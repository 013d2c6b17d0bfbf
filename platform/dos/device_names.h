#pragma once
// The DOS devices (NUL, CON, PRN, AUX, COM1-COM4, LPT1-LPT3): which DOS names stand for one.

#include <optional>
#include <string_view>

namespace dos {

enum class DeviceKind {
  null,     // NUL: reads as empty, swallows what is written
  console,  // CON: the keyboard and the screen
  printer,  // PRN, LPT1-LPT3: nothing is connected
  serial,   // AUX, COM1-COM4: nothing is connected
};

struct Device {
  DeviceKind kind;
  std::string_view name;  // as DOS shows it: "NUL", "LPT1"
};

// The device a file name stands for: a device name in either case, with or without a
// trailing ':', and without an extension ("NUL.TXT" and "aux.c" are files).
std::optional<Device> device_by_name(std::string_view file_name);

}  // namespace dos
