// The lecture forms' bands of rows (render/render.h: zbufRadky, vid2Radky) reporting
// every step to an observer P, as zbuf and vid2 do over the whole picture
// (render/pozorovani.h): the steps of rows od..po-1, exactly those the whole drawing
// reports for them, rows numbered as in the whole picture. A watcher that keeps its
// own state for each band may so watch the bands of one picture on several threads.
#pragma once

#include <cstdint>

#include "geometry/geometrie.h"
#include "render/pozorovani.h"

template <typename P>
int zbufRadky(const mnohouhelnik *mn, int pocetmnoh, int32_t maxx, int32_t maxy, int32_t od,
              int32_t po, P &pozor);
template <typename P>
void vid2Radky(const mnohouhelnik *mn, int pocetmnoh, int32_t maxx, int32_t maxy, int32_t od,
               int32_t po, P &pozor);

extern template int zbufRadky<pozorovatel>(const mnohouhelnik *, int, int32_t, int32_t, int32_t, int32_t,
                                           pozorovatel &);
extern template void vid2Radky<pozorovatel>(const mnohouhelnik *, int, int32_t, int32_t, int32_t, int32_t,
                                            pozorovatel &);
