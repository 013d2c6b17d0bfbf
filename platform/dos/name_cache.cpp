#include "platform/dos/name_cache.h"
namespace dos {
void NameCache::remember_directory(std::string, std::filesystem::path) {}
void NameCache::remember_listing(std::shared_ptr<const Listing>) {}
std::optional<std::filesystem::path> NameCache::lookup(std::string_view) const { return std::nullopt; }
void NameCache::clear() {}
}
