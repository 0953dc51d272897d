// The two screens of the menu that only show texts until a key: the help pages and
// the timing report.
#pragma once

#include <cstdint>

// The help pages ("napoveda" = help): N, A, M move to pages 1, 2, 3; ENTER leaves.
void napoveda();

// The timing report ("casy" = times) of the last drawing of each kind, in seconds at
// the clock's own rate; a start reading of 0 means "not yet done". Waits for a key.
void casy(int64_t start1, int64_t end1, int64_t start2, int64_t end2);
