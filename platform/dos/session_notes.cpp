#include "platform/dos/session_notes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <array>
#include <cerrno>
#include <filesystem>

#include "platform/dos/control_bytes.h"
#include "platform/dos/error.h"
#include "platform/dos/session.h"
#include "platform/dos/session_files.h"
#include "platform/dos/text_file.h"

namespace dos {
namespace {

constexpr const char* report_name = session_files::report.data();
constexpr const char* shown_name = session_files::form_shown.data();
constexpr const char* touched_name = session_files::form_touched.data();
constexpr const char* run_input_name = session_files::run_input.data();
constexpr std::size_t max_report = 4096;

// A note lives in the session's private directory (only its owner may enter it), beside
// the state file; none without a state file.
std::filesystem::path note_path(const char* name) {
  const std::filesystem::path& state = session().state_file();
  return state.empty() ? std::filesystem::path() : state.parent_path() / name;
}

// Written beside the note and renamed over it, so that a reader finds the whole text or
// none. A note that cannot be kept leaves the receiver as it would be without it: the
// report was written on the standard error stream too, and a form not noted as shown
// only makes the launcher more careful.
void put_note(const char* name, std::string_view text) {
  const std::filesystem::path path = note_path(name);
  if (path.empty()) return;
  const std::filesystem::path temporary = path.native() + ".new";
  ::unlink(temporary.c_str());
  File file(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600));
  if (!file.is_open()) return;
  try {
    file.write(text);
    file.close();
  } catch (const Error&) {
    ::unlink(temporary.c_str());
    return;
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) ::unlink(temporary.c_str());
}

// The note's bytes, the note removed; nothing when there is none. Only a regular file of
// this user is read (never through a link, never a FIFO that would block).
std::optional<std::string> take_note(const char* name) {
  const std::filesystem::path path = note_path(name);
  if (path.empty()) return std::nullopt;
  File file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
  if (!file.is_open()) return std::nullopt;
  ::unlink(path.c_str());
  struct stat st {};
  if (::fstat(file.fd(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
    return std::nullopt;
  }
  std::string text;
  std::array<char, 1024> chunk{};
  try {
    while (text.size() < max_report) {
      const std::size_t n = file.read(chunk);
      if (n == 0) break;
      text.append(chunk.data(), n);
    }
  } catch (const Error&) {
    return std::nullopt;
  }
  if (text.size() > max_report) text.resize(max_report);
  return text;
}

// A note of which only whether it is there is read: made in place and empty, no file
// renamed and no block written (each costs its release on a disk). Anything else in its
// place (a link, a FIFO) is replaced as any note is.
void note_in_place(const char* name) {
  const std::filesystem::path path = note_path(name);
  if (path.empty()) return;
  const File note(
      ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600));
  struct stat st {};
  if (!note.is_open() || ::fstat(note.fd(), &st) != 0 || !S_ISREG(st.st_mode)) put_note(name, "");
}

}  // namespace

void leave_report(std::string_view text) { put_note(report_name, text); }

std::optional<std::string> take_report() {
  auto text = take_note(report_name);
  if (!text || text->empty()) return std::nullopt;
  for (char& c : *text) {
    if (c != '\r' && is_control_byte(c)) c = '_';
  }
  return text;
}

void drop_report() { take_note(report_name); }

void leave_run_input(std::string_view text) { put_note(run_input_name, text); }

std::optional<std::string> take_run_input() { return take_note(run_input_name); }

void drop_run_input() { take_note(run_input_name); }

void note_form_shown() { note_in_place(shown_name); }

bool take_form_shown() { return take_note(shown_name).has_value(); }

void note_form_touched() { note_in_place(touched_name); }

bool take_form_touched() { return take_note(touched_name).has_value(); }

}  // namespace dos
