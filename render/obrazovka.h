// The screen the renderers draw on: graphics started over the whole screen.
#pragma once

// Switches to graphics over the whole screen and returns 1. When graphics cannot
// start, writes the library's message to the error stream and ends the process with
// a non-zero code.
int inicGraf();
