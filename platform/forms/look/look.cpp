/*
 * Paints the desktop, windows, buttons, menus and scroll bars as character cells on a Screen.
 * Colours come from the settings table or from what the caller passes in; areas are filled first,
 * then edges, boxes and captions go over them, so the later step wins. caption_text, access_key
 * and draw_caption must agree on what an '&' marker is, or centring and the marked letter drift
 * apart. title_bar_layout and menu_rect give geometry without drawing. Look holds only a reference
 * to the settings, so a changed setting shows at the next draw.
 */
#include "platform/forms/look/look.h"

#include <algorithm>

#include "platform/forms/screen/cp437_glyphs.h"

namespace forms {
namespace {

constexpr BoxChars single_box{cp437::box_tl, cp437::box_tr, cp437::box_bl,
                              cp437::box_br, cp437::box_h,  cp437::box_v};
constexpr Attr shadow_attr = attr(black, dark_grey);

int text_width(std::string_view caption) { return static_cast<int>(caption_text(caption).size()); }

// A small box of three cells in a title bar: "[", the symbol, "]".
void draw_title_box(Screen& screen, const Rect& box, std::uint8_t symbol, Attr a) {
  screen.put(box.top, box.left, '[', a);
  screen.put(box.top, box.left + 1, symbol, a);
  screen.put(box.top, box.left + 2, ']', a);
}

}  // namespace

// An '&' is skipped and the character after it copied as it is, so "&&" gives one '&' and "&Open
// && close" gives "Open & close". An '&' at the very end marks nothing and stays as text.
std::string caption_text(std::string_view caption) {
  std::string out;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&' && i + 1 < caption.size()) ++i;
    out.push_back(caption[i]);
  }
  return out;
}

std::optional<char> access_key(std::string_view caption) {
  for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    if (caption[i + 1] != '&') return caption[i + 1];
    // Steps over the second half of "&&"; otherwise "A && B" would report the space as its key.
    ++i;
  }
  return std::nullopt;
}

void Look::draw_desktop(Screen& screen, const Screen* snapshot) const {
  const Attr a = attr(settings_[Slot::DesktopBack], settings_[Slot::DesktopFore]);
  const std::uint8_t pattern = settings_[Slot::DesktopPattern];
  if (pattern != 0 || snapshot == nullptr) {
    screen.fill(screen.bounds(), pattern == 0 ? ' ' : pattern, a);
    return;
  }
  // The snapshot may be smaller than the screen; cells it does not cover stay blank.
  screen.fill(screen.bounds(), ' ', a);
  const Rect common = screen.bounds().intersect(snapshot->bounds());
  for (int row = common.top; row < common.bottom(); ++row)
    for (int col = common.left; col < common.right(); ++col) {
      const Cell& c = snapshot->at(row, col);
      screen.put(row, col, c.ch, c.attr);
    }
}

// Hands out cells from both ends, three to a box while three are left, in the order control box,
// max button, min button. With all three wanted, a framed window 8 wide has 6 cells between its
// corners: the first two boxes take them, the min button is dropped and the caption gets width 0.
TitleBarLayout Look::title_bar_layout(const WindowLook& w) {
  TitleBarLayout layout;
  const Rect& o = w.outer;
  const bool one_row = w.state == WindowState::Minimized;
  // A framed title row keeps its corner cells; a minimized window's row has none.
  int left = one_row ? o.left : o.left + 1;
  int right = one_row ? o.right() : o.right() - 1;
  if (w.control_box && right - left >= 3) {
    layout.control_box = Rect{o.top, left, 1, 3};
    left += 3;
  }
  if (w.max_button && right - left >= 3) {
    right -= 3;
    layout.max_button = Rect{o.top, right, 1, 3};
  }
  if (w.min_button && right - left >= 3) {
    right -= 3;
    layout.min_button = Rect{o.top, right, 1, 3};
  }
  layout.caption = Rect{o.top, left, 1, std::max(0, right - left)};
  return layout;
}

void Look::draw_window(Screen& screen, const WindowLook& w) const {
  const Attr own = attr(w.back, w.fore);
  const Rect& o = w.outer;
  if (!w.border) {
    screen.fill(o, ' ', own);
    return;
  }
  const Attr title = w.active ? attr(settings_[Slot::TitleBack], settings_[Slot::TitleFore]) : own;
  const bool minimized = w.state == WindowState::Minimized;
  // A minimized active window draws its frame in the title colours, too.
  const Attr frame =
      !w.active   ? own
      : minimized ? title
                  : attr(settings_[Slot::ActiveBorderBack], settings_[Slot::ActiveBorderFore]);
  if (!minimized) {
    screen.fill(o, ' ', own);
    screen.box(o, single_box, frame);
  }
  // Without a title bar the top border stays as box() drew it, and the boxes and caption are
  // skipped. A minimized window draws its row whatever title_bar says.
  if (!w.title_bar && !minimized) return;

  // The active title bar is solid; an inactive one keeps its border line behind the caption.
  if (w.active || minimized)
    screen.hline(o.top, minimized ? o.left : o.left + 1, minimized ? o.width : o.width - 2, ' ',
                 title);
  const TitleBarLayout layout = title_bar_layout(w);
  if (layout.control_box) draw_title_box(screen, *layout.control_box, cp437::triple_bar, title);
  if (layout.min_button)
    draw_title_box(screen, *layout.min_button,
                   minimized ? cp437::arrow_up_down : cp437::triangle_down, title);
  if (layout.max_button)
    draw_title_box(screen, *layout.max_button,
                   w.state == WindowState::Maximized ? cp437::arrow_up_down : cp437::triangle_up,
                   title);

  const std::string text = caption_text(w.caption);
  const Rect& area = layout.caption;
  const int len = std::min(static_cast<int>(text.size()), area.width);
  // Centred on the whole row, moved into the room the boxes leave.
  int col = o.left + (o.width - len) / 2;
  // With an outer width of 20 at column 0, all three boxes and a 16-character caption, the area is
  // columns 4 to 12 and len is 9. Centring gives (20 - 9) / 2 = 5, which would run into the min
  // button, so the column moves back to 4.
  col = std::clamp(col, area.left, std::max(area.left, area.right() - len));
  screen.text(o.top, col, std::string_view(text).substr(0, static_cast<std::size_t>(len)), title);
}

bool Look::casts_shadow(const Rect& outer) const {
  return settings_.is_on(Slot::ActiveShadow) && outer.width >= 3 && outer.height >= 2;
}

void Look::draw_shadow(Screen& screen, const Rect& o) const {
  if (!casts_shadow(o)) return;
  // bottom() and right() lie one past the window, so `<=` takes in the row below. For a window at
  // row 3, column 9, 20 rows by 63 columns, this darkens rows 4 to 23 in columns 72 and 73; the
  // next loop does row 23 from column 11 to 71. Only attributes are set, so the characters stay.
  for (int row = o.top + 1; row <= o.bottom(); ++row)
    for (int col = o.right(); col < o.right() + 2; ++col) screen.set_attr(row, col, shadow_attr);
  for (int col = o.left + 2; col < o.right(); ++col) screen.set_attr(o.bottom(), col, shadow_attr);
}

Attr Look::text_attr(std::uint8_t back, std::uint8_t fore, bool enabled) const {
  return attr(back, enabled ? fore : settings_[Slot::Disabled]);
}

Attr Look::access_key_attr(std::uint8_t back) const {
  return attr(back, settings_[Slot::AccessKey]);
}

Attr Look::selected_attr(std::uint8_t back, std::uint8_t fore) const { return attr(fore, back); }

// `width` counts cells shown, not bytes, as a marker takes no cell. Only the first real marker
// gets the access colour, in line with access_key; later ones are dropped and their letters drawn
// plain. A key letter cut off by `width` gives no column.
std::optional<int> Look::draw_caption(Screen& screen, int row, int col, int width,
                                      std::string_view caption, Attr a, Attr access) const {
  std::optional<int> key_col;
  const int end = col + width;
  for (std::size_t i = 0; i < caption.size() && col < end; ++i) {
    bool is_key = false;
    if (caption[i] == '&' && i + 1 < caption.size()) {
      is_key = caption[i + 1] != '&' && !key_col;
      ++i;
    }
    if (is_key) key_col = col;
    screen.put(row, col++, static_cast<std::uint8_t>(caption[i]), is_key ? access : a);
  }
  return key_col;
}

EdgeColours Look::edge_colours(std::uint8_t back) const {
  back &= 0x0F;
  // Eight up or down gives the other intensity: cyan 3 and light cyan 11 swap. Black and dark grey
  // are set apart, since their variants 8 and 0 are the very colours used for their shadows.
  if (back == black) return {light_grey, dark_grey};
  if (back == dark_grey) return {light_grey, black};
  return {static_cast<std::uint8_t>(back < 8 ? back + 8 : back - 8), black};
}

void Look::draw_edges(Screen& screen, const Rect& b, std::uint8_t back, Relief relief,
                      Attr flat) const {
  if (b.empty()) return;
  if (!three_d()) {
    screen.box(b, single_box, flat);
    return;
  }
  const EdgeColours e = edge_colours(back);
  const Attr top_left = attr(back, relief == Relief::Raised ? e.highlight : e.shadow);
  const Attr bottom_right = attr(back, relief == Relief::Raised ? e.shadow : e.highlight);
  // The whole box goes down in the bottom and right colour, then the top and left are painted
  // over. hline also covers both top corners with plain line cells, so they are put back after it;
  // the bottom left corner keeps the first colour.
  screen.box(b, single_box, bottom_right);
  screen.hline(b.top, b.left, b.width, cp437::box_h, top_left);
  screen.vline(b.top + 1, b.left, b.height - 2, cp437::box_v, top_left);
  screen.put(b.top, b.left, cp437::box_tl, top_left);
  if (b.width > 1) screen.put(b.top, b.right() - 1, cp437::box_tr, top_left);
}

void Look::draw_command_button(Screen& screen, const Rect& area, const ButtonLook& b) const {
  if (area.empty()) return;
  const bool one_row = area.height == 1;
  // Disabled wins over default, and the default mark shows as a colour in one-row buttons only.
  const std::uint8_t fore = !b.enabled                     ? settings_[Slot::Disabled]
                            : (one_row && b.default_shown) ? settings_[Slot::AccessKey]
                                                           : settings_[Slot::ButtonCaption];
  const Attr a = attr(b.back, fore);
  const Attr key = b.enabled ? access_key_attr(b.back) : a;
  screen.fill(area, ' ', a);
  const int row = area.top + (area.height - 1) / 2;
  if (one_row) {
    screen.put(row, area.left, '<', a);
    if (area.width > 1) screen.put(row, area.right() - 1, '>', a);
  } else {
    draw_edges(screen, area, b.back, b.pressed ? Relief::Sunken : Relief::Raised, a);
  }
  const int room = std::max(0, area.width - 2);
  const int len = std::min(text_width(b.caption), room);
  // Two columns go to the edges. A 12-letter caption in a button 29 wide has room 27 and starts 1
  // + 7 columns in.
  const int col = area.left + 1 + (room - len) / 2;
  draw_caption(screen, row, col, len, b.caption, a, key);
  if (b.focused) screen.set_cursor({row, col});
}

Rect Look::menu_rect(Point at, const std::vector<MenuItemLook>& items) {
  int width = 0;
  for (const auto& item : items) width = std::max(width, text_width(item.caption));
  return {at.row, at.col, static_cast<int>(items.size()) + 2, width + 4};
}

void Look::draw_menu(Screen& screen, Point at, const std::vector<MenuItemLook>& items,
                     std::optional<std::size_t> highlighted) const {
  const Rect box = menu_rect(at, items);
  const std::uint8_t back = settings_[Slot::MenuBack];
  const Attr normal = attr(back, settings_[Slot::MenuFore]);
  screen.fill(box, ' ', normal);
  screen.box(box, single_box, normal);
  for (std::size_t i = 0; i < items.size(); ++i) {
    const int row = box.top + 1 + static_cast<int>(i);
    const MenuItemLook& item = items[i];
    if (item.separator) {
      screen.hline(row, box.left + 1, box.width - 2, cp437::box_h, normal);
      screen.put(row, box.left, cp437::box_tee_left, normal);
      screen.put(row, box.right() - 1, cp437::box_tee_right, normal);
      continue;
    }
    const bool lit = highlighted == i;
    const std::uint8_t item_back = lit ? settings_[Slot::HighlightBack] : back;
    // A disabled item keeps the menu's back colour even when it is the highlighted one.
    const Attr a = !item.enabled ? attr(back, settings_[Slot::Disabled])
                   : lit         ? attr(item_back, settings_[Slot::HighlightFore])
                                 : normal;
    screen.hline(row, box.left + 1, box.width - 2, ' ', a);
    draw_caption(screen, row, box.left + 2, box.width - 4, item.caption, a,
                 item.enabled ? access_key_attr(item_back) : a);
  }
}

namespace {

// Arrows at both ends, a track between, the thumb at the value's place.
void draw_bar(Screen& screen, const ScrollBarLook& bar, Attr arrows, Attr track, Attr thumb,
              bool show_thumb) {
  const bool vertical = bar.orientation == Orientation::Vertical;
  const int length = vertical ? bar.area.height : bar.area.width;
  if (length <= 0) return;
  auto at = [&](int i, std::uint8_t ch, Attr a) {
    if (vertical)
      screen.put(bar.area.top + i, bar.area.left, ch, a);
    else
      screen.put(bar.area.top, bar.area.left + i, ch, a);
  };
  at(0, vertical ? cp437::arrow_up : cp437::arrow_left, arrows);
  if (length == 1) return;
  at(length - 1, vertical ? cp437::arrow_down : cp437::arrow_right, arrows);
  const int track_len = length - 2;
  for (int i = 1; i <= track_len; ++i) at(i, cp437::medium_shade, track);
  if (!show_thumb || track_len <= 0) return;
  // The inner max matters for a negative bar.max: std::clamp needs its bounds in order.
  const int value = std::clamp(bar.value, 0, std::max(0, bar.max));
  // A bar of length 10 has 8 places for the thumb. With max 100, value 50 gives 50 * 7 / 100 = 3
  // and value 100 gives 7. Rounding down keeps the last of several places for the maximum itself;
  // a max of 0 skips the division.
  const int place = bar.max > 0 ? value * (track_len - 1) / bar.max : 0;
  // A blank shows only its back colour, which is why the thumb is passed in reversed colours.
  at(1 + place, ' ', thumb);
}

}  // namespace

void Look::draw_scroll_bar(Screen& screen, const ScrollBarLook& bar) const {
  const std::uint8_t back = settings_[Slot::ScrollBarBack], fore = settings_[Slot::ScrollBarFore];
  if (!bar.enabled) {
    const Attr off = attr(back, settings_[Slot::Disabled]);
    draw_bar(screen, bar, off, off, off, false);
    return;
  }
  draw_bar(screen, bar, attr(back, fore), attr(back, fore), attr(fore, back), true);
}

void Look::draw_list_scroll_bar(Screen& screen, const ScrollBarLook& bar, std::uint8_t back,
                                std::uint8_t fore) const {
  const std::uint8_t variant = edge_colours(back).highlight;
  // A disabled list bar loses its thumb but keeps its colours, unlike draw_scroll_bar.
  draw_bar(screen, bar, attr(back, fore), attr(back, variant), attr(variant, back), bar.enabled);
}

}  // namespace forms
