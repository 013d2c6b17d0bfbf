#pragma once
// Whether a terminal type can show a forms screen, as the terminal database describes it.
// It reads the database itself, linking no library: the launcher asks before it starts
// anything, and stays a program of its own.

#include <optional>
#include <string>

namespace forms {

// Why a terminal of type `term` (TERM's value, null when it is not set) cannot show a
// forms screen, as a line: "cannot use the terminal of type dumb: it cannot place the
// cursor"; nothing when it can.
std::optional<std::string> terminal_type_problem(const char* term);

// Whether `term` can name a type at all: set, not empty, and no path into or out of a
// database. A name that cannot is judged by terminal_type_problem without a database.
bool is_terminal_type_name(const char* term);

// What the terminal library found when it set the type up.
enum class TypeFound { usable, no_database, not_found, hard_copy, cannot_place_the_cursor };

// The same judgement, in the same words, from what the terminal library found for the
// type `term` (a type name): so that a program that sets a type up reads its description
// once.
std::optional<std::string> terminal_type_problem(const char* term, TypeFound found);

}  // namespace forms
