// A drawing shown as it happens ("animace" = animation; the option --animate): Z and
// V draw the picture again row by row, one row shown at a time, so that the order in
// which the algorithm puts the screen together can be watched.
#pragma once

#include "geometry/geometrie.h"
#include "ui/menu.h"

// The range --animate=MS takes.
constexpr int ANIMACE_MIN_MS = 1, ANIMACE_MAX_MS = 10000;

// The milliseconds between two rows for the setting (not ANIMACE_NE) on a screen of
// maxy rows drawn. The default makes one drawing last about 10 s: 10000 ms divided
// by the rows drawn, rounded, at least 1 (21 ms a row on the 640x480 screen).
int animaceKrokMs(int animace, int maxy);

// Shows again, as it happens, the drawing of kind k that is on the graphics screen
// now (the timed drawing, whatever forms drew it): the screen is cleared, and the
// lecture form of the same renderer draws it once more under an observer that shows
// each row when its last pixel is put, one row every krok_ms on the active clock. A
// key meanwhile (read as every key wait reads it, the second code of an extended key
// too) shows the finished picture at once and the rest is drawn unseen; the end of
// the input does the same and is left for the next key wait to find. On return the
// screen holds the finished picture, not yet shown whole. Returns 1 when what cut it
// short was the picture's window being closed: the picture waits for no more keys.
int animujKresbu(const mnohouhelnik *mn, int poc, int maxx, int maxy, kresba k, int krok_ms);
