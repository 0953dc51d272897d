// Painting: vid2's sample points, pieces of polygons split by planes, and the
// painting of one piece (render/malovani.h).
#include "render/malovani.h"

#include <cmath>
#include <cstddef>

#include "platform/grafika.h"
#include "platform/sluzby.h"

bool pripravVzorky(const mnohouhelnik *mn, int pocetmnoh, int32_t maxx, int32_t maxy, vzorky *v) {
    vzorky w;
    urciKoef(mn, pocetmnoh, static_cast<float>(maxx), static_cast<float>(maxy), &w.krok, &w.Ox,
             &w.Oy, &w.minz);
    w.sirka = maxx > 0 ? maxx : 0;
    w.vyska = maxy > 0 ? maxy : 0;
    w.x = static_cast<float *>(pridel(static_cast<size_t>(w.sirka) + 1, sizeof(float)));
    w.y = static_cast<float *>(pridel(static_cast<size_t>(w.vyska) + 1, sizeof(float)));
    if (w.x == nullptr || w.y == nullptr) {
        uvolni(w.x);
        uvolni(w.y);
        return false;
    }
    // The running sums of vid2: one step right per column from Ox, one step down per
    // row from Oy.
    float x = w.Ox;
    for (int32_t j = 0; j < w.sirka; j++) {
        w.x[j] = x;
        x = x + w.krok;
    }
    float y = w.Oy;
    for (int32_t i = 0; i < w.vyska; i++) {
        w.y[i] = y;
        y = y - w.krok;
    }
    *v = w;
    return true;
}

void uvolniVzorky(vzorky *v) {
    uvolni(v->x);
    uvolni(v->y);
    v->x = v->y = nullptr;
}

namespace {

void mezeDilu(dil *d) {
    d->minx = d->maxx = d->body[0].x;
    d->miny = d->maxy = d->body[0].y;
    d->minz = d->maxz = d->body[0].z;
    for (int i = 1; i < d->pocet_bodu; i++) {
        const bod3d &b = d->body[i];
        d->minx = std::fmin(d->minx, b.x);
        d->maxx = std::fmax(d->maxx, b.x);
        d->miny = std::fmin(d->miny, b.y);
        d->maxy = std::fmax(d->maxy, b.y);
        d->minz = std::fmin(d->minz, b.z);
        d->maxz = std::fmax(d->maxz, b.z);
    }
}

float absMax(bod3d b) { return std::fmax(std::fabs(b.x), std::fmax(std::fabs(b.y), std::fabs(b.z))); }

} // namespace

dil celyDil(const mnohouhelnik &m) {
    dil d;
    d.zdroj = &m;
    d.barva = m.barva;
    d.pocet_bodu = m.pocet_bodu;
    d.body = m.body;
    mezeDilu(&d);
    return d;
}

void uvolniDil(dil *d) {
    if (d->vlastni) {
        uvolni(d->body);
        uvolni(d->rezy);
    }
    d->body = nullptr;
    d->rezy = nullptr;
    d->pocet_bodu = d->pocet_rezu = 0;
    d->vlastni = false;
}

float meritkoSceny(const mnohouhelnik *mn, int pocetmnoh) {
    float m = 0;
    for (int k = 0; k < pocetmnoh; k++)
        for (int i = 0; i < mn[k].pocet_bodu; i++) m = std::fmax(m, absMax(mn[k].body[i]));
    return 1 + m;
}

strana_roviny rovinaKDivakovi(const mnohouhelnik &m, float meritko) {
    strana_roviny r{m.plocha.n, m.plocha.d, 0};
    if (r.n.z < 0) {
        r.n = bod3d{-r.n.x, -r.n.y, -r.n.z};
        r.d = -r.d;
    }
    // Rounding in n.P + d grows with the length of n and the size of the
    // coordinates; a few units in the sixth digit of the scene's size is "on".
    r.tolerance = 4.0e-6f * meritko * norma(r.n);
    return r;
}

namespace {

float hodnota(const strana_roviny &r, bod3d b) { return skalSouc(r.n, b) + r.d; }

int stranaBodu(const strana_roviny &r, bod3d b) {
    const float h = hodnota(r, b);
    if (h > r.tolerance) return 1;
    if (h < -r.tolerance) return -1;
    return 0;
}

} // namespace

poloha polohaDilu(const dil &d, const strana_roviny &r) {
    poloha p;
    for (int i = 0; i < d.pocet_bodu; i++) {
        const int s = stranaBodu(r, d.body[i]);
        if (s > 0) p.pred++;
        else if (s < 0) p.za++;
        else p.na++;
    }
    return p;
}

namespace {

// One side of the split: the outline (Sutherland and Hodgman's clipping by one
// plane), the split lines of d and the new one, the bounds.
bool stranaRezu(const dil &d, const strana_roviny &r, int strana, rez novy, dil *vysledek) {
    dil v;
    v.zdroj = d.zdroj;
    v.barva = d.barva;
    v.vlastni = true;
    v.body = static_cast<bod3d *>(pridel(static_cast<size_t>(d.pocet_bodu) + 2, sizeof(bod3d)));
    v.rezy = static_cast<rez *>(pridel(static_cast<size_t>(d.pocet_rezu) + 1, sizeof(rez)));
    if (v.body == nullptr || v.rezy == nullptr) {
        uvolniDil(&v);
        return false;
    }
    for (int i = 0; i < d.pocet_bodu; i++) {
        const bod3d &A = d.body[i];
        const bod3d &B = d.body[(i + 1) % d.pocet_bodu];
        const int sa = stranaBodu(r, A), sb = stranaBodu(r, B);
        // A vertex on this side or on the plane stays; an edge that crosses the
        // plane adds the point where it does.
        if (sa * strana >= 0) v.body[v.pocet_bodu++] = A;
        if (sa * sb < 0) {
            const float ha = hodnota(r, A), hb = hodnota(r, B);
            const float t = ha / (ha - hb);
            const bod3d AB = B - A;
            v.body[v.pocet_bodu++] = bod3d{A.x + AB.x * t, A.y + AB.y * t, A.z + AB.z * t};
        }
    }
    for (int i = 0; i < d.pocet_rezu; i++) v.rezy[i] = d.rezy[i];
    v.rezy[d.pocet_rezu] = novy;
    v.pocet_rezu = d.pocet_rezu + 1;
    mezeDilu(&v);
    *vysledek = v;
    return true;
}

} // namespace

bool rozdelDil(const dil &d, const strana_roviny &r, dil *pred, dil *za) {
    // The split line on the screen: the plane's value n.P + d at the point of the
    // piece's own plane above (x, y). With the piece's plane N.P + D = 0 solved for
    // z, times N.z, it is linear in x and y; its sign is kept by turning it with
    // N.z's sign.
    const rovina &p = d.zdroj->plocha;
    polorovina q{r.n.x * p.n.z - r.n.z * p.n.x, r.n.y * p.n.z - r.n.z * p.n.y,
                 r.d * p.n.z - r.n.z * p.d};
    if (p.n.z < 0) q = polorovina{-q.a, -q.b, -q.c};
    // In front: q >= 0; behind: -q > 0, the same sum with every sign turned, so that
    // a sample on the line goes to the piece in front alone.
    if (!stranaRezu(d, r, 1, rez{q, false}, pred)) return false;
    if (!stranaRezu(d, r, -1, rez{polorovina{-q.a, -q.b, -q.c}, true}, za)) {
        uvolniDil(pred);
        return false;
    }
    return true;
}

bool pokryvaDil(const dil &d, float x, float y) {
    for (int i = 0; i < d.pocet_rezu; i++) {
        const rez &r = d.rezy[i];
        const float h = r.p.a * x + r.p.b * y + r.p.c;
        if (r.ostry ? !(h > 0) : h < 0) return false;
    }
    return pokryvaVid2(*d.zdroj, x, y);
}

int64_t namalujDil(const dil &d, const vzorky &v) {
    const mnohouhelnik &m = *d.zdroj;
    // The rows and columns worth asking: the polygon's integer bounds, narrowed to
    // the piece's outline with a margin of a step (rounding may put a covered sample
    // a hair outside the outline).
    const float okraj = v.krok + 1.0e-5f * (1 + std::fmax(std::fabs(d.minx), std::fmax(std::fabs(d.maxx),
                                                 std::fmax(std::fabs(d.miny), std::fabs(d.maxy)))));
    const float x0 = std::fmax(static_cast<float>(m.mix), d.minx - okraj);
    const float x1 = std::fmin(static_cast<float>(m.max), d.maxx + okraj);
    const float y0 = std::fmax(static_cast<float>(m.miy), d.miny - okraj);
    const float y1 = std::fmin(static_cast<float>(m.may), d.maxy + okraj);
    int32_t j0 = 0, j1 = v.sirka - 1;
    while (j0 < v.sirka && v.x[j0] < x0) j0++;
    while (j1 >= j0 && v.x[j1] > x1) j1--;
    int64_t pixelu = 0;
    for (int32_t i = 0; i < v.vyska; i++) {
        const float y = v.y[i];
        if (y > y1) continue;
        if (y < y0) break;   // rows go down
        // The run of the row: its first covered sample from the left, its last from
        // the right; every sample between is covered too.
        int32_t a = j0;
        while (a <= j1 && !pokryvaDil(d, v.x[a], y)) a++;
        if (a > j1) continue;
        int32_t b = j1;
        while (b > a && !pokryvaDil(d, v.x[b], y)) b--;
        for (int32_t j = a; j <= b; j++) putpixel(j, i, d.barva);
        pixelu += b - a + 1;
    }
    return pixelu;
}
