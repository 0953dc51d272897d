// The rules both forms of the renderers share, to the bit: which cells a row
// z-buffer's span walk goes through, a scene that collapses to one point (krok 0),
// and what a row z-buffer does without memory. zbuf.cpp and rychle.cpp follow them.
#pragma once

#include <cstdint>

#include "geometry/geometrie.h"
#include "render/render.h"

// The cells a row z-buffer's span walk (krok > 0) goes through. Both rules matter
// only near the coordinate bounds: far from the origin the quotient of prvniBunka
// can leave the integer range, and a step of krok can vanish in the running sum of
// dalsiBunka; anywhere else the first is plain truncation and the second plain +1.
//
// The first cell ("prvni bunka"): the span's left end x1, as a distance from column 0
// (scene x Ox) in steps of krok, truncated toward zero. Clamped to +-1e9 before the
// conversion, so that no float beyond the integer range is converted; such a span
// lies wholly outside the buffer anyway. The result may lie outside the buffer.
inline int64_t prvniBunka(float x1, float Ox, float krok) {
    float f = (x1 - Ox) / krok;
    if (!(f > -1.0e9f)) f = -1.0e9f;
    if (f > 1.0e9f) f = 1.0e9f;
    return static_cast<int64_t>(f);
}
// The cell after cell index ("dalsi bunka"), when the step moves the running sum from
// x to dalsi: the next one, except when the step vanished in the sum. Then it stands
// still, and every later cell takes this same sample until the walk leaves the
// buffer; the cells left of the buffer would keep none, so the walk goes to cell 0.
inline int64_t dalsiBunka(int64_t index, float x, float dalsi) {
    index++;
    if (dalsi == x && index < 0) index = 0;
    return index;
}

// A scene that collapses to one point (krok 0): every cell of every row stands for
// the point (Ox, y). true with the polygon's depth there in *z when it covers the
// point, by the per-pixel test's rule, so that both renderers, in both forms, agree.
inline bool pokrytiJedinehoBodu(const mnohouhelnik &m, float y, float Ox, float *z) {
    // Our choice: whether the polygon covers the point, and its depth there, are the
    // per-pixel test's answer for that point (patriPlose, and the depth at the point
    // itself, grouped as vid2 groups it), so the two renderers draw such a scene
    // alike: the span's ends would say otherwise for a point on the outline, where
    // rounding decides, and the row through the point may meet none of the edges
    // of a polygon whose half-planes hold it.
    if (patriPlose(m, bod3d{Ox, y, 0}) != 1) return false;
    *z = (-m.plocha.n.x * Ox - m.plocha.n.y * y - m.plocha.d) / m.plocha.n.z;
    return true;
}

// The single-point fill ("vypln jedinym bodem"): polygon m offered to the row at
// scene y, buffer[0..delka-1], when the scene collapses to one point (krok 0). The
// point alone decides, before any span is looked for (the row through a point that
// the per-pixel test finds covered may meet none of the polygon's edges): when m
// covers it (pokrytiJedinehoBodu), its depth there is offered to every cell, a cell
// taking a strictly larger depth. No division by krok, no walk that cannot advance.
// Returns 1 when m covers the point, reported as the span Ox..Ox from cell 0; else 0,
// reported as no span (render/pozorovani.h).
template <typename P>
int vyplnJedinymBodem(pol_buf *buffer, int delka, const mnohouhelnik &m, float y, float Ox,
                      P &pozor) {
    float z;
    if (!pokrytiJedinehoBodu(m, y, Ox, &z)) {
        pozor.bezRozpeti(m);
        return 0;
    }
    pozor.rozpeti(m, Ox, Ox, 0);
    for (int j = 0; j < delka; j++) {
        const bool blizsi = buffer[j].sour_z < z;
        pozor.bunka(m, j, Ox, z, blizsi);
        if (blizsi) {
            buffer[j].sour_z = z;
            buffer[j].barva = m.barva;
        }
    }
    return 1;
}

// What a row z-buffer does when no row buffer can be had, in either form: the
// out-of-memory text on the error stream, the request for a key, the key wait.
void nedostatekPametiProRadek();
