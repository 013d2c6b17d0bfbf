/*
 * Checks the table of texts and the way an Error carries its code. One test goes through the codes
 * listed here, and the others build single errors and read back their text, code and name
 * concerned.
 */
#include "platform/error/error.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace platform {
namespace {

// Kept by hand: a code added to the enum is tested only once it is listed here too. The order does
// not matter, but an entry listed twice would fail as a shared text.
constexpr Code every_code[] = {
    Code::file_not_found,
    Code::path_not_found,
    Code::access_denied,
    Code::invalid_drive,
    Code::invalid_directory,
    Code::too_many_open_files,
    Code::disk_full,
    Code::file_exists,
    Code::attributes_denied,
    Code::write_fault,
    Code::read_fault,
    Code::syntax_error,
    Code::invalid_switch,
    Code::invalid_parameter,
    Code::too_many_parameters,
    Code::host_failure,
    Code::property_not_found,
    Code::invalid_property_value,
    Code::invalid_screen_mode,
    Code::illegal_function_call,
    Code::out_of_memory,
    Code::device_unavailable,
    Code::no_user_screen,
    Code::bad_command,
    Code::required_parameter_missing,
    Code::insufficient_disk_space,
    Code::copied_onto_itself,
    Code::duplicate_file_name,
    Code::multiple_files_to_one,
    Code::unable_to_create_directory,
    Code::unable_to_remove_directory,
    Code::invalid_code_page,
    Code::on_or_off,
    Code::date_not_set,
    Code::time_not_set,
    Code::label_not_set,
    Code::label_not_found,
    Code::for_cannot_be_nested,
    Code::insufficient_memory,
};

// What is shown tells the failures apart: no two codes share a text, none is empty.
TEST(ErrorTest, EveryCodeHasATextOfItsOwn) {
  std::set<std::string> texts;
  for (const Code code : every_code) {
    const std::string text(text_of(code));
    EXPECT_FALSE(text.empty());
    // insert() gives false for a text already in the set. A code without a case in text_of() would
    // fail here, as it falls back to "System error", the text of host_failure.
    EXPECT_TRUE(texts.insert(text).second) << text;
    EXPECT_EQ(Error(code).what(), text);
  }
}

TEST(ErrorTest, AnOwnTextKeepsTheCode) {
  const Error error("Write fault error writing device PRN", Code::write_fault, "PRN");
  // what() is a char pointer, so EXPECT_STREQ is used to compare the characters and not the
  // addresses.
  EXPECT_STREQ(error.what(), "Write fault error writing device PRN");
  EXPECT_EQ(error.code(), Code::write_fault);
  EXPECT_EQ(error.concerns(), "PRN");
}

TEST(ErrorTest, CodeOfAnExceptionThatIsNoErrorIsNone) {
  EXPECT_EQ(code_of(Error(Code::disk_full, "C:\\X")), Code::disk_full);
  // The same text as a real disk_full error, yet no code: only the type counts.
  EXPECT_EQ(code_of(std::runtime_error(message::disk_full)), std::nullopt);
}

}  // namespace
}  // namespace platform
