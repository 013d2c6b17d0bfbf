#include "interpreter/console/pager.h"

#include <algorithm>
#include <utility>

#include "platform/dos/utf8.h"

namespace interpreter {
namespace {

constexpr int tab_width = 8;

}  // namespace

Pager::Pager(std::ostream& out, const Console* console, std::function<bool()> wait)
    : out_(out), console_(console), wait_(std::move(wait)) {
  measure();
}

void Pager::put(std::string_view text) {
  for (const char c : text)
    if (!stopped_) put(c);
}

// A row longer than the screen is wide takes the rows the terminal wraps it to.
void Pager::put(char c) {
  if (c == '\r') {
    out_.put(c);
    column_ = 0;
    return;
  }
  if (c != '\n' && column_ >= columns_) {
    ++rows_;
    column_ = 0;
  }
  if (column_ == 0 && rows_ >= page_) {
    out_.flush();
    stopped_ = !wait_();
    measure();
  }
  if (stopped_) return;
  out_.put(c);
  if (c == '\n') {
    ++rows_;
    column_ = 0;
  } else if (c == '\t') {
    column_ += tab_width - column_ % tab_width;
  } else if (!dos::is_utf8_continuation(c)) {
    ++column_;
  }
}

void Pager::measure() {
  const auto size = console_ ? console_->size() : Console::Size{};
  page_ = std::max(size.rows - 1, 1);
  columns_ = size.columns;
  rows_ = 0;
}

}  // namespace interpreter
