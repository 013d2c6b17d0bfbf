#include "platform/dos/session.h"
#include "platform/dos/error.h"
#include "platform/dos/find.h"
namespace dos {
Session::Session(DriveTable d, std::filesystem::path f) : drives_(std::move(d)), state_file_(std::move(f)), names_(std::make_unique<NameCache>()) {}
Session Session::start(DriveTable d, const std::filesystem::path&, std::filesystem::path f) { return Session(std::move(d), std::move(f)); }
Session Session::join(DriveTable d, std::filesystem::path f) { return Session(std::move(d), std::move(f)); }
Session::Session(Session&&) noexcept = default;
Session& Session::operator=(Session&&) noexcept = default;
Session::~Session() = default;
char Session::current_drive() const { return current_; }
std::string Session::current_directory(char) const { return "\\"; }
std::filesystem::path Session::current_host_directory(char) const { return {}; }
std::string Session::current_path() const { return "C:\\"; }
void Session::set_current_drive(char) { throw Error(message::invalid_drive); }
void Session::change_directory(std::string_view) { throw Error(message::invalid_directory); }
Session& session() { static Session s = Session::start({}, {}); return s; }
void install_session(Session) {}
void reset_session() {}
}
