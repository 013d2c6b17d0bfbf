#pragma once
// The interactive interpreter on a pseudo-terminal, a prompt line at a time.

#include <string>
#include <vector>

namespace bench {

// The interpreter started on a pseudo-terminal of 25 by 80 in `directory` with `env`,
// read by this side. A terminal that `answers` replies to every cursor-position query;
// one that does not stays silent, as some terminals and multiplexers do.
class TerminalPrompt {
 public:
  TerminalPrompt(const std::string& program, const std::vector<std::string>& env,
                 const std::string& directory, bool answers);
  ~TerminalPrompt();
  TerminalPrompt(const TerminalPrompt&) = delete;
  TerminalPrompt& operator=(const TerminalPrompt&) = delete;

  // Types `line` and Enter: the milliseconds until the next prompt ("\>") shows.
  double line_ms(const std::string& line);

 private:
  // Reads until `wanted` shows in what came since `from`; throws after 10 s.
  void read_until(const std::string& wanted, std::size_t from);

  int master_ = -1;
  int pid_ = -1;
  bool answers_;
  std::string seen_;
};

}  // namespace bench
