#pragma once
// The prompt, as the PROMPT variable describes it.

#include <string>
#include <string_view>

namespace interpreter {

// The prompt when PROMPT is not set: the drive and directory, then '>'.
inline constexpr std::string_view default_prompt = "$P$G";

// `prompt` with its $ codes replaced, in either case: $P drive and directory, $N drive,
// $G >, $L <, $B |, $Q =, $$ $, $T time, $D date, $V version, $_ a new line, $E escape,
// $H backspace. An unknown code gives nothing; other text stands as it is.
std::string expand_prompt(std::string_view prompt);

// The prompt shown now: PROMPT's, else the default one.
std::string current_prompt();

}  // namespace interpreter
