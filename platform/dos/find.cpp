#include "platform/dos/find.h"
#include "platform/dos/error.h"
namespace dos {
std::uint8_t attributes_of(const struct stat&, std::string_view) { return 0; }
std::uint8_t attributes_of(const std::filesystem::path&) { return 0; }
bool matches(std::string_view, std::string_view) { return false; }
std::string_view Listing::name(std::size_t) const { return {}; }
std::string_view Listing::host_name(std::size_t) const { return {}; }
std::filesystem::path Listing::host_path(std::size_t) const { return {}; }
std::string Listing::path(std::size_t) const { return {}; }
std::uint64_t Listing::file_size(std::size_t) const { return 0; }
std::time_t Listing::time(std::size_t) const { return 0; }
void Listing::sort_by_name() {}
std::optional<std::size_t> Listing::index_of(std::string_view) const { return std::nullopt; }
std::shared_ptr<const Listing> list_directory(std::string_view, const Select&) { throw Error(message::path_not_found); }
Listing list_host_directory(std::string, const std::filesystem::path&, const Select&) { return {}; }
Find::Find(std::string_view, std::uint8_t) {}
std::optional<FoundEntry> Find::next() { return std::nullopt; }
std::optional<FoundEntry> find_first(std::string_view, std::uint8_t) { return std::nullopt; }
}
