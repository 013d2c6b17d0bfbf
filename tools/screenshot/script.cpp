/*
 * Reads the tool's arguments into a Script in one pass from left to right. Options up to "--" fill
 * in the terminal's settings or add a step, and the words after it become the program and its
 * arguments. Key texts are unescaped while parsing, so a bad escape is reported before a program
 * is started. Errors leave as std::invalid_argument.
 */
#include "tools/screenshot/script.h"

#include <stdexcept>
#include <string_view>

namespace screenshot {

// The header's extern declaration gives this constant external linkage; a const at namespace scope
// would otherwise be private to this file.
const char* const usage =
    "usage: screenshot [options] --out FILE -- PROGRAM [ARG...]\n"
    "  --rows N, --cols N   the terminal's size (25 by 80)\n"
    "  --term NAME          TERM for the program (xterm-256color)\n"
    "  --env NAME=VALUE     set in the program's environment\n"
    "  --unset NAME         removed from the program's environment\n"
    "  --cwd DIR            the program's working directory\n"
    "  --wait TEXT          wait until TEXT is on the screen\n"
    "  --keys BYTES         send keys (\\r \\t \\e \\\\ \\xHH)\n"
    "  --out FILE           the SVG picture to write\n"
    "--wait and --keys are taken in order; the picture is taken when the screen is quiet.\n";

namespace {

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  throw std::invalid_argument(std::string("not a hex digit in a key escape: ") + c);
}

// Text that std::stoi cannot read, or a number too large for an int, ends in the same message as
// one out of range: its exceptions are swallowed and control falls through to the throw.
int number(std::string_view option, const char* value) {
  try {
    const int n = std::stoi(value);
    if (n > 0 && n <= 1000) return n;
  } catch (const std::exception&) {}
  throw std::invalid_argument(std::string(option) + " wants a number from 1 to 1000");
}

}  // namespace

std::string unescape_keys(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    // Steps from the backslash to the letter after it; a backslash at the very end has none.
    if (++i == text.size()) throw std::invalid_argument("a key escape ends early: " + text);
    switch (text[i]) {
      case 'r': out += '\r'; break;
      case 'n': out += '\n'; break;
      case 't': out += '\t'; break;
      case 'e': out += '\x1b'; break;
      case '\\': out += '\\'; break;
      case 'x':
        // Both digits must be there before they are read: in "\x1" the x is at 1 and the size is
        // 3, so 1 + 2 reaches the end and it throws.
        if (i + 2 >= text.size()) throw std::invalid_argument("a key escape ends early: " + text);
        // "\x1b" gives 1 * 16 + 11 = 27, the escape character.
        out += static_cast<char>(hex_digit(text[i + 1]) * 16 + hex_digit(text[i + 2]));
        i += 2;
        break;
      default: throw std::invalid_argument(std::string("unknown key escape \\") + text[i]);
    }
  }
  return out;
}

Script parse_command_line(int argc, char** argv) {
  Script script;
  int i = 1;
  for (; i < argc; ++i) {
    const std::string_view option = argv[i];
    // Looked at before the check for a value, because "--" is the one word here that takes none.
    if (option == "--") {
      ++i;
      break;
    }
    if (i + 1 >= argc)
      throw std::invalid_argument(std::string(option) + " wants a value\n" + usage);
    // Takes the value whatever it looks like, even if it begins with dashes. A repeated --rows,
    // --cols, --term, --cwd or --out replaces the earlier one, while --env, --unset, --wait and
    // --keys add up.
    const char* value = argv[++i];
    if (option == "--rows")
      script.options.rows = number(option, value);
    else if (option == "--cols")
      script.options.cols = number(option, value);
    else if (option == "--term")
      script.options.term = value;
    else if (option == "--env")
      script.options.env.emplace_back(value);
    else if (option == "--unset")
      script.options.unset.emplace_back(value);
    else if (option == "--cwd")
      script.options.cwd = value;
    else if (option == "--wait")
      script.steps.push_back({Step::Kind::wait_for_text, value});
    else if (option == "--keys")
      script.steps.push_back({Step::Kind::send_keys, unescape_keys(value)});
    else if (option == "--out")
      script.out = value;
    else
      throw std::invalid_argument("unknown option " + std::string(option) + "\n" + usage);
  }
  // Words after "--" are not looked at, so a --wait among them goes to the program.
  for (; i < argc; ++i) script.options.argv.emplace_back(argv[i]);
  if (script.options.argv.empty())
    throw std::invalid_argument(std::string("no program to run\n") + usage);
  if (script.out.empty()) throw std::invalid_argument(std::string("no --out file\n") + usage);
  return script;
}

}  // namespace screenshot
