// The main menu: the spine of the program that owns all state of a run, its load and
// drawing commands, the help pages and the timing report.
#pragma once

#include <cstdint>
#include <cstdio>

#include "geometry/geometrie.h"
#include "render/render.h"
#include "scene/scena.h"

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
};

// Shows the menu, reads one key at a time and runs its commands; never returns.
// The process ends through the quit key or the end of the input (code 0), or a
// fatal error (non-zero).
// Z and V draw (and C times) with the renderers of *kresli.
[[noreturn]] void menu(const renderery *kresli);

// One pass of the main loop: clears the screen, shows the menu, waits for one key and
// runs its command (S C Z V N K in either case; anything else only redraws).
void menuKrok(stav_menu *st);

// Key S: prompt, read into mn2 and, when at least one polygon came, take it over:
// the replaced scene's arrays are freed once each, the four readings cleared.
void nactiScenu(stav_menu *st);

// Keys Z (zbuffer 1) and V (zbuffer 0): the no-scene answer, or a timed drawing
// shown until a key is pressed.
void kresliScenu(stav_menu *st, int zbuffer);

// Every key wait of the menu and its commands: the first code of cekejNaStisk (0 for
// an extended key, whose second code is read too). When the input has ended no key
// will come, and the run ends here as on quit (code 0), the screen left as it is.
int cekejNaKlavesu();
// The same end after a command below the menu gave up its wait for a key because
// the input had ended (the prompt returned, the renderer failed): nothing when the
// input goes on.
void konecPriKonciVstupu();

// The help pages ("napoveda" = help): N, A, M move to pages 1, 2, 3; ENTER leaves.
void napoveda();

// The timing report ("casy" = times) of the last drawing of each kind, in seconds at
// the clock's own rate; a start reading of 0 means "not yet done". Waits for a key.
void casy(int64_t start1, int64_t end1, int64_t start2, int64_t end2);
