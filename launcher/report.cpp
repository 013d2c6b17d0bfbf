#include "launcher/report.h"

#include <cstdio>

namespace launcher {

std::string exec_error(const dos::ExecResult& failed)
{
    std::string line = "exec error: ";
    line += dos::error_text(failed.cause);
    if (!failed.detail.empty()) {
        line += " (" + failed.detail + ")";
    }
    return line;
}

std::string exec_error(int cause)
{
    return exec_error(dos::ExecResult{-1, cause, {}});
}

void report(std::string_view line)
{
    std::string text(line);
    text += '\n';
    std::fwrite(text.data(), 1, text.size(), stderr);
}

}  // namespace launcher
