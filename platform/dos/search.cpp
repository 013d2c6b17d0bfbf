#include "platform/dos/search.h"
namespace dos {
std::optional<Program> search_program(std::string_view) { return std::nullopt; }
}
