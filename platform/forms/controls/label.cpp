/*
 * Draws a label by painting its whole rectangle in the label's colours and then writing the
 * caption over it. A one-row label cuts the caption at its width; a taller one wraps it and leaves
 * out the lines that do not fit its height.
 */
#include "platform/forms/controls/label.h"

#include <algorithm>
#include <string_view>

#include "platform/forms/controls/text_lines.h"
#include "platform/forms/look/look.h"
#include "platform/forms/screen/screen.h"

namespace forms {

void Label::draw(Screen& screen, Rect inside, const Look& look) const {
  const Rect r = rect_in(inside);
  const Attr a = look.text_attr(back_color(), fore_color(), enabled());
  screen.fill(r, ' ', a);
  const std::string_view text = caption_;
  if (r.height == 1) {
    // A negative width is raised to 0 before the cast, which would otherwise turn it into a huge
    // length and cut nothing.
    screen.text(
        r.top, r.left,
        text.substr(0, std::min(text.size(), static_cast<std::size_t>(std::max(0, r.width)))), a);
    return;
  }
  const std::vector<TextLine> lines = wrap_lines(text, r.width);
  // Rows left over after the last line keep the blanks of the fill.
  for (int row = 0; row < r.height && static_cast<std::size_t>(row) < lines.size(); ++row) {
    const TextLine& line = lines[static_cast<std::size_t>(row)];
    screen.text(r.top + row, r.left, text.substr(line.begin, line.end - line.begin), a);
  }
}

}  // namespace forms
