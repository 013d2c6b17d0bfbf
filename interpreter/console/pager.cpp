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

// The text goes out in runs, each as far as the screen takes it.
void Pager::put(std::string_view text) {
  if (stopped_) return;
  std::size_t written = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!fits_on_this_screen(text[i])) {
      out_.write(text.data() + written, static_cast<std::streamsize>(i - written));
      written = i;
      out_.flush();
      stopped_ = !wait_();
      measure();
      if (stopped_) return;
    }
    advance(text[i]);
  }
  out_.write(text.data() + written, static_cast<std::streamsize>(text.size() - written));
}

// A row longer than the screen is wide takes the rows the terminal wraps it to: false when
// `c` begins a row the screen has no room for.
bool Pager::fits_on_this_screen(char c) {
  if (c == '\r') return true;
  if (c != '\n' && column_ >= columns_) {
    ++rows_;
    column_ = 0;
  }
  return column_ != 0 || rows_ < page_;
}

void Pager::advance(char c) {
  if (c == '\r' || c == '\n') {
    if (c == '\n') ++rows_;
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
