// COPY: files to a directory or to a file, several joined with '+' into one, as bytes or
// as text (/A: up to the first Ctrl-Z, and one Ctrl-Z written at the end of a target).

#include <sys/stat.h>

#include <functional>
#include <ostream>
#include <vector>

#include "interpreter/command_line/command_error.h"
#include "interpreter/commands/command_handlers.h"
#include "interpreter/commands/file_operands.h"
#include "interpreter/console/console_text.h"
#include "interpreter/console/interrupt.h"
#include "interpreter/console/overwrite_question.h"
#include "platform/dos/ascii_case.h"
#include "platform/dos/blanks.h"
#include "platform/dos/command_tail.h"
#include "platform/dos/cp437_text.h"
#include "platform/dos/devices.h"
#include "platform/dos/error.h"
#include "platform/dos/file_transfer.h"
#include "platform/dos/new_file.h"
#include "platform/dos/text_file.h"
#include "platform/dos/write_batch.h"

namespace interpreter {
namespace {

namespace fs = std::filesystem;

constexpr char ctrl_z = 0x1a;

struct Operand {
  std::string path;
  bool text = false;  // /A
};

struct Request {
  std::vector<Operand> sources;
  std::optional<Operand> target;
  std::optional<bool> ask;  // /Y or /-Y
};

constexpr dos::SwitchRule copy_switches[] = {
    {.name = "A"}, {.name = "B"}, {.name = "V"}, {.name = "Y"}, {.name = "-Y"}};

// /A and /B hold for the file they follow and every file after it, until the other one.
Request read_request(std::string_view line) {
  Request request;
  std::vector<std::pair<Operand, bool>> paths;  // with whether a '+' came before
  bool text = false;
  bool joined = false;
  bool after_path = false;
  const dos::Tail tail(line, copy_switches, {.plus = true});
  for (const auto& item : tail.items()) {
    if (item.word.kind == dos::TailWord::Kind::plus) {
      joined = true;
      after_path = false;
    } else if (item.word.kind == dos::TailWord::Kind::operand) {
      paths.push_back({{item.word.text, text}, joined});
      joined = false;
      after_path = true;
    } else if (const auto given = overwrite_switch(item.word.text)) {
      request.ask = given;
    } else if (item.name == "A" || item.name == "B") {
      text = item.name == "A";
      if (after_path) paths.back().first.text = text;
    }
  }
  if (paths.empty()) throw CommandError(Code::required_parameter_missing);
  std::size_t i = 0;
  do {
    request.sources.push_back(paths[i++].first);
  } while (i < paths.size() && paths[i].second);
  if (i < paths.size()) request.target = paths[i++].first;
  if (i < paths.size())
    throw CommandError(std::string(message::too_many_parameters) + " - " + paths[i].first.path,
                       Code::too_many_parameters);
  return request;
}

struct Source {
  SourceFile file;
  bool text = false;
  std::optional<dos::Device> device;  // CON, NUL, ... in place of a file
};

// One target and what goes into it.
struct Job {
  std::vector<Source> sources;
  fs::path target;
  std::optional<dos::Device> device;           // the target is a device, not a file
  std::shared_ptr<dos::DirectoryIndex> index;  // the target's directory, when it is one
};

// Ctrl-C while COPY read the console or wrote a file: what was being written goes.
struct Stopped {};

struct Plan {
  std::vector<Job> jobs;
  bool show_names = false;  // wild cards or joined sources: each source is named as it goes
};

Plan plan_of(const Request& request, Context& context, Status& status) {
  bool wild = false;
  std::vector<Source> sources;
  for (const auto& operand : request.sources) {
    if (const auto device = dos::device_at(operand.path)) {
      sources.push_back({{std::string(device->name), {}}, operand.text, device});
      continue;
    }
    const auto files = files_named(operand.path, wild);
    if (files.empty()) {
      context.err << dos::message::file_not_found << " - "
                  << dos::cp437_to_utf8(dos::upper(operand.path)) << '\n';
      status = status_failed;
    }
    for (const auto& file : files) sources.push_back({file, operand.text, std::nullopt});
  }
  Plan plan;
  plan.show_names = wild || request.sources.size() > 1;
  if (sources.empty()) return plan;

  const bool joined = request.sources.size() > 1;
  const bool device_first = sources.front().device.has_value();
  if (!request.target && joined) {  // COPY A+B: B appended to A
    if (device_first) throw CommandError(Code::invalid_parameter);
    plan.jobs.push_back({sources, sources.front().file.host, std::nullopt, nullptr});
    return plan;
  }
  if (const auto device = request.target ? dos::device_at(request.target->path) : std::nullopt) {
    if (joined) {
      plan.jobs.push_back({sources, {}, device, nullptr});
    } else {
      for (const auto& source : sources) plan.jobs.push_back({{source}, {}, device, nullptr});
    }
    return plan;
  }
  const Destination destination =
      request.target ? destination_of(request.target->path) : current_directory();
  if (device_first && !destination.file) throw CommandError(Code::invalid_parameter);
  if (joined || destination.file) {
    plan.jobs.push_back({sources, target_of(destination, sources.front().file.host), std::nullopt,
                         destination.index});
  } else {
    for (const auto& source : sources)
      plan.jobs.push_back(
          {{source}, target_of(destination, source.file.host), std::nullopt, destination.index});
  }
  return plan;
}

using Take = std::function<void(std::string_view)>;

dos::Bytes bytes_of(const Source& source) {
  return source.text ? dos::Bytes::up_to_ctrl_z : dos::Bytes::all;
}

// A source's bytes: a file's, or what a device gives (the console's typed text; nothing
// from NUL; a printer or serial port reports that nothing answers).
void read_source(const Source& source, const Take& take, Context& context) {
  if (!source.device) {
    dos::read_bytes(source.file.host, bytes_of(source), take);
    return;
  }
  switch (source.device->kind) {
    case dos::DeviceKind::null: return;
    case dos::DeviceKind::console: {
      const auto text = read_console_text(context.input);
      if (!text) throw Stopped{};
      take(*text);
      return;
    }
    default: dos::open_device_for_reading(*source.device);
  }
}

void read_sources(const Job& job, bool show_names, bool target_text, const Take& take,
                  Context& context) {
  for (const auto& source : job.sources) {
    if (show_names) context.out << dos::cp437_to_utf8(source.file.shown) << '\n';
    read_source(source, take, context);
  }
  if (target_text) take(std::string_view(&ctrl_z, 1));
}

// The console's output is the command's own; NUL takes everything; a printer or serial
// port reports that nothing answers.
void copy_to_device(const Job& job, bool show_names, bool target_text, Context& context) {
  Take take = [](std::string_view) {};
  if (job.device->kind == dos::DeviceKind::console) {
    take = [&](std::string_view bytes) {
      context.out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    };
  } else if (job.device->kind != dos::DeviceKind::null) {
    dos::open_device_for_writing(*job.device);
  }
  read_sources(job, show_names, target_text, take, context);
  context.out.flush();
}

// Whether the target is there: as its directory's one read tells (RENAME_NOREPLACE finds
// a name made since), else as the host tells now.
bool target_there(const Job& job) {
  if (job.index) {
    if (const auto held = job.index->holds(job.target.filename().native())) return *held;
  }
  return entry_exists(job.target);
}

// Writes one target into the batch, which places it (and reports it) with its batch;
// false when the user would not have it replaced. A device's copy is done at once.
bool copy_one(const Job& job, std::size_t tag, bool target_text, const Plan& plan,
              OverwriteQuestion& question, dos::WriteBatch& batch, Context& context) {
  if (job.device) {
    copy_to_device(job, plan.show_names, target_text, context);
    return true;
  }
  const Source& first = job.sources.front();
  const bool single = job.sources.size() == 1;
  const bool there = target_there(job);
  const bool onto_first = there && dos::same_file(first.file.host, job.target);
  if (single && onto_first) throw CommandError(Code::copied_onto_itself);
  const bool appending = !single && onto_first;
  if (there && !appending && !question.allows(shown_host(job.target), context.input, context.out))
    return false;
  dos::NewFile* file = nullptr;
  const Take write = [&](std::string_view bytes) {
    if (interrupted()) throw Stopped{};
    file->write(bytes);
  };
  if (single && !first.device) {
    // One file as it is: opened once, for its bytes, its permission bits and its time.
    if (plan.show_names) context.out << dos::cp437_to_utf8(first.file.shown) << '\n';
    auto source = dos::open_readable(first.file.host);
    file = &batch.begin(job.target, dos::copy_mode(source.status));
    dos::read_bytes(source.file, bytes_of(first), write);
    if (target_text) write(std::string_view(&ctrl_z, 1));
    file->keep_modified(source.status.st_mtim);
  } else {
    file = &batch.begin(job.target, 0666);
    read_sources(job, plan.show_names, target_text, write, context);
  }
  // A target that another program makes meanwhile is replaced only where no question
  // would have been asked.
  batch.end(tag, there ? dos::Replace::yes : dos::Replace::no,
            question.asks() ? dos::Replace::no : dos::Replace::yes, job.index.get());
  return true;
}

bool disk_full(const std::exception& error) {
  return platform::code_of(error) == dos::Code::disk_full;
}

}  // namespace

// The files are made durable by batches: each is counted once it is in its place. Ctrl-C
// ends the command (the files whole by then are placed), without the count.
Status copy_command(const SimpleCommand& command, Context& context) {
  const auto request = read_request(command.rest);
  Status status = status_ok;
  const auto plan = plan_of(request, context, status);
  const bool target_text = request.target && request.target->text;
  OverwriteQuestion question(asks_before_overwriting(request.ask, context.state.batch != nullptr));
  std::size_t copied = 0;
  const auto report = [&](const std::exception& error) {
    context.err << file_error_text(error) << '\n';
    status = status_failed;
  };
  dos::WriteBatch batch([&](std::size_t, const dos::Error* failure) {
    if (failure)
      report(*failure);
    else
      ++copied;
  });
  bool stopped = false;
  for (std::size_t tag = 0; tag < plan.jobs.size() && !stopped; ++tag) {
    stopped = interrupted();
    if (stopped) break;
    try {
      if (copy_one(plan.jobs[tag], tag, target_text, plan, question, batch, context) &&
          plan.jobs[tag].device)
        ++copied;
    } catch (const Stopped&) {
      batch.abandon();
      stopped = true;
    } catch (const std::exception& error) {
      batch.abandon();
      report(error);
      if (disk_full(error)) {
        batch.discard();
        break;
      }
    }
  }
  try {
    batch.finish();
  } catch (const std::exception& error) {
    report(error);
  }
  if (stopped) {
    // After the "^C" the terminal shows; in a batch file the question follows it.
    if (context.state.batch == nullptr) context.out << '\n';
    return status_ended_by_ctrl_c;
  }
  context.out << file_count(copied, "copied") << '\n';
  return status;
}

}  // namespace interpreter
