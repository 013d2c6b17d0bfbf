/*
 * Paints a frame in layers, each over the one before: the blank area, the single border line, then
 * the caption on the top line.
 */
#include "platform/forms/controls/frame.h"

#include <algorithm>
#include <string_view>

#include "platform/forms/look/look.h"
#include "platform/forms/screen/cp437_glyphs.h"
#include "platform/forms/screen/screen.h"

namespace forms {
namespace {
constexpr BoxChars single_line{cp437::box_tl, cp437::box_tr, cp437::box_bl,
                               cp437::box_br, cp437::box_h,  cp437::box_v};
}

void Frame::draw(Screen& screen, Rect inside, const Look& look) const {
  const Rect r = rect_in(inside);
  const Attr a = look.text_attr(back_color(), fore_color(), enabled());
  screen.fill(r, ' ', a);
  screen.box(r, single_line, a);
  if (caption_.empty() || r.width < 3) return;
  const std::string_view text = caption_;
  // The caption is cut to leave both corners standing: a frame 10 columns wide shows at most 8
  // characters.
  screen.text(r.top, r.left + 1,
              text.substr(0, std::min(text.size(), static_cast<std::size_t>(r.width - 2))), a);
}

}  // namespace forms
