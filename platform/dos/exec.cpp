#include "platform/dos/exec.h"
namespace dos {
const char* error_text(int) { return "Invalid argument"; }
std::size_t environment_block_size(std::string_view) { return 0; }
ExecResult program_start(std::string_view, const std::vector<std::string>&, std::size_t) { return {-1, 2, {}}; }
std::string command_tail(int, char**) { return {}; }
std::vector<std::string> args_for_tail(std::string_view) { return {}; }
}
