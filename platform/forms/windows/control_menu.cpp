/*
 * Keeps a window's control menu while it is open: which item is lit, and what a key or mouse event
 * does to it. The table of rows drives the drawing, the stepping, the access keys and the mouse
 * hits, so its order is also the order on the screen. The event methods either move the highlight
 * and return an empty outcome, or return one that ends the menu, with a command or without;
 * carrying the command out is left to the caller.
 */
#include "platform/forms/windows/control_menu.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "platform/dos/ascii_case.h"
#include "platform/forms/look/look.h"

namespace forms {
namespace {

// The rows of the menu, top to bottom; a row without a command is the line before Close.
struct Row {
  std::string_view caption;
  std::optional<WindowCommand> command;
};
constexpr Row rows[] = {
    {"&Restore", WindowCommand::Restore},   {"&Move", WindowCommand::Move},
    {"&Size", WindowCommand::Size},         {"Mi&nimize", WindowCommand::Minimize},
    {"Ma&ximize", WindowCommand::Maximize}, {"", std::nullopt},
    {"&Close", WindowCommand::Close},
};

// Gives one item for each row, the line included, so an index into the rows is also an index into
// the items; draw relies on that.
std::vector<MenuItemLook> items(const ControlMenu::Enabled& enabled) {
  std::vector<MenuItemLook> out;
  for (const Row& row : rows) {
    if (!row.command) {
      out.push_back({"", true, true});
      continue;
    }
    // Looked up by the command's own number, not by the row's place in the table.
    out.push_back({row.caption, enabled[static_cast<std::size_t>(*row.command)]});
  }
  return out;
}

}  // namespace

bool is_control_menu_key(const KeyEvent& key) {
  return key.key == Key::Char && key.ch == '-' && key.alt && !key.ctrl;
}

bool is_left(const MouseEvent& mouse) {
  // A release may come without its button (older mouse protocols).
  return mouse.button == MouseButton::Left ||
         (mouse.action == MouseAction::Release && mouse.button == MouseButton::None);
}

ControlMenu::ControlMenu(const Enabled& enabled) : enabled_(enabled) {
  // Lights the first enabled row. The parameter hides the method of the same name, hence this->.
  for (const Row& row : rows)
    if (row.command && this->enabled(*row.command)) {
      highlighted_ = row.command;
      break;
    }
}

Rect ControlMenu::box(const Rect& window, Size screen) {
  const Rect size = Look::menu_rect({0, 0}, items({}));
  int top = window.top + 1;
  // Under the window's top row if it fits, else above the window, else against the bottom of the
  // screen. A menu 9 rows high on 24 rows, with the window at 15, would end at 25 and so goes to
  // 6.
  if (top + size.height > screen.rows)
    top = window.top - size.height >= 0 ? window.top - size.height : screen.rows - size.height;
  top = std::max(0, top);
  // The inner max keeps the bounds in order when the menu is wider than the screen; std::clamp
  // needs that.
  const int left = std::clamp(window.left, 0, std::max(0, screen.cols - size.width));
  return {top, left, size.height, size.width};
}

void ControlMenu::step(int direction) {
  // The enabled items in the order of the rows.
  std::vector<WindowCommand> order;
  for (const Row& row : rows)
    if (row.command && enabled(*row.command)) order.push_back(*row.command);
  if (order.empty()) return;
  const auto at = std::find(order.begin(), order.end(), highlighted_.value_or(order.front()));
  const auto n = static_cast<long>(order.size());
  // With nothing lit the start is just outside the list, so a step down lands on the first item
  // and a step up on the last.
  const long from = highlighted_ ? at - order.begin() : (direction > 0 ? -1 : n);
  // Adding n makes the remainder positive: with three items, going up from 0 gives -1, then 2.
  highlighted_ = order[static_cast<std::size_t>(((from + direction) % n + n) % n)];
}

ControlMenu::Outcome ControlMenu::on_key(const KeyEvent& key) {
  switch (key.key) {
    case Key::Up: step(-1); return {};
    case Key::Down: step(1); return {};
    case Key::Home:
      // Clearing the highlight first makes the step start from outside the list.
      highlighted_.reset();
      step(1);
      return {};
    case Key::End:
      highlighted_.reset();
      step(-1);
      return {};
    case Key::Enter: return {true, highlighted_};
    case Key::Escape: return {true, std::nullopt};
    case Key::Char: break;
    default: return {};
  }
  if (is_control_menu_key(key)) return {true, std::nullopt};
  // Ctrl with a letter is ignored, while Alt with a letter chooses just as the bare letter does.
  if (key.ctrl) return {};
  for (const Row& row : rows) {
    const auto letter = access_key(row.caption);
    if (row.command && letter && dos::upper(*letter) == dos::upper(static_cast<char>(key.ch)) &&
        enabled(*row.command))
      return {true, row.command};
  }
  return {};
}

std::optional<WindowCommand> ControlMenu::enabled_item_at(const MouseEvent& mouse,
                                                          const Rect& box) const {
  const Rect inner = box.inset(1);
  if (!inner.contains(mouse.row, mouse.col)) return std::nullopt;
  // The box must be the one the menu was drawn in, or the index may leave the table. With its top
  // at 4, row 5 is Restore and row 10 the line.
  const auto& row = rows[static_cast<std::size_t>(mouse.row - inner.top)];
  if (!row.command || !enabled(*row.command)) return std::nullopt;
  return row.command;
}

ControlMenu::Outcome ControlMenu::on_mouse(const MouseEvent& mouse, const Rect& box) {
  if (!is_left(mouse)) return {};
  const auto item = enabled_item_at(mouse, box);
  switch (mouse.action) {
    case MouseAction::Press:
    case MouseAction::DoubleClick:
      // A press outside ends the menu without a command; one on the frame or a disabled row
      // changes nothing.
      if (!box.contains(mouse.row, mouse.col)) return {true, std::nullopt};
      [[fallthrough]];
    case MouseAction::Drag:
      if (item) highlighted_ = item;
      return {};
    case MouseAction::Release:
      // The release chooses, so both a click and a drag to an item work; released elsewhere, the
      // menu stays open.
      if (item) return {true, item};
      return {};
    default: return {};
  }
}

void ControlMenu::draw(Screen& screen, const Look& look, const Rect& box) const {
  const auto all = items(enabled_);
  std::optional<std::size_t> lit;
  // A row must have a command to be lit: with nothing highlighted, the line's empty command would
  // otherwise compare equal.
  for (std::size_t i = 0; i < std::size(rows); ++i)
    if (rows[i].command && rows[i].command == highlighted_) lit = i;
  look.draw_menu(screen, {box.top, box.left}, all, lit);
}

}  // namespace forms
