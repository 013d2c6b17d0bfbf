#pragma once
// Where the menu starts: the session's current directory, or the nearest one still there.

namespace menu {

// A current directory removed from outside (by a program the menu ran, at the prompt of
// another terminal, a drive unmounted) would end every start of the menu before its
// window is shown, and so the session: the session's current directory goes up to the
// nearest directory still there, and a current drive whose own directory is gone gives
// way to drive C:.
void move_to_a_directory_still_there();

}  // namespace menu
