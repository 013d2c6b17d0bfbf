// REN and MOVE: files get other names, or go to another directory or drive.

#include <optional>
#include <ostream>

#include "interpreter/command_line/command_error.h"
#include "interpreter/commands/command_handlers.h"
#include "interpreter/commands/file_operands.h"
#include "interpreter/console/interrupt.h"
#include "interpreter/console/overwrite_question.h"
#include "platform/dos/ascii_case.h"
#include "platform/dos/command_tail.h"
#include "platform/dos/cp437_text.h"
#include "platform/dos/devices.h"
#include "platform/dos/dos_path.h"
#include "platform/dos/error.h"
#include "platform/dos/file_transfer.h"
#include "platform/dos/find.h"
#include "platform/dos/name_pattern.h"
#include "platform/dos/new_file.h"

namespace interpreter {
namespace {

namespace fs = std::filesystem;

// REN's new name: a name or a pattern, never a path.
std::string new_name_of(std::string_view typed) {
  // rename_in_place joins the name to the file's own directory, so a separator or drive in it
  // would make the rename a move.
  if (typed.find_first_of("\\/:") != std::string_view::npos)
    throw CommandError(Code::invalid_parameter);
  return dos::cp437_to_utf8(typed);
}

// A file renamed in its own directory; a new name that differs only in case is taken as
// it is written.
void rename_in_place(const fs::path& from, const std::string& new_name) {
  // `exact` is the name as written, `to` the entry that the directory lookup gives for it.
  // Renaming "a.txt" to "A.TXT" finds the file itself; `to` then becomes the written form, which
  // would otherwise be refused below as already taken. If even the case is the same, there is
  // nothing to do.
  const fs::path exact = from.parent_path() / new_name;
  fs::path to = dos::entry_named(from.parent_path(), new_name);
  if (to == from) {
    if (exact == from) return;
    to = exact;
  }
  if (entry_exists(to)) throw CommandError(Code::duplicate_file_name);
  dos::rename_entry(from, to, dos::Replace::no);
}

// MOVE's operands: switches anywhere, sources (',' between them, in a word or across
// words) and the destination last.
struct MoveRequest {
  std::vector<std::string> sources;
  std::string destination;
  // Empty when neither switch was typed, which leaves the choice to asks_before_overwriting.
  std::optional<bool> ask;  // /Y or /-Y
};

constexpr dos::SwitchRule move_switches[] = {{.name = "Y"}, {.name = "-Y"}};

MoveRequest read_move_request(const SimpleCommand& command) {
  MoveRequest request;
  std::vector<std::string> words;
  // Reads the raw rest of the line, not command.words, so that switches are told apart from
  // operands wherever they stand.
  const dos::Tail tail(command.rest, move_switches);
  for (const auto& item : tail.items()) {
    // With both switches given, the later one holds.
    if (item.word.kind == dos::TailWord::Kind::switch_word)
      request.ask = overwrite_switch(item.word.text);
    else
      words.push_back(item.word.text);
  }
  if (words.size() < 2) throw CommandError(Code::required_parameter_missing);
  request.destination = words.back();
  words.pop_back();
  // The end of a word acts as a last comma, and empty pieces are dropped: "a,,b" gives "a" and
  // "b".
  for (const auto& word : words) {
    std::size_t start = 0;
    while (start <= word.size()) {
      const auto comma = std::min(word.find(',', start), word.size());
      if (comma > start) request.sources.push_back(word.substr(start, comma - start));
      start = comma + 1;
    }
  }
  // Words made of commas alone pass the count above but name no source.
  if (request.sources.empty()) throw CommandError(Code::required_parameter_missing);
  return request;
}

// The entries a MOVE source names: a directory itself, else its files.
std::vector<SourceFile> entries_to_move(const std::string& source, bool& wild) {
  // A directory is moved as one entry, without listing what is in it. A pattern always goes to
  // files_named.
  if (!dos::has_wild_card(source) && names_directory(source))
    return {{dos::upper(source), dos::resolve(source)}};
  return files_named(source, wild);
}

// Moves one entry; false when the user would not have the target replaced.
bool move_one(const SourceFile& source, const fs::path& target, OverwriteQuestion& question,
              Context& context) {
  // Comes before the question, so that nobody is asked whether to replace a file with itself.
  if (dos::same_file(source.host, target)) throw CommandError(Code::copied_onto_itself);
  // symlink_status looks at the link and not at what it points to, so a link to a directory is
  // moved like a file.
  const bool is_directory = fs::is_directory(fs::symlink_status(source.host));
  // A directory never replaces an existing target: there is no question, and the move is tried
  // with Replace::no.
  const bool replace = entry_exists(target) && !is_directory;
  if (replace && !question.allows(shown_host(target), context.input, context.out)) return false;
  dos::move_entry(source.host, target, replace ? dos::Replace::yes : dos::Replace::no);
  return true;
}

// The target in a failed move's line: the entry found for it, else its name in the
// destination.
std::string target_shown(const std::optional<fs::path>& target, const Destination& destination,
                         const SourceFile& entry) {
  // `target` is empty when target_of itself threw, so a name has to be worked out for the message.
  return dos::cp437_to_utf8(shown_host(target ? *target : target_named(destination, entry.host)));
}

// A device is no place for a file or directory: each entry stays where it is.
Status refuse_moves_to_device(const std::vector<SourceFile>& entries, std::string_view destination,
                              const dos::Device& device, Context& context) {
  const std::string shown = dos::cp437_to_utf8(
      dos::concerned(dos::parse(destination).directory_path() + std::string(device.name)));
  for (const auto& entry : entries) {
    context.err << dos::cp437_to_utf8(entry.shown) << " => " << shown << " ["
                << message::access_denied << "]\n";
  }
  return status_failed;
}

}  // namespace

Status ren_command(const SimpleCommand& command, Context& context) {
  // The first word is the command's own name, so two operands make three words.
  if (command.words.size() < 3) throw CommandError(Code::required_parameter_missing);
  expect_at_most(command, 2);
  const auto& source = command.words[1];
  const std::string new_name = new_name_of(command.words[2]);
  const bool pattern = dos::has_wild_card(new_name);

  // All matches are collected before the first rename, so a file cannot turn up again under its
  // new name while the search is still running.
  std::vector<fs::path> found;
  dos::Find find(source, dos::has_wild_card(source) ? 0 : dos::attr::hidden);
  while (const auto entry = find.next()) found.push_back(entry->host);
  if (found.empty()) throw CommandError(Code::duplicate_file_name);

  Status status = status_ok;
  for (const auto& from : found) {
    try {
      const auto name = from.filename().string();
      // A pattern is applied to each file's own name. A plain name is the same for all, so with
      // several matches the first takes it and the others fail as duplicates.
      rename_in_place(from, pattern ? dos::apply_name_pattern(name, new_name) : new_name);
    } catch (const std::exception& error) {
      context.err << file_error_text(error) << '\n';
      status = status_failed;
    }
  }
  return status;
}

// Every source is looked up before anything moves. A missing one is reported and makes the status
// a failure, but the others are still moved.
Status move_command(const SimpleCommand& command, Context& context) {
  const auto request = read_move_request(command);
  bool wild = false;
  std::vector<SourceFile> entries;
  Status status = status_ok;
  for (const auto& source : request.sources) {
    const auto found = entries_to_move(source, wild);
    if (found.empty()) {
      context.err << dos::message::file_not_found << " - " << dos::cp437_to_utf8(dos::upper(source))
                  << '\n';
      status = status_failed;
    }
    entries.insert(entries.end(), found.begin(), found.end());
  }
  // With nothing to move, the destination is not even looked at.
  if (entries.empty()) return status;
  if (const auto device = dos::device_at(request.destination))
    return refuse_moves_to_device(entries, request.destination, *device, context);
  const Destination destination = destination_of(request.destination);
  // Refused as a whole before the first move, so no entry is moved by a line that cannot be
  // completed.
  if (entries.size() > 1 && destination.file) throw CommandError(Code::multiple_files_to_one);

  OverwriteQuestion question(asks_before_overwriting(request.ask, context.state.batch != nullptr));
  for (const auto& entry : entries) {
    // Looked at between entries: those already moved stay moved, and the rest are left alone.
    if (interrupted()) break;
    const std::string line = dos::cp437_to_utf8(entry.shown) + " => ";
    // Declared outside the try so that the handler can still name the target found before the
    // failure.
    std::optional<fs::path> target;
    try {
      target = target_of(destination, entry.host);
      // When the user declines, nothing is printed and the status is unchanged; the next entry
      // follows.
      if (move_one(entry, *target, question, context))
        context.out << line << dos::cp437_to_utf8(shown_host(*target)) << " [ok]\n";
    } catch (const std::exception& error) {
      context.err << line << target_shown(target, destination, entry) << " ["
                  << file_error_text(error) << "]\n";
      status = status_failed;
    }
  }
  return status;
}

}  // namespace interpreter
