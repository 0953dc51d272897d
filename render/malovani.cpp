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

bool celyDil(const mnohouhelnik &m, dil *d) {
    dil v;
    v.zdroj = &m;
    v.barva = m.barva;
    v.vlastni = true;
    v.body = static_cast<bod3d *>(pridel(static_cast<size_t>(m.pocet_bodu), sizeof(bod3d)));
    if (v.body == nullptr) return false;
    // The outline at the depth the polygon is drawn at: its plane's (as vid2 computes
    // it) above each vertex, not the vertex's own z, which lies off that plane by
    // what rounding put into the plane of three of its vertices.
    v.pocet_bodu = m.pocet_bodu;
    for (int i = 0; i < m.pocet_bodu; i++)
        v.body[i] = bod3d{m.body[i].x, m.body[i].y, hloubkaVid2(m, m.body[i].x, m.body[i].y)};
    mezeDilu(&v);
    *d = v;
    return true;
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

strana_roviny rovinaKDivakovi(const mnohouhelnik &m) {
    strana_roviny r{m.plocha.n, m.plocha.d};
    if (r.n.z < 0) {
        r.n = bod3d{-r.n.x, -r.n.y, -r.n.z};
        r.d = -r.d;
    }
    return r;
}

namespace {

float hodnota(const strana_roviny &r, bod3d b) { return skalSouc(r.n, b) + r.d; }

// The side of the plane r that the vertex b of a piece of polygon m lies on: 1 in
// front, -1 behind, 0 on it, within what rounding may have put into the sum (a few
// units of the last place of its largest term) and into the vertex's depth, which
// is m's depth there.
int stranaBodu(const strana_roviny &r, const mnohouhelnik &m, bod3d b) {
    const float h = hodnota(r, b);
    const float tolerance =
        16 * 6.0e-8f * (std::fabs(r.n.x * b.x) + std::fabs(r.n.y * b.y) + std::fabs(r.n.z * b.z) + std::fabs(r.d)) +
        2 * r.n.z * chybaHloubky(m, b.x, b.y);
    if (h > tolerance) return 1;
    if (h < -tolerance) return -1;
    return 0;
}

} // namespace

poloha polohaDilu(const dil &d, const strana_roviny &r) {
    poloha p;
    for (int i = 0; i < d.pocet_bodu; i++) {
        const int s = stranaBodu(r, *d.zdroj, d.body[i]);
        if (s > 0) p.pred++;
        else if (s < 0) p.za++;
        else {
            p.na++;
            const float h = hodnota(r, d.body[i]);
            if (h > 0) p.na_pred++;
            else if (h < 0) p.na_za++;
        }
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
    // The outline is clipped by the sums' own signs, every vertex within the margin
    // too: the split line (its sum at the point of the piece's plane) gives the piece
    // its samples, and it runs where these signs change, to rounding. Kept on the
    // side of the margin's answer, a vertex the line passes off by up to the margin
    // would cut a corner off the outline, samples the piece paints would lie beyond
    // it, and the tests that look at the outline (the extents, the projections'
    // overlap) would let another polygon be painted over them.
    auto strana_bodu = [&](bod3d b) {
        const float h = hodnota(r, b);
        return h > 0 ? 1 : h < 0 ? -1 : 0;
    };
    for (int i = 0; i < d.pocet_bodu; i++) {
        const bod3d &A = d.body[i];
        const bod3d &B = d.body[(i + 1) % d.pocet_bodu];
        const int sa = strana_bodu(A), sb = strana_bodu(B);
        // A vertex on this side or on the plane stays; an edge that crosses the
        // plane adds the point where it does.
        if (sa * strana >= 0) v.body[v.pocet_bodu++] = A;
        if (sa * sb < 0) {
            const float ha = hodnota(r, A), hb = hodnota(r, B);
            const float t = ha / (ha - hb);
            const bod3d AB = B - A;
            const float x = A.x + AB.x * t, y = A.y + AB.y * t;
            v.body[v.pocet_bodu++] = bod3d{x, y, hloubkaVid2(*d.zdroj, x, y)};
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

bool rozdelDil(const dil &d, const strana_roviny &r, dil *pred, dil *za, const mnohouhelnik *kym) {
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
    if (!stranaRezu(d, r, 1, rez{q, false, kym}, pred)) return false;
    if (!stranaRezu(d, r, -1, rez{polorovina{-q.a, -q.b, -q.c}, true, kym}, za)) {
        uvolniDil(pred);
        return false;
    }
    return true;
}

namespace {

// The sample (x, y) lies on the piece's side of the split line r.
bool naStrane(const rez &r, float x, float y) {
    const float h = r.p.a * x + r.p.b * y + r.p.c;
    return r.ostry ? h > 0 : !(h < 0);
}

} // namespace

bool rozsahRezu(const dil &d, const vzorky &v, float y, int32_t *j0, int32_t *j1, int64_t *testu) {
    int32_t a = *j0, b = *j1;
    for (int k = 0; k < d.pocet_rezu && a <= b; k++) {
        const rez &r = d.rezy[k];
        if (r.p.a > 0) {
            // The side is a suffix of the row: its first column within a..b.
            ++*testu;
            if (!naStrane(r, v.x[b], y)) return false;
            int32_t ne = a - 1, ano = b;   // ne fails (or lies before a), ano passes
            while (ano - ne > 1) {
                const int32_t m = ne + (ano - ne) / 2;
                ++*testu;
                if (naStrane(r, v.x[m], y)) ano = m;
                else ne = m;
            }
            a = ano;
        } else if (r.p.a < 0) {
            // A prefix: its last column within a..b.
            ++*testu;
            if (!naStrane(r, v.x[a], y)) return false;
            int32_t ano = a, ne = b + 1;
            while (ne - ano > 1) {
                const int32_t m = ano + (ne - ano) / 2;
                ++*testu;
                if (naStrane(r, v.x[m], y)) ano = m;
                else ne = m;
            }
            b = ano;
        } else {
            // The same along the whole row.
            ++*testu;
            if (!naStrane(r, v.x[a], y)) return false;
        }
    }
    *j0 = a;
    *j1 = b;
    return a <= b;
}

bool nadDnem(const mnohouhelnik &m, const vzorky &v, float y, int32_t *j0, int32_t *j1) {
    const float dno = v.minz - 1;
    auto nad = [&](int32_t j) { return hloubkaVid2(m, v.x[j], y) > dno; };
    int32_t a = *j0, b = *j1;
    const bool na_a = nad(a), na_b = nad(b);
    if (na_a && na_b) return true;   // the whole run: the depth lies between its ends'
    if (!na_a && !na_b) return false;
    // One end above, one below: bisect between them for the last column above.
    int32_t ano = na_a ? a : b, ne = na_a ? b : a;
    while (ano - ne > 1 || ne - ano > 1) {
        const int32_t s = ano + (ne - ano) / 2;
        if (nad(s)) ano = s;
        else ne = s;
    }
    if (na_a) b = ano;
    else a = ano;
    *j0 = a;
    *j1 = b;
    return true;
}

bool pokryvaPolygon(const dil &d, float x, float y, int64_t *testu) {
    // vid2's test: the y bounds, then patriPlose, counting its half-planes.
    const mnohouhelnik &m = *d.zdroj;
    if (!(static_cast<float>(m.miy) <= y && y <= static_cast<float>(m.may))) return false;
    struct pocitadlo {
        int64_t *n;
        void mezeX(bool) {}
        void polorovina(int, float, bool) { ++*n; }
    } p{testu};
    return patriPlose(m, bod3d{x, y, 0}, p) == 1;
}

bool oknoDilu(const dil &d, const vzorky &v, int32_t *j0, int32_t *j1, int32_t *i0, int32_t *i1) {
    // The polygon's integer bounds. Not the piece's outline: its split lines decide
    // which samples it takes, and far from the origin they may stand off the outline
    // by more than a step; the samples of the polygon they share out stay exact.
    const mnohouhelnik &m = *d.zdroj;
    const float x0 = static_cast<float>(m.mix), x1 = static_cast<float>(m.max);
    const float y0 = static_cast<float>(m.miy), y1 = static_cast<float>(m.may);
    // The samples grow along a row and fall down a column.
    int32_t a = 0, b = v.sirka - 1, c = 0, e = v.vyska - 1;
    while (a < v.sirka && v.x[a] < x0) a++;
    while (b >= a && v.x[b] > x1) b--;
    while (c < v.vyska && v.y[c] > y1) c++;
    while (e >= c && v.y[e] < y0) e--;
    *j0 = a;
    *j1 = b;
    *i0 = c;
    *i1 = e;
    return a <= b && c <= e;
}
