// lay_out_drive_c DRIVE PROGRAMS: lays out drive C: in the host directory DRIVE as the boot
// does, its links leading to the programs in PROGRAMS. The build uses it for the drive C:
// that `make run` starts on and for the one of the screenshots.
#include <exception>
#include <filesystem>
#include <iostream>

#include "common/drive_c.h"
#include "platform/dos/drive_layout.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: lay_out_drive_c DRIVE PROGRAMS\n";
    return 2;
  }
  try {
    const std::filesystem::path drive = argv[1];
    std::filesystem::create_directories(drive);
    for (const auto& made : dos::lay_out_drive(drive, common::drive_c_layout(), argv[2]).made) {
      std::cout << "  " << made << '\n';
    }
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "lay_out_drive_c: " << e.what() << '\n';
    return 1;
  }
}
