#pragma once
// How windows and controls are drawn: every rule that reads the screen settings table.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/look/screen_settings.h"
#include "platform/forms/screen/screen.h"

namespace forms {

enum class WindowState : std::uint8_t { Normal, Minimized, Maximized };

// What a window's frame is drawn from.
struct WindowLook {
  Rect outer;             // the whole window on the screen
  bool border = true;     // false: the window draws neither border nor title bar
  bool title_bar = true;  // the top border row holds the caption (and the boxes)
  std::string_view caption;
  bool control_box = false;
  bool min_button = false;
  bool max_button = false;
  WindowState state = WindowState::Normal;
  bool active = false;
  std::uint8_t back = light_grey;
  std::uint8_t fore = black;
};

// Where the parts of a title bar lie, for drawing and for the mouse.
struct TitleBarLayout {
  std::optional<Rect> control_box;
  std::optional<Rect> min_button;
  std::optional<Rect> max_button;  // shows "restore" on a maximized window
  Rect caption;                    // the cells the caption is centred in
};

// A command button's state, as the look needs it.
struct ButtonLook {
  std::string_view caption;  // may hold an access key: "&Open" (&& for a literal &)
  std::uint8_t back = cyan;
  bool enabled = true;
  bool focused = false;        // the cursor goes onto the caption
  bool default_shown = false;  // the form's default button while no command button has focus
  bool pressed = false;        // held down: the shaded edges swap
};

// The two colours of shaded edges for a back colour.
struct EdgeColours {
  std::uint8_t
      highlight;        // the other-intensity variant of the back colour (light grey for 0 and 8)
  std::uint8_t shadow;  // black, or dark grey on a black back colour
  friend bool operator==(const EdgeColours&, const EdgeColours&) = default;
};

enum class Relief : std::uint8_t { Raised, Sunken };

struct MenuItemLook {
  std::string_view caption;  // may hold an access key
  bool enabled = true;
  bool separator = false;  // a line between groups of items (caption unused)
};

enum class Orientation : std::uint8_t { Vertical, Horizontal };

struct ScrollBarLook {
  Rect area;  // one column (vertical) or one row (horizontal)
  Orientation orientation = Orientation::Vertical;
  int value = 0;  // from 0 to max
  int max = 0;
  bool enabled = true;
};

// Every drawing rule that reads the screen settings table. Controls and windows ask it how
// to draw; none of them holds a colour rule of its own.
class Look {
 public:
  explicit Look(const ScreenSettings& settings) : settings_(settings) {}
  const ScreenSettings& settings() const { return settings_; }

  // The desktop: every cell the pattern in slot 6 on slot 5; with pattern 0, the cells of
  // `snapshot` (the screen as it was when the pattern was set) instead.
  void draw_desktop(Screen& screen, const Screen* snapshot) const;

  // A window's border and title bar (or neither), its inside filled with its back colour.
  void draw_window(Screen& screen, const WindowLook& window) const;
  // Where the boxes and the caption lie: also where the mouse finds them.
  static TitleBarLayout title_bar_layout(const WindowLook& window);
  // The shadow of the active window: with slot 3 on and the window at least 3 columns
  // wide and 2 rows high, the cells to its right and below it are darkened.
  bool casts_shadow(const Rect& outer) const;
  void draw_shadow(Screen& screen, const Rect& outer) const;

  // Text colours of a control: its own fore colour on its own back colour, slot 8 when it
  // is disabled; the access-key letter in slot 0 on the same back colour.
  Attr text_attr(std::uint8_t back, std::uint8_t fore, bool enabled) const;
  Attr access_key_attr(std::uint8_t back) const;
  // The highlighted entry of a list, selected text and a drop-down list's button: the
  // control's own colours reversed.
  Attr selected_attr(std::uint8_t back, std::uint8_t fore) const;
  // A caption at (row, col), at most `width` columns, its access key marked; returns the
  // column of the access-key letter, if there is one.
  std::optional<int> draw_caption(Screen& screen, int row, int col, int width,
                                  std::string_view caption, Attr attr, Attr access_attr) const;

  // Shaded edges: the highlight on the top and left, the shadow on the bottom and right
  // (Raised), or the other way round (Sunken), both on `back`; with slot 15 off, a flat
  // line in `flat`.
  EdgeColours edge_colours(std::uint8_t back) const;
  bool three_d() const { return settings_.is_on(Slot::ThreeD); }
  void draw_edges(Screen& screen, const Rect& box, std::uint8_t back, Relief relief,
                  Attr flat) const;

  // A command button in `area`: one row "<caption>", else a box with the caption on its
  // middle row.
  void draw_command_button(Screen& screen, const Rect& area, const ButtonLook& button) const;

  // A menu box at (row, col) with its items; `highlighted` is the index of the
  // highlighted item, if any. menu_rect tells where the box goes.
  static Rect menu_rect(Point at, const std::vector<MenuItemLook>& items);
  void draw_menu(Screen& screen, Point at, const std::vector<MenuItemLook>& items,
                 std::optional<std::size_t> highlighted) const;

  // A scroll-bar control: arrows and track in slot 14 on slot 13, the thumb the reverse;
  // disabled, slot 8 on slot 13.
  void draw_scroll_bar(Screen& screen, const ScrollBarLook& bar) const;
  // The scroll bar inside a list, in colours derived from the list's own back colour.
  void draw_list_scroll_bar(Screen& screen, const ScrollBarLook& bar, std::uint8_t back,
                            std::uint8_t fore) const;

 private:
  const ScreenSettings& settings_;
};

// Captions: '&' marks the next character as the access key, "&&" is a literal '&'.
std::string caption_text(std::string_view caption);
std::optional<char> access_key(std::string_view caption);

}  // namespace forms
