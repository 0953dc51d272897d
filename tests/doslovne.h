// The two renderers written out literally ("doslovne" = word for word): every step in
// the order the lecture gives it, a putpixel call for every pixel, patriPlose called
// for every pixel and polygon. The fast renderers of render/ must draw exactly the
// same pictures; the benchmark times them against these.
#pragma once

#include <cstdint>

#include "geometry/geometrie.h"
#include "render/render.h"

// zbuf step by step: clear the row cell by cell, offer every polygon whose y bounds
// hold the row to vyplnBufferDoslovne, put the row out pixel by pixel.
int zbufDoslovne(const mnohouhelnik *mn, int pocetmnoh, int32_t maxx, int32_t maxy);

// The span of one polygon on one row, walked cell by cell from the first crossing.
int vyplnBufferDoslovne(pol_buf *buffer, int delka, const mnohouhelnik &mnoh, float y,
                        float Ox, float krok);

// vid2 step by step: every pixel, every polygon, the y test, patriPlose, the depth.
void vid2Doslovne(const mnohouhelnik *mn, int pocetmnoh, int32_t maxx, int32_t maxy);
