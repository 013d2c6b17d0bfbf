#include "platform/dos/drives.h"
namespace dos {
DriveTable::DriveTable(std::vector<Drive> d) : drives_(std::move(d)) {}
DriveTable DriveTable::parse(std::string_view) { return {}; }
DriveTable DriveTable::from_environment() { return {}; }
std::filesystem::path DriveTable::default_drive_c() { return {}; }
const Drive* DriveTable::find(char) const { return nullptr; }
std::optional<Location> DriveTable::locate(const std::filesystem::path&) const { return std::nullopt; }
bool drive_readable(const Drive&) { return false; }
}
