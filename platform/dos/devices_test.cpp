/*
 * Exercises device names in paths, their errors, and opening the devices. The path tests build
 * real entries below the fixture's C: drive, because device_at looks at the host to decide whether
 * a directory exists. The opening tests take their devices from device_by_name and so need no
 * path.
 */
#include "platform/dos/devices.h"

#include <gtest/gtest.h>

#include "platform/dos/error.h"
#include "platform/dos/test_support.h"

namespace dos {
namespace {

using test::DosTest;
using test::error_of;
using test::make_dir;
using test::write_file;

class DevicesTest : public DosTest {};

// The table mixes case, both slashes, a trailing colon or dot, and drive prefixes; the reported
// name must still be the upper-case one from the device table.
TEST_F(DevicesTest, DeviceNamesInEveryDirectory) {
  make_dir(c() / "SUB");
  const std::pair<const char*, const char*> cases[] = {
      {"NUL", "NUL"},     {"nul", "NUL"},
      {"Con", "CON"},     {"PRN:", "PRN"},
      {"aux", "AUX"},     {"COM1", "COM1"},
      {"com4", "COM4"},   {"LPT1", "LPT1"},
      {"lpt3", "LPT3"},   {"C:\\SUB\\NUL", "NUL"},
      {"sub/con", "CON"}, {"..\\PRN", "PRN"},
      {"D:NUL", "NUL"},   {"c:\\sub\\..\\lpt2", "LPT2"},
      {"NUL.", "NUL"},
  };
  for (const auto& [path, name] : cases) {
    const auto device = device_at(path);
    ASSERT_TRUE(device) << path;
    EXPECT_EQ(device->name, name) << path;
  }
}

// Only the last component counts. "PRN\X" gives no device and no error either, since the name X is
// turned down before the directory PRN is looked at.
TEST_F(DevicesTest, NamesWithAnExtensionAndOtherNamesAreFiles) {
  write_file(c() / "aux.c", "int main;");
  for (const char* path : {"aux.c", "NUL.TXT", "CON.H", "COM5", "LPT4", "COM", "NULL", "CONX",
                           "C:\\", "PRN\\X", "\\NUL\\FILE"})
    EXPECT_FALSE(device_at(path)) << path;
}

// Three ways to fail: the directory is absent, a file stands in its place, or the drive is
// unknown, which has a message of its own.
TEST_F(DevicesTest, TheDirectoryOfADeviceMustExist) {
  write_file(c() / "FILE", "x");
  EXPECT_EQ(error_of([] { device_at("C:\\NOWHERE\\NUL"); }), message::path_not_found);
  EXPECT_EQ(error_of([] { device_at("C:\\FILE\\NUL"); }), message::path_not_found);
  EXPECT_EQ(error_of([] { device_at("Q:NUL"); }), message::invalid_drive);
}

// A read of 0 bytes is end of file, so what was written before has left nothing behind.
TEST_F(DevicesTest, NulSwallowsAndReadsEmpty) {
  const auto nul = *device_by_name("NUL");
  auto out = open_device_for_writing(nul);
  out.write("gone");
  out.close();
  auto in = open_device_for_reading(nul);
  char buf[8];
  EXPECT_EQ(in.read(buf), 0u);
}

// Both directions must fail on opening, before any byte moves, and the message must end in the
// name asked for: "LPT2", not "PRN".
TEST_F(DevicesTest, PrintersAndSerialPortsHaveNothingBehindThem) {
  const std::pair<const char*, DeviceKind> cases[] = {
      {"PRN", DeviceKind::printer},
      {"LPT2", DeviceKind::printer},
      {"AUX", DeviceKind::serial},
      {"COM3", DeviceKind::serial},
  };
  for (const auto& [name, kind] : cases) {
    const auto device = *device_by_name(name);
    EXPECT_EQ(device.kind, kind) << name;
    EXPECT_EQ(error_of([&] { open_device_for_writing(device); }),
              std::string("Write fault error writing device ") + name);
    EXPECT_EQ(error_of([&] { open_device_for_reading(device); }),
              std::string("Read fault error reading device ") + name);
  }
}

}  // namespace
}  // namespace dos
