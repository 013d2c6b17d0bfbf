/*
 * Opens the console at the first request and remembers a failed attempt too, so there is no second
 * try.
 */
#include "interpreter/console/console_on_demand.h"

namespace interpreter {

const Console* ConsoleOnDemand::get() const {
  if (!tried_) {
    tried_ = true;
    console_ = Console::open();
  }
  return console_ ? &*console_ : nullptr;
}

}  // namespace interpreter
