// The vector paths of the engineered forms (rychle.cpp chooses one at start-up): the
// same kernels (rychle_jadro.h) compiled once per vector width, rychle_zaklad.cpp for
// the baseline every processor of the target has, rychle_256.cpp and rychle_512.cpp
// with the instructions of the wider units on x86-64.
//
// A kernel file compiled for a wider unit must hold no function that another file may
// also hold: the linker keeps one copy of an inline function or template, and the
// copy built for AVX-512 would then run on every path. So the kernels keep all their
// helpers file-local and take what the other files share (the span's entry into the
// buffer, the single-point fill, putpixel) as the plain functions
// below, compiled once for the baseline in rychle.cpp.
#pragma once

#include <cstdint>

#include "geometry/geometrie.h"
#include "render/render.h"

// One vector path: its kernels behind the signatures of the engineered forms' bands
// of rows (render/rychle.h; the whole drawing is the band 0..maxy).
struct cesta_rychlych {
    const char *jmeno;   // "base", "256", "512": the values of KRESLOSTROJ_VECTORS
    const char *popis;   // the instructions it runs on, for --version
    int (*zbufRadky)(const mnohouhelnik *mn, int pocetmnoh, int32_t maxx, int32_t maxy, int32_t od,
                     int32_t po);
    int (*vyplnBuffer)(pol_buf *buffer, int delka, const mnohouhelnik &mnoh, float y, float Ox,
                       float krok);
    void (*vid2Radky)(const mnohouhelnik *mn, int pocetmnoh, int32_t maxx, int32_t maxy, int32_t od,
                      int32_t po);
};

// The paths this build holds; the wider ones are null where the build has no such
// unit (other processors, the WebAssembly page).
extern const cesta_rychlych *const cesta_zakladni;
extern const cesta_rychlych *const cesta_256;
extern const cesta_rychlych *const cesta_512;

// Where the walk of a span from x1 to x2 enters a buffer of delka cells (krok > 0):
// the first cell it writes, *bunka (0 <= *bunka < delka), and the running sum there,
// *x3. False when the walk writes no cell.
bool vstupDoBufferu(float x1, float x2, float Ox, float krok, int delka, float *x3, int *bunka);

// The single-point fill of render/pravidla.h (krok 0) on buffer[0..delka-1].
int vyplnJedinymBodemRychle(pol_buf *buffer, int delka, const mnohouhelnik &m, float y, float Ox);

// Puts columns od..od+n-1 of row i on the screen, in the colours barvy[0..n-1], pixel
// by pixel with putpixel (which clips them to the viewport).
void zapisPoPixelech(int32_t i, const int32_t *barvy, int32_t od, int32_t n);
void zapisPoPixelech(int32_t i, const uint8_t *barvy, int32_t od, int32_t n);
