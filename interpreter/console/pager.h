#pragma once
// Text a screen at a time: when the rows the console shows are full, the text waits for
// the user before it goes on (DIR /P, MORE).

#include <functional>
#include <ostream>
#include <string_view>

#include "interpreter/console/console.h"

namespace interpreter {

class Pager {
 public:
  // `wait` is asked when a screen is full and more text comes; false stops the text.
  // The screen's size is the console's, read again for each screen (25 rows of 80
  // columns without a console).
  Pager(std::ostream& out, const Console* console, std::function<bool()> wait);

  void put(std::string_view text);
  bool stopped() const { return stopped_; }

 private:
  bool fits_on_this_screen(char c);
  void advance(char c);  // where the next character goes, once `c` is written
  void measure();

  std::ostream& out_;
  const Console* console_;
  std::function<bool()> wait_;
  int page_ = 24;  // the last row is for the question
  int columns_ = 80;
  int rows_ = 0;  // written on this screen
  int column_ = 0;
  bool stopped_ = false;
};

}  // namespace interpreter
