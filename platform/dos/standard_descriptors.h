#pragma once
// Descriptors 0, 1 and 2 made open before a program opens anything else.

namespace dos {

// Opens /dev/null, for reading, on whichever of descriptors 0, 1 and 2 is closed: reading
// gives the end at once, and writing fails as on a closed descriptor. A program calls it before
// it opens anything else: a file opened later would otherwise take a free one of those
// numbers, and what the program reads or writes as its standard streams would go to it.
// Throws std::system_error when /dev/null cannot be opened.
void open_closed_standard_descriptors();

}  // namespace dos
