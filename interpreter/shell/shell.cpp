#include "interpreter/shell/shell.h"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <utility>

#include "common/drive_c.h"
#include "interpreter/command_line/command_error.h"
#include "interpreter/command_line/expansion.h"
#include "interpreter/command_line/typed_text.h"
#include "interpreter/commands/doskey_store.h"
#include "interpreter/commands/prompt_text.h"
#include "interpreter/console/interrupt.h"
#include "interpreter/console/terminate_question.h"
#include "interpreter/shell/checked_output.h"
#include "interpreter/shell/pipe.h"
#include "interpreter/shell/redirection.h"
#include "platform/dos/ascii_case.h"
#include "platform/dos/blanks.h"
#include "platform/dos/boot.h"
#include "platform/dos/cp437_text.h"
#include "platform/dos/exec.h"
#include "platform/dos/find.h"
#include "platform/dos/search.h"
#include "platform/dos/session.h"

namespace interpreter {
namespace {

// The interpreter's own search finds batch files too, after the programs.
constexpr std::array<std::string_view, 3> command_extensions = {".COM", ".EXE", ".BAT"};
constexpr std::string_view autoexec = "C:\\AUTOEXEC.BAT";

constexpr Status ended_by_signal = 128;  // plus the signal's number, as a Linux shell has it

// The status of a program that ran: its exit code, or 128 and the signal that ended it.
Status program_status(const dos::ExecResult& result) {
  return result.ended_normally() ? result.code() : ended_by_signal + result.code();
}

bool is_batch_file(std::string_view dos_path) {
  constexpr std::string_view extension = ".BAT";
  return dos_path.size() > extension.size() &&
         dos::equal_ignoring_case(dos_path.substr(dos_path.size() - extension.size()), extension);
}

// While a batch file runs: it is the running one, one level deeper, and a FOR of the
// caller's does not count as its own; the caller's again at its end.
class BatchLevel {
 public:
  BatchLevel(ShellState& state, BatchFile& batch, int& depth)
      : state_(state),
        depth_(depth),
        outer_(std::exchange(state.batch, &batch)),
        outer_in_for_(std::exchange(state.in_for, false)) {
    ++depth_;
  }
  ~BatchLevel() {
    --depth_;
    state_.batch = outer_;
    state_.in_for = outer_in_for_;
  }
  BatchLevel(const BatchLevel&) = delete;
  BatchLevel& operator=(const BatchLevel&) = delete;

 private:
  ShellState& state_;
  int& depth_;
  BatchFile* outer_;
  bool outer_in_for_;
};

// While a redirected command runs, what it runs writes to the redirection's stream.
class OutputInUse {
 public:
  OutputInUse(std::ostream*& current, std::ostream* redirected)
      : current_(current), outer_(current) {
    if (redirected) current_ = redirected;
  }
  ~OutputInUse() { current_ = outer_; }
  OutputInUse(const OutputInUse&) = delete;
  OutputInUse& operator=(const OutputInUse&) = delete;

 private:
  std::ostream*& current_;
  std::ostream* outer_;
};

}  // namespace

void Shell::show_error(const std::exception& error) {
  out_->flush();
  *err_ << error.what() << std::endl;
}

// Before a program or a pipe stage writes to the same descriptors.
void Shell::flush_streams() {
  out_->flush();
  err_->flush();
}

// A child may be an interpreter, or a program that starts one: it joins this session and
// counts its depth from this one's.
void Shell::before_children() {
  dos::share_session();
  if (nesting_) nesting_->record_for_children();
}

Status Shell::run(std::string_view line) {
  const auto status = execute(line, BatchStart::replace);
  clear_interrupt();
  return status;
}

Status Shell::run_line(std::string_view line, BatchStart start) { return execute(line, start); }

// After a command line has run, an empty line comes before the next prompt; not after an
// empty line, nor after CLS.
void Shell::run_interactive() {
  bool command_ran = false;
  while (!state_.ended) {
    // Another interpreter of the session may have changed them since.
    load_history(input_.history());
    load_macros(state_.macros);
    if (std::exchange(command_ran, false) && state_.echo) write_line_before_prompt();
    const auto input = input_.read_command_line(state_.echo ? prompt() : std::string());
    if (input_.from_terminal()) save_history(input_.history());
    if (std::holds_alternative<EndOfInput>(input)) {
      if (state_.echo) *out_ << std::endl;
      return;
    }
    if (const auto* line = std::get_if<Line>(&input)) {
      // A line read from a file or a pipe is shown after its prompt, as if typed.
      if (state_.echo && !input_.from_terminal()) *out_ << line->text << '\n';
      run_typed(line->text);
      command_ran = !dos::skip_blanks_and_tabs(line->text).empty();
    } else
      *out_ << std::endl;  // Ctrl-C: a fresh prompt on the next line
  }
}

// A macro's commands in its place, one after the other until one ends the interpreter
// or Ctrl-C ends one, as it would the line typed.
void Shell::run_typed(std::string_view line) {
  const auto commands = expand_macro(state_.macros, line);
  if (!commands) {
    run(line);
    return;
  }
  for (const auto& command : *commands)
    if (state_.ended || run(command) == status_ended_by_ctrl_c) break;
}

void Shell::run_autoexec() {
  if (dos::find_first(autoexec, dos::attr::hidden | dos::attr::system)) run(autoexec);
}

std::string Shell::prompt() const { return current_prompt(); }

void Shell::write_line_before_prompt() {
  if (!std::exchange(state_.screen_cleared, false)) *out_ << '\n';
}

// The line's commands and their status, for /C. Only a program sets ERRORLEVEL, as on DOS:
// an internal command, one not found, a failure and a redirection leave it as the last
// program left it, so that IF ERRORLEVEL tests can follow one another. A command that takes its
// line whole (IF, FOR, REM) gets it before any `|` or redirection is looked at.
//
// The line is read into the room an earlier line's commands had. A line run meanwhile (IF's
// command, a CALLed batch file's lines) takes another: the rooms are taken and given back
// in turn, so that each depth of a loop finds the one it had.
Status Shell::execute(std::string_view line, BatchStart start) {
  Status status = status_ok;
  state_.screen_cleared = false;
  Pipeline pipeline;
  if (!pipeline_rooms_.empty()) {
    pipeline = std::move(pipeline_rooms_.back());
    pipeline_rooms_.pop_back();
  }
  try {
    if (pipeline.empty()) pipeline.emplace_back();
    SimpleCommand& command = pipeline.front();
    if (const auto* whole = find_line_command(line, command)) {
      if (whole->redirects) carry_out_redirection(command);
      Context context{state_, *out_, *err_, input_, *this};
      if (const auto* help = check_switches(*whole, command.rest))
        *out_ << help_text(*help);
      else
        status = whole->run(command, context);
    } else {
      parse_command_line(line, pipeline);
      if (pipeline.size() == 1)
        status = run_command(pipeline.front(), start);
      else if (pipeline.size() > 1)
        status = run_pipe(pipeline);
      else
        status = state_.errorlevel;  // a blank line is no command
    }
  } catch (const std::exception& error) {
    show_error(error);
    status = status_failed;
  }
  pipeline_rooms_.push_back(std::move(pipeline));
  // A stream a command left failed does not silence the next.
  out_->flush();
  out_->clear();
  err_->clear();
  return status;
}

// "rem > NOTE.TXT" makes an empty file and "rem < NOSUCH" fails, as on DOS; a line whose
// redirection lacks its file is a remark all the same.
void Shell::carry_out_redirection(const SimpleCommand& command) {
  Pipeline stages;
  try {
    stages = parse_command_line(command.words.front() + command.rest);
  } catch (const SyntaxError&) {
    return;
  }
  Redirection redirection(stages.front(), *out_);
  redirection.finish();
}

// As on DOS, whose return code of a program ended by Ctrl-C is 0: a menu batch file's
// IF ERRORLEVEL n after a CHOICE so ended holds for no n.
void Shell::set_errorlevel(Status program_status) {
  state_.errorlevel = program_status == status_ended_by_ctrl_c ? status_ok : program_status;
}

// A stage runs in a process of its own: a batch file in it runs there to its end.
// A last stage ended by Ctrl-C counts as a program so ended, for a batch file's question.
Status Shell::run_pipe(Pipeline& pipeline) {
  flush_streams();
  before_children();
  const auto status = run_piped(pipeline, [this](SimpleCommand& command) {
    // In the stage's process: its standard output is its end of the pipe.
    CheckedOutput piped(STDOUT_FILENO, CheckedOutput::AfterFailure::try_each);
    std::ostream stage_out(&piped);
    const OutputInUse in_stage(out_, &stage_out);
    const Status status = run_command(command, BatchStart::call);
    flush_streams();
    return status;
  });
  program_ctrl_c_ = status == status_ended_by_ctrl_c;
  SimpleCommand last = pipeline.back();
  if (!find_internal(last)) set_errorlevel(status);
  return status;
}

Status Shell::run_command(SimpleCommand& command, BatchStart start) {
  try {
    const auto* internal = find_internal(command);
    const std::string typed_name = command.words.front();
    make_dos_text(command, internal && internal->takes_paths);
    Redirection redirection(command, *out_);
    const OutputInUse in_use(out_, redirection.output());
    Status status;
    if (internal) {
      Context context{state_, *out_, *err_, input_, *this};
      const auto* help = check_switches(*internal, command.rest);
      if (help) *out_ << help_text(*help);
      status = help ? status_ok : internal->run(command, context);
    } else {
      status = run_program(command, typed_name, start);
    }
    redirection.finish();
    return status;
  } catch (const std::exception& error) {
    show_error(error);
    return status_failed;
  }
}

Status Shell::run_program(const SimpleCommand& command, const std::string& typed_name,
                          BatchStart start) {
  const auto found =
      dos::search_program(command.words.front(), command_extensions, common::toolkit_directory);
  if (!found) throw CommandError(Code::bad_command);
  if (is_batch_file(found->path)) {
    std::vector<std::string> parameters = {typed_name};
    for (auto& word : batch_parameters(command.rest)) parameters.push_back(std::move(word));
    return start_batch(found->path, std::move(parameters), start);
  }
  const std::vector<std::string> args(command.words.begin() + 1, command.words.end());
  flush_streams();
  before_children();
  const auto result = dos::program_start(found->path, args);
  if (!result.failed()) {
    const Status status = program_status(result);
    set_errorlevel(status);
    program_ctrl_c_ = result.ended_by_ctrl_c();
    if (program_ctrl_c_) *out_ << std::endl;  // after the "^C"
    return status;
  }
  if (result.cause == ENOENT) throw CommandError(Code::bad_command);
  std::string text = dos::error_text(result.cause);
  if (!result.detail.empty()) text += " (" + result.detail + ")";
  throw CommandError(text, Code::host_failure);
}

// Without CALL a batch file named in a batch file takes the running one's place, as on
// DOS: the rest of the running one is not carried out. Its status is that of its last
// command.
Status Shell::start_batch(const std::string& dos_path, std::vector<std::string> parameters,
                          BatchStart start) {
  auto batch = BatchFile::load(dos_path, std::move(parameters));
  if (start == BatchStart::replace && state_.batch) {
    *state_.batch = std::move(batch);
    state_.batch_line_ended = true;
    return status_ok;
  }
  return run_batch(std::move(batch));
}

// One line at a time until the end, EXIT, or Ctrl-C answered with Y. ECHO is on when a
// batch file starts from the prompt, and as it was again when it ends; a CALLed one shares
// its caller's.
Status Shell::run_batch(BatchFile batch) {
  if (batch_depth_ >= max_batch_depth) throw CommandError(Code::insufficient_memory);
  const bool outermost = state_.batch == nullptr;
  const bool echo_at_prompt = std::exchange(state_.echo, outermost ? true : state_.echo);
  Status last = status_ok;
  {
    const BatchLevel level(state_, batch, batch_depth_);
    while (!state_.ended && !batch_cancelled_) {
      const auto line = batch.next_line();
      if (!line) break;
      program_ctrl_c_ = false;
      if (const auto status = run_batch_line(*line)) last = *status;
      state_.batch_line_ended = false;
      if (stopped_by_ctrl_c()) break;
    }
  }
  if (outermost) {
    state_.echo = echo_at_prompt;
    batch_cancelled_ = false;
  }
  return last;
}

// Labels and blank lines are passed over. A line is shown after the prompt while ECHO is
// on, with its % forms replaced, unless it begins with @; an empty line comes before it,
// as before the prompt. Its status, when it held a command.
std::optional<Status> Shell::run_batch_line(std::string_view line) {
  line = dos::skip_blanks_and_tabs(line);
  if (line.empty() || label_of(line)) return std::nullopt;
  const bool shown = !line.starts_with('@');
  if (!shown) line.remove_prefix(1);
  // `line` is a view of the batch file's text, which a batch file started in its place
  // replaces: only the expanded copy is run. It is made in the room the last line had; a
  // batch file this line CALLs finds none, and makes its own.
  std::string expanded = std::exchange(expanded_room_, {});
  expand_batch_line(line, state_.batch->parameters(), expanded);
  std::optional<Status> status;
  if (!dos::skip_blanks_and_tabs(expanded).empty()) {
    if (shown && state_.echo) {
      write_line_before_prompt();
      *out_ << prompt() << expanded << '\n';
    }
    status = execute(expanded, BatchStart::replace);
  }
  expanded_room_ = std::move(expanded);
  return status;
}

// Ctrl-C during the line (or the program it ran ended by it): the question, and with Y
// every batch level ends.
bool Shell::stopped_by_ctrl_c() {
  const bool typed = interrupted();
  if (!typed && !program_ctrl_c_) return false;
  if (typed) *out_ << '\n';
  const bool terminate = terminate_batch_job(input_, *out_);
  clear_interrupt();
  if (terminate) {
    batch_cancelled_ = true;
    state_.batch_line_ended = true;
  }
  return terminate;
}

}  // namespace interpreter
