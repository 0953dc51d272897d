// What makes a scene hard for the algorithms, as the textbooks measure it: how many
// polygons lie over a pixel (depth complexity), how many runs of one polygon the
// picture is made of (visible complexity), and how unevenly the work falls on the
// rows. Everything is counted from the observers of vid2 and zbuf, so the counts
// follow their inside test and their work exactly, with no geometry of their own.
#include <algorithm>
#include <string>
#include <vector>

#include "lab/lab.h"
#include "render/algoritmy.h"

namespace {

// vid2 watched: the depths it computes at each pixel (one for every polygon that
// covers it) and the colour it leaves there.
struct sber_vid2 {
    const scena_lab *s;
    int32_t sirka, vyska;
    std::vector<int32_t> pokryto;         // by pixel, rows top first
    std::vector<unsigned char> barva;     // by pixel
    std::vector<int64_t> *pokryti;        // by polygon
};
sber_vid2 &sv(void *d) { return *static_cast<sber_vid2 *>(d); }

// zbuf watched: the operations it reports while on each row.
struct sber_zbuf {
    std::vector<int64_t> radky;
    int32_t radek = -1;
};
sber_zbuf &sz(void *d) { return *static_cast<sber_zbuf *>(d); }

bool naObrazovce(const sber_vid2 &b, int32_t j, int32_t i) { return j >= 0 && i >= 0 && j < b.sirka && i < b.vyska; }

} // namespace

bool zmerSlozitost(const scena_lab &s, int W, int H, slozitost_sceny *v, std::string *chyba) {
    *v = slozitost_sceny{};
    v->pokryti.assign(static_cast<size_t>(s.poc), 0);
    if (s.poc == 0 || W < 2 || H < 2) return true;
    const int32_t sirka = W - 1, vyska = H - 1;
    const size_t pixelu = static_cast<size_t>(sirka) * static_cast<size_t>(vyska);

    sber_vid2 b{&s, sirka, vyska, std::vector<int32_t>(pixelu, 0), std::vector<unsigned char>(pixelu, 0), &v->pokryti};
    pozorovatel p;
    p.data = &b;
    p.na_hloubku_pixelu = [](void *d, const mnohouhelnik &m, int32_t j, int32_t i, float, bool) {
        sber_vid2 &x = sv(d);
        if (!naObrazovce(x, j, i)) return;
        x.pokryto[static_cast<size_t>(i) * static_cast<size_t>(x.sirka) + static_cast<size_t>(j)]++;
        (*x.pokryti)[static_cast<size_t>(&m - x.s->mn)]++;
    };
    p.na_pixel = [](void *d, int32_t j, int32_t i, int barva) {
        sber_vid2 &x = sv(d);
        if (naObrazovce(x, j, i))
            x.barva[static_cast<size_t>(i) * static_cast<size_t>(x.sirka) + static_cast<size_t>(j)] =
                static_cast<unsigned char>(barva);
    };
    if (algoritmy_zakryti[ALG_VID2].kresliPozorovane(s.mn, s.poc, sirka, vyska, p) != 1) {
        *chyba = bezBufferu(ALG_VID2, W, H);
        return false;
    }
    int64_t soucet = 0;
    for (int32_t n : b.pokryto) {
        soucet += n;
        v->hloubka_max = std::max(v->hloubka_max, static_cast<int>(n));
    }
    v->hloubka_prumer = static_cast<double>(soucet) / static_cast<double>(pixelu);
    // A visible span starts at every pixel of a polygon's colour whose left
    // neighbour in the row has another colour (or that starts the row).
    for (int32_t i = 0; i < vyska; i++) {
        const unsigned char *r = b.barva.data() + static_cast<size_t>(i) * static_cast<size_t>(sirka);
        for (int32_t j = 0; j < sirka; j++)
            if (r[j] != 0 && (j == 0 || r[j - 1] != r[j])) v->viditelnych_useku++;
    }

    sber_zbuf z;
    z.radky.assign(static_cast<size_t>(vyska), 0);
    pozorovatel q;
    q.data = &z;
    q.na_radek = [](void *d, int32_t i, float) { sz(d).radek = i; };
    q.na_praci = [](void *d, int klic, int64_t n) {
        sber_zbuf &x = sz(d);
        const algoritmus_zakryti &a = algoritmy_zakryti[ALG_ZBUF];
        if (x.radek >= 0 && x.radek < static_cast<int32_t>(x.radky.size()) && klic >= 0 && klic < a.pocet_citacu &&
            a.citace[klic].do_operaci)
            x.radky[static_cast<size_t>(x.radek)] += n;
    };
    if (algoritmy_zakryti[ALG_ZBUF].kresliPozorovane(s.mn, s.poc, sirka, vyska, q) != 1) {
        *chyba = bezBufferu(ALG_ZBUF, W, H);
        return false;
    }
    int64_t celkem = 0, nejvic = 0;
    for (int64_t r : z.radky) {
        celkem += r;
        nejvic = std::max(nejvic, r);
    }
    if (celkem > 0)
        v->nejhorsi_radek = static_cast<double>(nejvic) * static_cast<double>(z.radky.size()) / static_cast<double>(celkem);
    return true;
}
