#pragma once
// The date and the time as DOS shows them.

#include <ctime>
#include <string>

namespace interpreter {

std::string dos_date(const std::timespec& now);  // "Sat 12-26-2026"
std::string dos_time(const std::timespec& now);  // "17:05:09.42", the hour padded with a blank
std::timespec clock_now();

}  // namespace interpreter
