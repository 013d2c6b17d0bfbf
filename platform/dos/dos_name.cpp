#include "platform/dos/dos_name.h"
namespace dos {
std::string upper(std::string_view t) { return std::string(t); }
bool equal_ignoring_case(std::string_view a, std::string_view b) { return a == b; }
std::string base_form(std::string_view n) { return std::string(n); }
std::vector<std::string> unique_forms(const std::vector<std::string_view>& n) { return {n.begin(), n.end()}; }
std::string with_tilde(std::string_view f, unsigned) { return std::string(f); }
std::size_t extension_start(std::string_view n) { return n.rfind('.'); }
}
