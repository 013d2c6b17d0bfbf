#include "platform/dos/boot.h"
#include "platform/dos/error.h"
namespace dos {
BootedSession::BootedSession(BootedSession&& o) noexcept : state_dir_(std::move(o.state_dir_)), lock_fd_(o.lock_fd_) { o.lock_fd_ = -1; o.state_dir_.clear(); }
BootedSession& BootedSession::operator=(BootedSession&& o) noexcept { if (this != &o) { release(); state_dir_ = std::move(o.state_dir_); lock_fd_ = o.lock_fd_; o.lock_fd_ = -1; o.state_dir_.clear(); } return *this; }
BootedSession::~BootedSession() { release(); }
void BootedSession::release() {}
BootedSession boot(bool) { return {}; }
}
