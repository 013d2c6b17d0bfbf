#include "platform/dos/path_env.h"
namespace dos {
bool is_host_form(std::string_view) { return false; }
std::string dos_path_view(std::string_view v) { return std::string(v); }
std::string host_path_form(std::string_view v) { return std::string(v); }
}
