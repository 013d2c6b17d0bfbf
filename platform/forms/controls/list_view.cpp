/*
 * Keeps a list's highlight and first shown row within range, finds entries by first character, and
 * works out and draws the list's box, rows and scroll bar. ListView is told the number of visible
 * rows at each call, as it does not store it. The layout function is shared by the drawing and the
 * mouse handling, so what is clicked matches what is drawn. The scroll bar functions turn a first
 * row into a thumb position and a mouse row back into a first row.
 */
#include "platform/forms/controls/list_view.h"

#include <algorithm>

#include "platform/dos/ascii_case.h"
#include "platform/forms/look/look.h"
#include "platform/forms/screen/screen.h"

namespace forms {
namespace {

// A list with no room counts as showing one row, which keeps the unsigned arithmetic of the
// scrolling from running past the highlight.
std::size_t at_least_one(int rows) { return rows > 0 ? static_cast<std::size_t>(rows) : 1; }

// Where the thumb lies in a bar's track, as Look::draw_list_scroll_bar places it.
int thumb_cell(int track, std::size_t value, std::size_t max) {
  // Scales the first row to the track: value 5 of 10 in a track of 8 gives 5 * 7 / 10 = 3. A max
  // of 0 would divide by zero and means there is nothing to scroll.
  return max > 0 ? static_cast<int>(value * static_cast<std::size_t>(track - 1) / max) : 0;
}

}  // namespace

void ListView::reset(std::size_t count, std::optional<std::size_t> selected, int rows) {
  count_ = count;
  // A selection beyond the new entries is dropped, not moved to the last one.
  selected_ = selected && *selected < count ? selected : std::nullopt;
  top_ = 0;
  scroll_into_view(rows);
}

// The last first row that still fills the list: 10 entries in 3 rows give 7. When they all fit it
// is 0, where a plain subtraction would wrap round.
std::size_t ListView::max_top(int rows) const {
  const std::size_t shown = at_least_one(rows);
  return count_ > shown ? count_ - shown : 0;
}

// Limited at each reading because the number of rows may have changed since top_ was set.
std::size_t ListView::top(int rows) const { return std::min(top_, max_top(rows)); }

// Moves the view as little as possible: with 3 rows and top 0, entry 7 gives 7 - 3 + 1 = 5, while
// an entry above the view becomes its first row.
void ListView::scroll_into_view(int rows) {
  top_ = top(rows);
  if (!selected_) return;
  const std::size_t shown = at_least_one(rows);
  if (*selected_ < top_) top_ = *selected_;
  if (*selected_ >= top_ + shown) top_ = *selected_ - shown + 1;
}

bool ListView::select(std::size_t entry, int rows) {
  if (entry >= count_) return false;
  // No highlight differs from any entry, so the first selection counts as a move.
  const bool moved = selected_ != entry;
  selected_ = entry;
  scroll_into_view(rows);
  return moved;
}

std::optional<std::size_t> ListView::target(Key key, int rows) const {
  if (count_ == 0) return std::nullopt;
  const std::size_t last = count_ - 1;
  // One row of overlap between pages: 3 rows move by 2.
  const std::size_t page = std::max<std::size_t>(1, at_least_one(rows) - 1);
  // With nothing highlighted a movement key enters the list at its first entry, also Up and
  // PageUp; End alone goes to the last.
  if (!selected_) {
    switch (key) {
      case Key::Up:
      case Key::Down:
      case Key::Left:
      case Key::Right:
      case Key::PageUp:
      case Key::PageDown:
      case Key::Home: return 0;
      case Key::End: return last;
      default: return std::nullopt;
    }
  }
  const std::size_t at = *selected_;
  switch (key) {
    case Key::Up:
    case Key::Left: return at == 0 ? 0 : at - 1;
    case Key::Down:
    case Key::Right: return std::min(at + 1, last);
    case Key::PageUp: return at > page ? at - page : 0;
    case Key::PageDown: return std::min(at + page, last);
    case Key::Home: return 0;
    case Key::End: return last;
    default: return std::nullopt;
  }
}

void ListView::scroll_by(long delta, int rows) {
  // Starts from the limited top, so that a top_ left too large by a change of height does not
  // swallow the first steps up.
  const std::size_t from = top(rows);
  if (delta < 0) {
    const auto up = static_cast<std::size_t>(-delta);
    top_ = from > up ? from - up : 0;
  } else {
    top_ = std::min(from + static_cast<std::size_t>(delta), max_top(rows));
  }
}

void ListView::scroll_to(std::size_t top, int rows) { top_ = std::min(top, max_top(rows)); }

// A counting sort by upper-case first character. For MENU, BIN, menu2, an empty name, ZIP and
// MAIL, rows_ becomes 1, 0, 2, 5, 4, and the M entries lie at positions 1 to 3. Entries without
// text are left out.
void LetterIndex::build(std::size_t count,
                        const std::function<std::string_view(std::size_t)>& name) {
  std::array<std::uint32_t, 257> counts{};
  std::vector<std::uint8_t> keys(count);
  std::vector<bool> named(count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::string_view n = name(i);
    if (n.empty()) continue;
    named[i] = true;
    keys[i] = dos::upper(static_cast<std::uint8_t>(n.front()));
    // Counted one slot higher, so that after the summing below counts[c] is the number of entries
    // before character c, which is where its range starts.
    ++counts[keys[i] + 1];
  }
  for (std::size_t c = 1; c < counts.size(); ++c) counts[c] += counts[c - 1];
  // The starts are saved first, since the last loop uses up counts as write positions. Filling in
  // entry order leaves each range ascending, as next() needs for its binary search.
  start_ = counts;
  rows_.assign(start_[256], 0);
  for (std::size_t i = 0; i < count; ++i)
    if (named[i]) rows_[counts[keys[i]]++] = static_cast<std::uint32_t>(i);
}

std::optional<std::size_t> LetterIndex::next(std::uint8_t ch,
                                             std::optional<std::size_t> from) const {
  const std::uint8_t key = dos::upper(ch);
  const auto begin = rows_.begin() + start_[key], end = rows_.begin() + start_[key + 1];
  if (begin == end) return std::nullopt;
  // Finds the first row after `from`: among 0, 2 and 5, from 2 gives 5, and from 5 reaches the end
  // and wraps to 0. A lone match is returned again.
  auto it = from ? std::upper_bound(begin, end, *from) : begin;
  if (it == end) it = begin;
  return *it;
}

ListLayout list_layout(const Rect& frame, std::size_t count) {
  ListLayout layout;
  layout.frame = frame;
  layout.boxed = frame.height >= 3 && frame.width >= 3;
  layout.entries = layout.boxed ? frame.inset(1) : frame;
  // Measured against the rows inside the box. The width test leaves at least one column for the
  // entries when an unboxed list gives one up to the bar.
  if (count > at_least_one(layout.entries.height) && frame.width > 1) {
    // In a box the bar takes the right-hand edge between the corners.
    layout.scroll_bar = Rect{layout.entries.top, frame.right() - 1, layout.entries.height, 1};
    if (!layout.boxed) --layout.entries.width;
  }
  return layout;
}

// The count can be 0 because it affects the bar and the width, not the number of rows.
int list_rows(const Rect& frame) { return list_layout(frame, 0).entries.height; }

BarPart bar_part(const Rect& bar, int row, const ListView& view, int rows) {
  const int at = row - bar.top;
  if (at <= 0) return BarPart::LineUp;
  if (at >= bar.height - 1) return BarPart::LineDown;
  // The end rows have returned already, so the track has at least one cell here. In a bar of
  // height 10, first row 5 of 10 puts the thumb at 1 + 3 = 4.
  const int thumb = 1 + thumb_cell(bar.height - 2, view.top(rows), view.max_top(rows));
  if (at < thumb) return BarPart::PageUp;
  return at == thumb ? BarPart::Thumb : BarPart::PageDown;
}

std::size_t thumb_top(const Rect& bar, int row, const ListView& view, int rows) {
  const int track = bar.height - 2;
  // A track of one cell has no distance to scale by, and the division below would be by zero.
  if (track <= 1) return view.top(rows);
  // A mouse beyond the bar counts as at its end: in a track of 8 with max_top 10, cell 0 gives 0
  // and cell 7 gives 7 * 10 / 7 = 10.
  const int at = std::clamp(row - bar.top - 1, 0, track - 1);
  return static_cast<std::size_t>(at) * view.max_top(rows) / static_cast<std::size_t>(track - 1);
}

void draw_list(Screen& screen, const Look& look, const Rect& frame, const ListView& view,
               const ListPaint& paint, const std::function<std::string_view(std::size_t)>& text,
               const std::function<int(std::size_t)>& indent) {
  const ListLayout layout = list_layout(frame, view.count());
  const Attr normal = look.text_attr(paint.back, paint.fore, paint.enabled);
  const Attr lit = look.selected_attr(paint.back, paint.fore);
  screen.fill(frame, ' ', normal);
  if (layout.boxed) look.draw_edges(screen, frame, paint.back, Relief::Sunken, normal);

  const Rect& area = layout.entries;
  const int rows = area.height;
  const std::size_t top = view.top(rows);
  std::optional<int> cursor_row;
  for (int r = 0; r < rows && top + static_cast<std::size_t>(r) < view.count(); ++r) {
    const std::size_t i = top + static_cast<std::size_t>(r);
    const int row = area.top + r;
    const bool highlighted = view.selected() == i;
    const Attr a = highlighted ? lit : normal;
    if (highlighted) {
      // The whole row is lit before the text, so the indent and the space after a short name are
      // highlighted too.
      screen.hline(row, area.left, area.width, ' ', a);
      cursor_row = row;
    }
    // A deep tree keeps at least half the row for the names.
    const int steps = indent ? std::clamp(indent(i), 0, area.width / 2) : 0;
    const std::string_view t = text(i);
    const auto room = static_cast<std::size_t>(std::max(0, area.width - steps));
    screen.text(row, area.left + steps, t.substr(0, std::min(t.size(), room)), a);
  }
  // Drawn after the edges because in a box the bar lies on top of the right-hand one.
  if (layout.scroll_bar) {
    const ScrollBarLook bar{*layout.scroll_bar, Orientation::Vertical, static_cast<int>(top),
                            static_cast<int>(view.max_top(rows)), paint.enabled};
    look.draw_list_scroll_bar(screen, bar, paint.back, paint.fore);
  }
  // When the highlighted entry is scrolled out of view, the cursor goes to the first row.
  if (paint.focused && !area.empty()) screen.set_cursor({cursor_row.value_or(area.top), area.left});
}

}  // namespace forms
