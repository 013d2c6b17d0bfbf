#pragma once
// What the directory and the file list do with the paths assigned to them.

#include <memory>
#include <string>
#include <string_view>

#include "platform/dos/find.h"

namespace forms {

// What the directory and the file list do with the paths assigned to them.

// The directory a path assignment names. A bare drive, as a drive list gives it ("D:",
// "d: [/home/ann]": the bracketed text and blanks ignored), names the directory current on
// that drive, or `current` when that is on the drive already; anything else is a DOS path
// ("C:\\MENU", "sub", "..").
std::string assigned_directory(std::string_view assigned, std::string_view current);

// A directory a list is to show, as DOS shows it ("C:\\MENU"). A drive that is not in the
// table or cannot be read is "Device unavailable", a directory that does not exist "Path
// not found" (RuntimeError).
std::string directory_to_show(std::string_view dos_path);

// A directory that a list shows still, as DOS shows it; "Path not found" when it is gone.
std::string directory_still_shown(std::string_view dos_path);

// The same, or where it is gone the nearest directory above it that is still there
// ("C:\\WORK\\A", then "C:\\WORK", then "C:\\"); "Path not found" when not even the
// drive's root is left.
std::string nearest_directory_still_there(std::string_view dos_path);

// The directory read for a list; "Path not found" when it is gone.
std::shared_ptr<const dos::Listing> read_directory(std::string_view dos_path,
                                                   const dos::Select& select);

}  // namespace forms
