#include "platform/dos/directories.h"
#include "platform/dos/error.h"
namespace dos {
void make_directory(std::string_view) { throw Error(message::access_denied); }
void remove_directory(std::string_view) { throw Error(message::access_denied); }
}
