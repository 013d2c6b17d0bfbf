/*
 * Reads the host's clock and writes a given moment as local date or time; the moment is an
 * argument, so one reading can serve both texts.
 */
#include "interpreter/commands/clock_text.h"

#include <cstdio>

namespace interpreter {

std::timespec clock_now() {
  std::timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  return now;
}

std::string dos_date(const std::timespec& now) {
  std::tm tm{};
  localtime_r(&now.tv_sec, &tm);
  char text[32];
  return std::string(text, std::strftime(text, sizeof text, "%a %m-%d-%Y", &tm));
}

std::string dos_time(const std::timespec& now) {
  std::tm tm{};
  localtime_r(&now.tv_sec, &tm);
  char text[32];
  // Nanoseconds over ten million are hundredths, cut off and not rounded: 429,999,999 gives 42.
  std::snprintf(text, sizeof text, "%2d:%02d:%02d.%02ld", tm.tm_hour, tm.tm_min, tm.tm_sec,
                now.tv_nsec / 10'000'000);
  return text;
}

}  // namespace interpreter
