#pragma once
// The DOS devices by path, their faults, and opening them.

#include <optional>
#include <string>
#include <string_view>

#include "platform/dos/device_names.h"
#include "platform/dos/file.h"

namespace dos {

// The device a DOS path names: a device name as its last component, in any directory
// that exists ("C:\TMP\NUL", "..\CON", "D:PRN"). Throws Error("Path not found") when the
// directory does not exist, Error(Code::invalid_drive) for an unknown drive.
std::optional<Device> device_at(std::string_view dos_path);

// DOS's report of a device that does not answer.
std::string write_fault(const Device& device);  // "Write fault error writing device PRN"
std::string read_fault(const Device& device);   // "Read fault error reading device AUX"

// A descriptor for writing to the device: NUL is the host's null device, CON the
// controlling terminal (the standard output when there is none). A printer or serial
// device throws Error(write_fault(device)).
File open_device_for_writing(const Device& device);
// The same for reading; CON is the terminal as it is (see console_input.h for the
// keyboard read up to Ctrl-Z). A printer or serial device throws Error(read_fault(device)).
File open_device_for_reading(const Device& device);

}  // namespace dos
