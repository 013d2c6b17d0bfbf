#pragma once
// The highlight and the scrolling of a list, apart from its entries.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/forms/input/event.h"
#include "platform/forms/screen/geometry.h"

namespace forms {

class Look;
class Screen;

// The highlight and the scrolling of a list that shows `rows` of its entries at a time:
// what the list controls share. No operation looks at the entries themselves, so none
// takes longer for a longer list.
class ListView {
 public:
  // A new set of entries, the view at the top; `selected` is then scrolled into view.
  void reset(std::size_t count, std::optional<std::size_t> selected, int rows);

  std::size_t count() const { return count_; }
  std::optional<std::size_t> selected() const { return selected_; }
  // The first entry shown.
  std::size_t top(int rows) const;

  // Highlights `entry` and scrolls it into view; false when it was highlighted already.
  bool select(std::size_t entry, int rows);
  // Where a movement key (arrows, page keys, Home, End) takes the highlight.
  std::optional<std::size_t> target(Key key, int rows) const;

  // The view alone, the highlight staying where it is.
  void scroll_by(long delta, int rows);
  void scroll_to(std::size_t top, int rows);
  std::size_t max_top(int rows) const;

 private:
  void scroll_into_view(int rows);

  std::size_t count_ = 0;
  std::optional<std::size_t> selected_;
  std::size_t top_ = 0;
};

// Where the entries beginning with each character lie, so that a typed character finds
// the next of them without going through the others.
class LetterIndex {
 public:
  // `name(i)` is the text of entry i, for i below `count`.
  void build(std::size_t count, const std::function<std::string_view(std::size_t)>& name);
  // The first entry after `from` (wrapping round; from nothing: the first entry) whose
  // text begins with `ch`, ASCII letters in either case.
  std::optional<std::size_t> next(std::uint8_t ch, std::optional<std::size_t> from) const;

 private:
  std::array<std::uint32_t, 257>
      start_{};  // entries of character c: rows_[start_[c] .. start_[c+1])
  std::vector<std::uint32_t> rows_;
};

// Where the parts of a list control lie: a box round the entries when it has room for one
// (3 rows and 3 columns), and a scroll bar in its right-hand column when the entries do not
// fit in the rows.
struct ListLayout {
  Rect frame;
  bool boxed = false;
  Rect entries;
  std::optional<Rect> scroll_bar;
};
ListLayout list_layout(const Rect& frame, std::size_t count);
// The rows of entries a list in `frame` shows.
int list_rows(const Rect& frame);

// The parts of a scroll bar, for the mouse.
enum class BarPart : std::uint8_t { LineUp, PageUp, Thumb, PageDown, LineDown };
// The part of `bar` at `row` (a row of the screen within it).
BarPart bar_part(const Rect& bar, int row, const ListView& view, int rows);
// The first entry to show when the thumb is dragged to `row`.
std::size_t thumb_top(const Rect& bar, int row, const ListView& view, int rows);

// How a list is drawn.
struct ListPaint {
  std::uint8_t back = 0;
  std::uint8_t fore = 0;
  bool enabled = true;
  bool focused =
      false;  // the cursor goes onto the highlighted entry (the first shown when none is)
};

// Draws a list in `frame`: its box, the entries shown (the highlighted one in the selection
// colours) as `text(i)` after `indent(i)` blanks, and its scroll bar.
void draw_list(Screen& screen, const Look& look, const Rect& frame, const ListView& view,
               const ListPaint& paint, const std::function<std::string_view(std::size_t)>& text,
               const std::function<int(std::size_t)>& indent = {});

}  // namespace forms
