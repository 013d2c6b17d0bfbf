/*
 * Recognizes a device in the last component of a DOS path and opens it on the host. device_at
 * tests the name first and the directory or drive in front of it afterwards. The two open
 * functions refuse printers and serial ports with a fault that names the device, and pass the rest
 * to one shared helper.
 */
#include "platform/dos/devices.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/dos/dos_path.h"
#include "platform/dos/error.h"

namespace dos {
namespace {

bool is_connected(const Device& device) {
  return device.kind == DeviceKind::null || device.kind == DeviceKind::console;
}

// The host's device for NUL and CON. CON is the controlling terminal; a process without
// one has its standard stream as its console.
File open_host_device(const Device& device, int flags, int standard_stream) {
  if (device.kind == DeviceKind::null) {
    File null(::open("/dev/null", flags | O_CLOEXEC));
    if (!null.is_open()) throw Error(Code::too_many_open_files);
    return null;
  }
  // O_NOCTTY keeps the open from giving the process a controlling terminal.
  File terminal(::open("/dev/tty", flags | O_NOCTTY | O_CLOEXEC));
  if (terminal.is_open()) return terminal;
  // Running out of descriptors is reported as such and not taken for a missing terminal; errno
  // must be read before another call changes it.
  if (errno == EMFILE || errno == ENFILE) throw Error(Code::too_many_open_files);
  // A duplicate, so that closing the returned File leaves the process's own standard stream open.
  File copy(::fcntl(standard_stream, F_DUPFD_CLOEXEC, 0));
  if (!copy.is_open()) throw Error(Code::too_many_open_files);
  return copy;
}

}  // namespace

std::optional<Device> device_at(std::string_view dos_path) {
  const DosPath parts = parse(dos_path);
  // A lone dot counts as no extension: "NUL." is the device, "NUL.TXT" a file.
  if (!parts.extension.empty() && parts.extension != ".") return std::nullopt;
  const auto device = device_by_name(parts.name);
  if (!device) return std::nullopt;
  if (parts.has_directory()) {
    // A plain file in the directory's place fails here too, as in "C:\FILE\NUL".
    if (!std::filesystem::is_directory(resolve(parts.directory_path())))
      throw Error(Code::path_not_found);
  } else if (parts.drive != 0) {
    absolute(parts.directory_path());  // only to know the drive
  }
  return device;
}

std::string write_fault(const Device& device) {
  return std::string(message::write_fault) + ' ' + std::string(device.name);
}

std::string read_fault(const Device& device) {
  return std::string(message::read_fault) + ' ' + std::string(device.name);
}

File open_device_for_writing(const Device& device) {
  if (!is_connected(device)) throw Error(write_fault(device), Code::write_fault);
  return open_host_device(device, O_WRONLY, STDOUT_FILENO);
}

File open_device_for_reading(const Device& device) {
  if (!is_connected(device)) throw Error(read_fault(device), Code::read_fault);
  return open_host_device(device, O_RDONLY, STDIN_FILENO);
}

}  // namespace dos
