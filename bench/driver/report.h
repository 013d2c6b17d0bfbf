#pragma once
// The figures of one run: a table on standard output and the same as JSON lines.

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace bench {

// A target: `measured` (a ratio of figures of the same run, or a figure itself) is at most
// `limit`.
struct Check {
  double measured;
  double limit;
  std::string target;  // how it reads: "first frame / floor <= 7"
  bool holds() const { return measured <= limit; }
};

struct Figure {
  std::string name;
  double value;
  std::string unit;
  std::optional<Check> check;
};

double median(std::vector<double> values);

class Report {
 public:
  void add(Figure figure) { figures_.push_back(std::move(figure)); }
  // A line printed under the table: why a figure is missing.
  void note(std::string line) { notes_.push_back(std::move(line)); }
  void print(std::ostream& out) const;
  void write_json_lines(const std::filesystem::path& file) const;

 private:
  std::vector<Figure> figures_;
  std::vector<std::string> notes_;
};

}  // namespace bench
