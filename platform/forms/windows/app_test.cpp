/*
 * Runs whole program lives of App on a scripted terminal in memory. A test hangs handlers on a
 * form, queues any input beforehand, and hands the form to run, which returns once no form is
 * left, the script runs out, the program is ended or an error escapes. What the handlers recorded
 * is then compared with the exit status, the error text and the terminal's counts of set-ups,
 * take-downs and frames.
 */
#include "platform/forms/windows/app.h"

#include <gtest/gtest.h>

#include "platform/dos/error.h"
#include "platform/forms/runtime_error.h"
#include "platform/forms/windows/test_control.h"
#include "platform/forms/windows/test_fixture.h"

namespace forms {
namespace {

using testing::TestControl;

class AppLife : public testing::AppTest {
 protected:
  // A form whose control `Text1` has the focus and hands its key presses to `on_key`.
  std::unique_ptr<Form> form_with_keys(const std::function<void(int)>& on_key) {
    auto form = titled_form();
    auto& text = form->add<TestControl>("Text1");
    text.set_bounds(0, 0, 1, 20);
    // The handler keeps its own copy, because the function passed in may be a temporary that is
    // gone before run delivers a key. Whatever that function captures by reference must still
    // outlive the run.
    text.on_key_press = [on_key](int& code) { on_key(code); };
    return form;
  }
};

TEST_F(AppLife, LoadEventRunsBeforeTheFormIsShown) {
  auto form = titled_form();
  std::vector<std::string> seen;
  // run takes over ownership, but the form object itself stays where it is, so this pointer
  // remains good inside the handler.
  Form* raw = form.get();
  form->on_load = [&] {
    seen.push_back(std::string("load up=") + (terminal.is_up() ? "1" : "0") +
                   " visible=" + (raw->visible() ? "1" : "0"));
  };
  // The action is the first thing in the script, so it runs at the first wait for an event. One
  // frame has been presented by then: the form is drawn before any input is taken.
  terminal.push_action(
      [&] { seen.push_back("first event: presents=" + std::to_string(terminal.presents())); });
  EXPECT_EQ(app.run(std::move(form)), 0);  // the script runs out: a normal end
  EXPECT_EQ(seen, (std::vector<std::string>{"load up=0 visible=0", "first event: presents=1"}));
  EXPECT_FALSE(terminal.is_up());
}

TEST_F(AppLife, EndsWhenNoFormIsLeft) {
  // Captured by reference and filled in below, since the handler has to be made before the form
  // exists.
  Form* raw = nullptr;
  auto form = form_with_keys([&](int code) {
    if (code == 'u') raw->unload();
  });
  raw = form.get();
  terminal.type("au");
  terminal.type("zzz");  // never read
  EXPECT_EQ(app.run(std::move(form)), 0);
  // The loop looks for remaining forms before it waits again, so the input after 'u' stays in the
  // script.
  EXPECT_FALSE(terminal.script_done());
  EXPECT_FALSE(app.desktop().has_forms());
  EXPECT_FALSE(terminal.is_up());
}

// run finds the form no longer loaded and skips showing it, and the event loop has nothing to wait
// for, so the terminal is never set up.
TEST_F(AppLife, LoadHandlerMayUnloadTheForm) {
  auto form = titled_form();
  Form* raw = form.get();
  form->on_load = [&] { raw->unload(); };
  EXPECT_EQ(app.run(std::move(form)), 0);
  EXPECT_EQ(terminal.set_ups(), 0);
}

// end_program throws through the handler, so the local file object is destroyed on the way out.
// The 'x' queued behind would be counted in `later` if another event were still handed out.
TEST_F(AppLife, EndProgramEndsAtOnceAndUnwindsTheHandler) {
  struct OpenFile {
    bool& closed;
    ~OpenFile() { closed = true; }
  };
  bool closed = false;
  int later = 0;
  auto form = form_with_keys([&](int code) {
    if (code != 'e') {
      ++later;
      return;
    }
    OpenFile file{closed};
    app.end_program();
  });
  terminal.type("ex");
  EXPECT_EQ(app.run(std::move(form)), 0);
  EXPECT_TRUE(closed);
  EXPECT_EQ(later, 0);
  EXPECT_FALSE(terminal.is_up());
  EXPECT_TRUE(errors.str().empty());
}

TEST_F(AppLife, RunTimeErrorsEndThroughTheStandardErrorReport) {
  struct Case {
    const char* name;
    std::function<void()> fail;
    const char* text;
  } cases[] = {
      {"forms", [] { throw RuntimeError(Code::illegal_function_call); }, "Illegal function call\n"},
      {"dos", [] { throw dos::Error(Code::file_not_found); }, "File not found\n"},
      {"memory", [] { throw std::bad_alloc(); }, "Out of memory\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The terminal and the stream are declared before the App because it keeps references to both,
    // and its destructor still asks the terminal whether it is up.
    MemoryTerminal t;
    std::ostringstream report;
    App a(t, report);
    auto form = titled_form();
    auto& text = form->add<TestControl>("Text1");
    text.on_key_press = [&](int&) { c.fail(); };
    t.type("k");
    EXPECT_EQ(a.run(std::move(form)), 1);
    EXPECT_EQ(report.str(), c.text);
    EXPECT_FALSE(t.is_up());
    EXPECT_EQ(t.take_downs(), 1);
  }
}

// The load event comes before show, so the error is reported with the terminal still down and
// there is nothing to take down.
TEST_F(AppLife, ErrorInTheLoadHandlerNeverPutsTheScreenUp) {
  auto form = titled_form();
  form->on_load = [] { throw RuntimeError(Code::invalid_property_value); };
  EXPECT_EQ(app.run(std::move(form)), 1);
  EXPECT_EQ(errors.str(), "Invalid property value\n");
  EXPECT_EQ(terminal.set_ups(), 0);
}

// Both calls take effect before they return: the screen is down after hide and up again after
// show. The two set-ups are the one by run and the one inside the handler.
TEST_F(AppLife, HideAndShowInsideAHandler) {
  Form* raw = nullptr;
  std::vector<int> up;
  auto form = form_with_keys([&](int) {
    raw->hide();
    up.push_back(terminal.is_up());
    raw->show();
    up.push_back(terminal.is_up());
  });
  raw = form.get();
  terminal.type("h");
  app.run(std::move(form));
  EXPECT_EQ(up, (std::vector<int>{0, 1}));
  EXPECT_EQ(terminal.set_ups(), 2);
}

// An assignment's events run inside it: a change handler that assigns to another control
// sees that control's events before its own assignment returns.
TEST_F(AppLife, EventsOfAnAssignmentRunInsideIt) {
  auto form = titled_form();
  auto& dir = form->add<TestControl>("Dir1");
  auto& file = form->add<TestControl>("File1");
  std::vector<std::string> order;
  dir.on_change = [&] {
    order.push_back("Dir1 change begins");
    file.set_value(dir.value());
    order.push_back("Dir1 change ends");
  };
  file.on_change = [&] {
    order.push_back("File1 change");
    // Stops the recursion. The first pass has value 1 and sets Dir1 to 2; that sets File1 to 2, so
    // the second pass assigns nothing and the calls return in reverse order.
    if (file.value() == 1) {
      order.push_back("nested assignment");
      dir.set_value(2);
      order.push_back("nested assignment returned");
    }
  };
  dir.on_key_press = [&](int&) {
    order.push_back("key press");
    dir.set_value(1);
    order.push_back("assignment returned");
  };
  terminal.type("k");
  app.run(std::move(form));
  EXPECT_EQ(order, (std::vector<std::string>{
                       "key press",
                       "Dir1 change begins",
                       "File1 change",
                       "nested assignment",
                       "Dir1 change begins",
                       "File1 change",
                       "Dir1 change ends",
                       "nested assignment returned",
                       "Dir1 change ends",
                       "assignment returned",
                   }));
}

// The 5 assigned before the run raises nothing, then or later, and the 6 assigned in the load
// handler raises one change. A change held back and delivered at load time would make the count 2.
TEST_F(AppLife, NoEventIsRaisedBeforeTheLoadEvent) {
  auto form = titled_form();
  auto& c = form->add<TestControl>("Drive1");
  int changes = 0;
  c.on_change = [&] { ++changes; };
  c.set_value(5);  // setting up the form's controls
  EXPECT_EQ(changes, 0);
  form->on_load = [&] { c.set_value(6); };
  app.run(std::move(form));
  EXPECT_EQ(changes, 1);
}

// The toggle starts on, and Insert has flipped it by the time 'b' arrives. The Insert key adds no
// entry of its own, as it does not reach on_key_press.
TEST_F(AppLife, InsertKeyFlipsTheToggleTheControlsSee) {
  auto form = titled_form();
  auto& c = form->add<TestControl>("Text1");
  std::vector<bool> seen;
  c.on_key_press = [&](int&) { seen.push_back(c.host()->insert_toggle()); };
  terminal.type("a");
  terminal.push(key(Key::Insert));
  terminal.type("b");
  app.run(std::move(form));
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace forms
