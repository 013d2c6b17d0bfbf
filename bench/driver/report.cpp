/*
 * Turns the collected figures into a padded text table and into JSON lines, one object per figure.
 * Both writers walk the figures in the order they were added and work out a target's verdict
 * afresh from its two numbers. The notes go only to the table.
 */
#include "bench/driver/report.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace bench {
namespace {

std::string json_string(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + '"';
}

// Keeps six significant digits, so 12.3456789 becomes 12.3457 and 1234567 becomes 1.23457e+06.
std::string number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", value);
  return text;
}

}  // namespace

// Sorts its own copy, so the caller's samples keep their order. Of 15 values it takes index 7; 1,
// 2, 4, 9 give (2 + 4) / 2 = 3.
double median(std::vector<double> values) {
  if (values.empty()) throw std::logic_error("median of no samples");
  std::sort(values.begin(), values.end());
  const std::size_t mid = values.size() / 2;
  return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

void Report::print(std::ostream& out) const {
  char line[256];
  std::snprintf(line, sizeof line, "%-50s %12s  %9s  %-34s %s\n", "figure (medians)", "value",
                "measured", "target", "holds");
  out << line;
  int held = 0, checked = 0;
  for (const Figure& f : figures_) {
    std::snprintf(line, sizeof line, "%-50s %8.3f %-3s", f.name.c_str(), f.value, f.unit.c_str());
    out << line;
    // A figure without a target ends its row here and stays out of both counts.
    if (f.check) {
      ++checked;
      held += f.check->holds();
      std::snprintf(line, sizeof line, "  %9.3f  %-34s %s", f.check->measured,
                    f.check->target.c_str(), f.check->holds() ? "yes" : "NO");
      out << line;
    }
    out << '\n';
  }
  out << held << " of " << checked << " targets hold\n";
  for (const std::string& note : notes_) out << note << '\n';
}

void Report::write_json_lines(const std::filesystem::path& file) const {
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::trunc);
  for (const Figure& f : figures_) {
    out << "{\"figure\":" << json_string(f.name) << ",\"value\":" << number(f.value)
        << ",\"unit\":" << json_string(f.unit);
    if (f.check) {
      out << ",\"measured\":" << number(f.check->measured)
          << ",\"limit\":" << number(f.check->limit)
          << ",\"target\":" << json_string(f.check->target)
          << ",\"holds\":" << (f.check->holds() ? "true" : "false");
    }
    out << "}\n";
  }
  // A failed open also leaves the stream in a failed state, so this one test covers it.
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace bench
