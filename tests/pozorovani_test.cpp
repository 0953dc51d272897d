// What the lecture forms tell their observer: every offer of a row to a polygon,
// and the scene point of every pixel-polygon pair.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/grafika.h"
#include "render/pozorovani.h"
#include "render/render.h"
#include "vzor.h"

namespace {

// A row z-buffer's events, one letter and a polygon index each: 'o' offered within
// the bounds, 'x' offered outside them, 's' a span, 'n' no span.
struct zaznam_zbuf {
    const mnohouhelnik *mn = nullptr;
    std::vector<std::string> radky;   // one string of events per row
};

zaznam_zbuf &zz(void *d) { return *static_cast<zaznam_zbuf *>(d); }

void zapis(void *d, char co, const mnohouhelnik &m) {
    zz(d).radky.back() += co;
    zz(d).radky.back() += static_cast<char>('0' + (&m - zz(d).mn));
}

} // namespace

TEST(Pozorovani, ZbufNabiziKazdyRadekKazdePlose) {
    // Screen 22x10 of the box x 1..21, y 0..8: krok 1, row i at y = 9 - i. Polygon 0
    // covers the box; polygon 1, a triangle whose lowest vertex lies at y 2.5, has
    // the integer y bounds 2..6, so row y 2 lies within them and meets no edge.
    Vzor s;
    ASSERT_TRUE(pridejPlochu(&s, {{1, 0, 0}, {21, 0, 0}, {21, 8, 0}, {1, 8, 0}}, 1));
    ASSERT_TRUE(pridejPlochu(&s, {{5, 2.5f, 1}, {9, 6, 1}, {5, 6, 1}}, 2));
    zaznam_zbuf z;
    z.mn = s.mn;
    pozorovatel p;
    p.data = &z;
    p.na_radek = [](void *d, int32_t, float) { zz(d).radky.emplace_back(); };
    p.na_nabidku = [](void *d, const mnohouhelnik &m, bool vMezich) { zapis(d, vMezich ? 'o' : 'x', m); };
    p.na_rozpeti = [](void *d, const mnohouhelnik &m, float, float, int64_t) { zapis(d, 's', m); };
    p.na_bez_rozpeti = [](void *d, const mnohouhelnik &m) { zapis(d, 'n', m); };
    otevriPametovouObrazovku(23, 11);
    EXPECT_EQ(zbuf(s.mn, s.poc, 22, 10, p), 1);
    closegraph();
    vychoziGrafika();
    const std::vector<std::string> cekane = {
        "x0x1",                                   // y 9: above both
        "o0s0x1", "o0s0x1",                       // y 8, 7
        "o0s0o1s1", "o0s0o1s1", "o0s0o1s1",       // y 6, 5, 4
        "o0s0o1s1",                               // y 3
        "o0s0o1n1",                               // y 2: within the bounds, no edge met
        "o0s0x1", "o0s0x1",                       // y 1, 0
    };
    EXPECT_EQ(z.radky, cekane);
}

namespace {

struct zaznam_vid2 {
    float Ox = 0, Oy = 0;              // the view mapping's column 0 and row 0
    const mnohouhelnik *m = nullptr;   // the pair being tested
    float x = 0, y = 0;                // its point, as reported
    int par = 0, polorovin = 0;
    std::vector<std::string> chyby;
};

zaznam_vid2 &zv(void *d) { return *static_cast<zaznam_vid2 *>(d); }

// The first three faults are kept, enough to show one.
void chyba(zaznam_vid2 &t, const std::string &co) {
    if (t.chyby.size() < 3) t.chyby.push_back(co);
}

} // namespace

TEST(Pozorovani, Vid2HlasiBodPixelu) {
    // The point a pair reports is the one its half-planes and its depth are computed
    // at (each value recomputed from it, to the bit), and pixel (0, 0) stands for
    // (Ox, Oy).
    Vzor s;
    ASSERT_EQ(nactiVzorZTextu("3\n0.3 0.1 0\n19.7 2.2 1\n6.1 8.9 2\n4\n3 3 5\n12 3 5\n12 7 5\n3 7 5\n", &s), 2);
    float krok, Ox, Oy, miz;
    urciKoef(s.mn, s.poc, 17, 9, &krok, &Ox, &Oy, &miz);
    zaznam_vid2 z;
    z.Ox = Ox;
    z.Oy = Oy;
    pozorovatel p;
    p.data = &z;
    p.na_par = [](void *d, const mnohouhelnik &m, int32_t j, int32_t i, float x, float y) {
        zaznam_vid2 &t = zv(d);
        t.m = &m;
        t.x = x;
        t.y = y;
        t.par++;
        if (j == 0 && i == 0 && (x != t.Ox || y != t.Oy)) chyba(t, "pixel 0, 0 is not at Ox, Oy");
    };
    p.na_polorovinu = [](void *d, int e, float hodnota, bool) {
        zaznam_vid2 &t = zv(d);
        t.polorovin++;
        const polorovina &q = t.m->pol[e];
        if (hodnota != q.a * t.x + q.b * t.y + q.c)
            chyba(t, "edge " + std::to_string(e) + " not computed at the reported point");
    };
    p.na_hloubku = [](void *d, float z, bool) {
        zaznam_vid2 &t = zv(d);
        const rovina &r = t.m->plocha;
        if (z != (-r.n.x * t.x - r.n.y * t.y - r.d) / r.n.z) chyba(t, "depth not computed at the reported point");
    };
    otevriPametovouObrazovku(18, 10);
    vid2(s.mn, s.poc, 17, 9, p);
    closegraph();
    vychoziGrafika();
    EXPECT_EQ(z.par, 17 * 9 * 2);
    EXPECT_GT(z.polorovin, 0);
    EXPECT_EQ(z.chyby, std::vector<std::string>{});
}
