/*
 * Checks the settings table against a hand-written list of slots, kinds and defaults. The list
 * drives both the defaults test and the range test, which picks its boundary values by kind.
 * Refusals are compared as message text through error_of, while the later tests keep a table of
 * their own to look at what is stored and at the outcome returned.
 */
#include "platform/forms/look/screen_settings.h"

#include <gtest/gtest.h>

#include "platform/forms/runtime_error.h"

namespace forms {
namespace {

struct SlotCase {
  int slot;
  SlotKind kind;
  int default_value;
};

// The expected values are literals, independent of Slot and defaults(), so a default that changes
// in the class fails here until its row is changed too.
const SlotCase slots[] = {
    {0, SlotKind::Colour, 15},   {1, SlotKind::Colour, 7},    {2, SlotKind::Colour, 0},
    {3, SlotKind::Switch, 255},  {4, SlotKind::Colour, 0},    {5, SlotKind::Colour, 0},
    {6, SlotKind::Colour, 7},    {7, SlotKind::Pattern, 176}, {8, SlotKind::Colour, 8},
    {9, SlotKind::Colour, 7},    {10, SlotKind::Colour, 0},   {11, SlotKind::Colour, 0},
    {12, SlotKind::Colour, 7},   {13, SlotKind::Colour, 7},   {14, SlotKind::Colour, 0},
    {15, SlotKind::Switch, 255}, {16, SlotKind::Colour, 0},   {17, SlotKind::Colour, 15},
};

TEST(ScreenSettings, EverySlotHasItsKindAndDefault) {
  ScreenSettings table;
  for (const auto& c : slots) {
    // Names the slot in a failure message, since all the rows share the same three checks.
    SCOPED_TRACE(c.slot);
    EXPECT_EQ(ScreenSettings::kind(c.slot), c.kind);
    EXPECT_EQ(table.value(c.slot), c.default_value);
    EXPECT_EQ(ScreenSettings::default_value(c.slot), c.default_value);
  }
}

// Gives the message of the RuntimeError that set() throws, or "" when it accepts the value. The
// table is new on each call, so one case cannot affect the next; an exception of another type
// passes through and fails the test.
std::string error_of(std::int16_t slot, std::int16_t value) {
  ScreenSettings table;
  try {
    table.set(slot, value);
  } catch (const RuntimeError& e) {
    return e.what();
  }
  return "";
}

TEST(ScreenSettings, RangeOfEveryKind) {
  for (const auto& c : slots) {
    SCOPED_TRACE(c.slot);
    const auto slot = static_cast<std::int16_t>(c.slot);
    switch (c.kind) {
      case SlotKind::Colour:
        EXPECT_EQ(error_of(slot, 0), "");
        EXPECT_EQ(error_of(slot, 15), "");
        EXPECT_EQ(error_of(slot, 16), "Invalid property value");
        EXPECT_EQ(error_of(slot, -1), "Invalid property value");
        break;
      case SlotKind::Pattern:
        EXPECT_EQ(error_of(slot, 0), "");
        EXPECT_EQ(error_of(slot, 255), "");
        EXPECT_EQ(error_of(slot, 256), "Invalid property value");
        EXPECT_EQ(error_of(slot, -1), "Invalid property value");
        break;
      case SlotKind::Switch:
        // A switch has no range: both ends of int16_t are accepted, as are the values around 0.
        for (std::int16_t v : {std::int16_t{-32768}, std::int16_t{-1}, std::int16_t{0},
                               std::int16_t{1}, std::int16_t{32767}})
          EXPECT_EQ(error_of(slot, v), "");
        break;
    }
  }
}

TEST(ScreenSettings, SlotOutsideTheTableIsPropertyNotFound) {
  // 18 is the first number past the last slot, and -1 the first below slot 0.
  for (std::int16_t slot :
       {std::int16_t{-1}, std::int16_t{18}, std::int16_t{32767}, std::int16_t{-32768}})
    EXPECT_EQ(error_of(slot, 0), "Property not found") << slot;
}

TEST(ScreenSettings, RefusedValueLeavesTheSlotAsItWas) {
  ScreenSettings table;
  // 16 is one past the highest colour. Slot 4 starts at 0, so a write made before the check would
  // show up as 16.
  EXPECT_THROW(table.set(4, 16), RuntimeError);
  EXPECT_EQ(table.value(4), 0);
}

TEST(ScreenSettings, SwitchStoresOffOrOn255) {
  // 300 tells normalising from truncation: cut to a byte it would be 44, but a switch stores 255.
  struct Case {
    std::int16_t value;
    int stored;
  } cases[] = {{1, 255}, {0, 0}, {-7, 255}, {255, 255}, {300, 255}};
  for (const auto& c : cases) {
    ScreenSettings table;
    table.set(3, c.value);
    EXPECT_EQ(table.value(3), c.stored) << c.value;
  }
}

TEST(ScreenSettings, OutcomeTellsWhetherAnythingChanged) {
  // One table serves the whole test, so the order matters: the second set(5, 4) is Unchanged only
  // because the first stored 4.
  ScreenSettings table;
  EXPECT_EQ(table.set(5, 0), ScreenSettings::Outcome::Unchanged);  // the default already
  EXPECT_EQ(table.set(5, 4), ScreenSettings::Outcome::Stored);
  EXPECT_EQ(table.set(5, 4), ScreenSettings::Outcome::Unchanged);
  EXPECT_EQ(table.set(3, 1), ScreenSettings::Outcome::Unchanged);  // on is 255 already
  EXPECT_EQ(table.set(3, 0), ScreenSettings::Outcome::Stored);
  // The pattern slot is stored every time.
  EXPECT_EQ(table.set(7, 176), ScreenSettings::Outcome::Stored);
  EXPECT_EQ(table.set(7, 178), ScreenSettings::Outcome::Stored);
  EXPECT_EQ(table.set(7, 178), ScreenSettings::Outcome::Stored);
  EXPECT_EQ(table.value(7), 178);
}

}  // namespace
}  // namespace forms
