// The main menu: the spine of the program that owns all state of a run, and its load
// and drawing commands. The help pages and the timing report are in
// ui/napoveda_casy.h, the key wait of every screen in ui/cekani.h.
#pragma once

#include <cstdint>
#include <cstdio>

#include "geometry/geometrie.h"
#include "render/render.h"
#include "scene/scena.h"

// What --animate sets in stav_menu::animace: no animation, the default (about 10 s a
// drawing), or else the milliseconds between two rows (ui/animace.h).
constexpr int ANIMACE_NE = 0;
constexpr int ANIMACE_10S = -1;

// All state of a run ("stav" = state). Value-initialised (stav_menu{}) is the state
// at start: every member zero but kresli, which draws with the lecture forms.
struct stav_menu {
    mnohouhelnik mn[MAX_MNOHOUHELNIKU];   // active scene: first poc records, owns their body/pol
    mnohouhelnik mn2[MAX_MNOHOUHELNIKU];  // load buffer; nothing is ever freed through it
    int16_t poc;           // polygons in the active scene, 0..15
    int16_t poc2;          // poc just before the last read
    int16_t nacteny_data;  // 1 once a load put a polygon into mn; never back to 0
    FILE *s;               // the scene stream the prompt opened last, nullptr before
    int16_t novy_soub;     // the prompt's last result
    int64_t start1, end1;  // clock readings around the last z-buffer drawing; start1 0: none
    int64_t start2, end2;  // the same for the last per-pixel drawing
    int16_t maxx, maxy;    // largest column and row of the graphics screen, set per drawing
    const renderery *kresli = &renderery_vyklad;  // the forms Z and V draw with
    // Z and V shown again as they happen after the timed drawing: ANIMACE_NE,
    // ANIMACE_10S or the milliseconds between two rows.
    int animace;
};

// Shows the menu, reads one key at a time and runs its commands; never returns.
// The process ends through the quit key or the end of the input (code 0), or a
// fatal error (non-zero).
// Z and V draw (and C times) with the renderers of *kresli; animace as in stav_menu.
[[noreturn]] void menu(const renderery *kresli, int animace = ANIMACE_NE);

// One pass of the main loop: clears the screen, shows the menu, waits for one key and
// runs its command (S C Z V N K in either case; anything else only redraws).
void menuKrok(stav_menu *st);

// Key S: prompt, read into mn2 and, when at least one polygon came, take it over:
// the replaced scene's arrays are freed once each, the four readings cleared.
void nactiScenu(stav_menu *st);

// The two drawings of the menu: Z, the row z-buffer, and V, the per-pixel test.
enum class kresba { zbuf, vid2 };

// Keys Z and V: the no-scene answer, or a timed drawing with that renderer of
// *kresli, shown until a key is pressed (with animace, shown again as it happens
// first: the readings are the timed drawing's alone).
void kresliScenu(stav_menu *st, kresba k);
