// The engineered forms of the two renderers (rychle.cpp): the algorithms of
// render/render.h with the work laid out for the machine (whole rows cleared and
// written at once, the spans of eight rows walked side by side, eight pixels tested
// side by side). Same signatures as the lecture forms and the same pictures pixel for
// pixel; `kreslostroj --fast` draws with zbufRychle and vid2Rychle.
//
// They run on the widest vectors the processor has: one path per vector width
// (render/rychle_cesty.h), chosen once, and every path draws the same pictures.
#pragma once

#include <cstdint>

#include "geometry/geometrie.h"
#include "render/render.h"

// The row z-buffer, as zbuf.
int zbufRychle(const mnohouhelnik *mn, int pocetmnoh, int32_t maxx, int32_t maxy);

// zbufRychle's span fill run on the one row buffer[0..delka-1] (delka at most
// INT32_MAX - 4, as zbufRychle's rows): the cells are copied into a row of its layout
// (taken from the heap), walked as zbufRychle walks a row, and copied back. The
// program does not call it; it lets that walk be checked against vyplnBuffer alone.
int vyplnBufferRychle(pol_buf *buffer, int delka, const mnohouhelnik &mnoh, float y,
                      float Ox, float krok);

// The per-pixel test, as vid2.
void vid2Rychle(const mnohouhelnik *mn, int pocetmnoh, int32_t maxx, int32_t maxy);

// Their bands of rows od..po-1, as zbufRadky and vid2Radky (render/render.h): the
// same pixels as the whole drawing's rows; zbufRychleRadky returns 0 without its
// buffer, saying nothing.
int zbufRychleRadky(const mnohouhelnik *mn, int pocetmnoh, int32_t maxx, int32_t maxy, int32_t od, int32_t po);
void vid2RychleRadky(const mnohouhelnik *mn, int pocetmnoh, int32_t maxx, int32_t maxy, int32_t od, int32_t po);

// Chooses the vector path of the engineered forms: the one the environment variable
// KRESLOSTROJ_VECTORS names (base, 256 or 512), or the widest this processor runs
// when it is unset or empty. nullptr when chosen; else the message why the named
// path cannot run here (the widest is then in use). A program calls it at start-up;
// a drawing before any choice makes it.
const char *zvolVektory();
// The path in use: its name ("base", "256", "512") and the instructions it runs on.
const char *vektoryRychlych();
const char *popisVektoru();
