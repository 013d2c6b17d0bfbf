#pragma once
// When a menu that failed after its form was shown is started again.

#include <chrono>

namespace launcher {

// A menu that ends through its error report after its form was shown is started again,
// unless it is the third such end in a row of a menu the user had not touched, each
// within `quick` of that menu's start: something then fails at every start, and the
// launcher stops rather than loop. A failure the user's own key or click raised restarts
// the menu however often it comes, and breaks the row.
class MenuRestarts {
 public:
  static constexpr std::chrono::seconds quick{10};
  static constexpr int quick_failures_allowed = 2;

  // After such a failure of a menu that ran for `ran`, `touched` by the user or not:
  // whether to start it again.
  bool again_after(std::chrono::steady_clock::duration ran, bool touched);
  // After a menu that ended normally.
  void ended_normally() { quick_in_a_row_ = 0; }

 private:
  int quick_in_a_row_ = 0;
};

}  // namespace launcher
