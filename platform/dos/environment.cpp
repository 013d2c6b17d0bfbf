#include "platform/dos/environment.h"
namespace dos {
std::optional<std::string> get_variable(std::string_view) { return std::nullopt; }
void set_variable(std::string_view, std::string_view) {}
std::vector<std::string> variables() { return {}; }
}
