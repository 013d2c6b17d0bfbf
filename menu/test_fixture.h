#pragma once
// The menu on the memory terminal, on a temporary drive C: with the real interpreter as
// C:\COMMAND.COM and a small tree to browse, and a drive D:.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "platform/dos/test_support.h"
#include "platform/forms/screen/memory_terminal.h"
#include "platform/forms/windows/app.h"
#include "platform/forms/windows/form.h"

namespace menu::testing {

inline const std::string exit_line(255, '\0');

// Where the controls lie on the screen: Form1's inside starts at row 3, column 9; Frame1's
// at row 5, column 10.
inline constexpr forms::Point command1_at{17, 20};
inline constexpr forms::Point command3_at{12, 20};
inline constexpr forms::Point text1_at{21, 20};
inline forms::Point option1_at(int member) { return {15, member == 0 ? 42 : 58}; }
inline forms::Point option2_at(int member) { return {5 + 2 * member, 20}; }

class MenuTest : public dos::test::DosTest {
 protected:
  MenuTest() = default;
  // On a screen of another size than 25 rows of 80 columns.
  explicit MenuTest(forms::Size screen) : terminal(screen) {}

  void SetUp() override;

  // Runs the menu until the script runs out or the menu ends; gives its exit status.
  int run();

  forms::Form& form() const { return *form_; }
  template <class T>
  T& control(std::string_view name, int member = -1) const {
    return form_->get<T>(name, member);
  }
  // Looks at the menu when the script gets there.
  void then(std::function<void()> action) { terminal.push_action(std::move(action)); }
  void click(forms::Point at) { terminal.click(at.row, at.col); }
  void double_click(forms::Point at);
  // Keys: Tab n times from the focus.
  void tab(int times = 1);

  // The host file of C:\MENU\COMMAND.DAT, whatever case its name has; none when missing.
  std::optional<std::filesystem::path> command_file() const;
  std::string command_file_bytes() const;
  void put_command_file(std::string_view bytes) const;

  std::filesystem::path menu_dir() const { return c() / "MENU"; }

  forms::MemoryTerminal terminal;
  std::ostringstream errors;
  forms::App app{terminal, errors};

 private:
  std::unique_ptr<forms::Form> owned_;
  forms::Form* form_ = nullptr;
  std::optional<dos::test::ScopedEnv> comspec_;
};

}  // namespace menu::testing
