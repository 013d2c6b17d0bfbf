#pragma once
// The handler a program binds to one event of a control.

#include <functional>
#include <utility>

namespace forms {

// The handler a program binds to one event of a control, e.g.
//   form.get<CommandButton>("Command1").on_click = [&] { ... };
// A control raises it through Control::raise, synchronously: a handler an assignment
// causes runs inside that assignment, before it returns. Parameters passed by reference
// let a handler change them (the key-press code).
template <class... Params>
class EventHandler {
 public:
  EventHandler() = default;
  template <class F>
  requires std::is_invocable_v<F&, Params...> EventHandler(F f) : fn_(std::move(f)) {}

  explicit operator bool() const { return static_cast<bool>(fn_); }
  template <class... Args>
  void operator()(Args&&... args) const {
    if (fn_) fn_(std::forward<Args>(args)...);
  }

 private:
  std::function<void(Params...)> fn_;
};

}  // namespace forms
