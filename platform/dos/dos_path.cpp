#include "platform/dos/dos_path.h"
#include "platform/dos/error.h"
namespace dos {
DosPath parse(std::string_view) { return {}; }
std::string absolute(std::string_view p) { return std::string(p); }
std::filesystem::path resolve(std::string_view) { throw Error(message::path_not_found); }
std::filesystem::path resolve_file(std::string_view) { throw Error(message::file_not_found); }
std::filesystem::path resolve_new(std::string_view) { throw Error(message::path_not_found); }
std::optional<std::string> show(const std::filesystem::path&) { return std::nullopt; }
}
