#include "platform/dos/text_file.h"
#include "platform/dos/error.h"
#include <unistd.h>
namespace dos {
File& File::operator=(File&& o) noexcept { if (this != &o) { close(); fd_ = o.release(); } return *this; }
File::~File() { close(); }
int File::release() { int f = fd_; fd_ = -1; return f; }
void File::close() { if (fd_ >= 0) ::close(fd_); fd_ = -1; }
std::size_t File::read(std::span<char>) { return 0; }
void File::write(std::string_view) {}
void File::seek(std::size_t) {}
TextReader::TextReader(std::string_view) {}
std::size_t TextReader::read(std::span<char>) { return 0; }
std::size_t read_text(std::string_view, std::span<char>) { return 0; }
std::string read_text(std::string_view) { return {}; }
File open_read_write(std::string_view) { throw Error(message::access_denied); }
void delete_file(std::string_view) { throw Error(message::file_not_found); }
}
