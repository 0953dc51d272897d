// The work of the lab's commands, apart from their command line: the check table, the
// comparison of the two pictures, timing statistics and random scenes.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "lab/lab.h"
#include "lab/vyklad.h"

// ------------------------------------------------------------------ check ----

namespace {

// A value for the table: a zero prints as 0 whatever its sign (-0 + 0 is +0).
double bezZnamenkaNuly(float x) { return static_cast<double>(x) + 0.0; }

// Ordinals joined by commas.
std::string seznam(const std::vector<int> &poradi) {
    std::string t;
    for (int p : poradi) {
        if (!t.empty()) t += ", ";
        t += std::to_string(p);
    }
    return t;
}

// Whether a stored polygon is seen, or why not, from what the two drawings reported.
std::string videni(const scena_lab &s, const videni_mnohouhelniku &v, const texty_lab &tl) {
    const bool z = v.kresleno[ALG_ZBUF] > 0, d = v.kresleno[ALG_VID2] > 0;
    if (z || d) return z && d ? tl.videt_ano : z ? tl.videt_jen_zbuf : tl.videt_jen_vid2;
    if (v.pokryto[ALG_ZBUF] > 0 || v.pokryto[ALG_VID2] > 0) {
        std::vector<int> pred;
        for (int k = 0; k < s.poc; k++)
            if (v.pred_nim >> k & 1) pred.push_back(s.poradi[k]);
        std::sort(pred.begin(), pred.end());
        return sestav(tl.videt_za, tvar(tl.za_mnohouhelniky, static_cast<long>(pred.size())), seznam(pred).c_str());
    }
    return v.v_mezich[ALG_ZBUF] || v.v_mezich[ALG_VID2] ? tl.videt_mezi_pixely : tl.videt_mimo_meze;
}

} // namespace

std::string textKontroly(const scena_lab &s) {
    const texty_lab &tl = textyLabu();
    std::string t = s.hlaseni;
    // Below the reports, the coordinate that made each polygon a format error.
    for (const auto &[poradi, m] : s.mimo_rozsah) {
        if (!t.empty() && t.back() != '\n') t += '\n';
        const char osa = "xyz"[m.osa];
        t += std::isfinite(m.hodnota)
                 ? sestav(tl.souradnice_mimo, poradi, m.vrchol + 1, osa, static_cast<double>(m.hodnota))
                 : sestav(tl.souradnice_nekonecna, poradi, m.vrchol + 1, osa);
        t += '\n';
    }
    if (!s.mimo_rozsah.empty()) t += '\n';
    if (s.poc == 0 && s.z_boku.empty() && s.za_patnactym.empty()) return t;
    if (!t.empty() && t.compare(t.size() - std::min<size_t>(2, t.size()), 2, "\n\n") != 0) t += "\n";

    // Whether a polygon is seen, and why not, at the program's own screen size: what
    // both renderers reported as they drew it.
    std::vector<videni_mnohouhelniku> v;
    std::string chyba;
    if (!pozorujVideni(s, 640, 480, &v, &chyba)) v.assign(static_cast<size_t>(s.poc), videni_mnohouhelniku{});

    const char *const *sl = tl.sloupce_kontroly;
    char r[256];
    std::snprintf(r, sizeof r, "%7s %6s %8s %13s %13s %6s  %-34s %12s  %s\n", sl[0], sl[1], sl[2], sl[3], sl[4],
                  sl[5], sl[6], sl[7], sl[8]);
    t += r;
    // The stored polygons and those dropped edge-on (which have no record to show),
    // in the order of the file.
    size_t b = 0;
    for (int i = 0; i < s.poc || b < s.z_boku.size();) {
        if (b < s.z_boku.size() && (i == s.poc || s.z_boku[b].poradi < s.poradi[i])) {
            std::snprintf(r, sizeof r, "%7d %6s %8d %13s %13s %6s  %-34s %12s  %s\n", s.z_boku[b].poradi, "-",
                          s.z_boku[b].vrcholu, "-", "-", "-", "-", "-", tl.videt_z_boku);
            t += r;
            b++;
            continue;
        }
        const mnohouhelnik &m = s.mn[i];
        char xb[24], yb[24], n[64];
        std::snprintf(xb, sizeof xb, "%d..%d", m.mix, m.max);
        std::snprintf(yb, sizeof yb, "%d..%d", m.miy, m.may);
        std::snprintf(n, sizeof n, "(%g, %g, %g)", bezZnamenkaNuly(m.plocha.n.x), bezZnamenkaNuly(m.plocha.n.y),
                      bezZnamenkaNuly(m.plocha.n.z));
        const std::string kde = videni(s, v[static_cast<size_t>(i)], tl);
        std::snprintf(r, sizeof r, "%7d %6d %8d %13s %13s %6d  %-34s %12g  %s\n", s.poradi[i], m.barva,
                      m.pocet_bodu, xb, yb, m.miz, n, bezZnamenkaNuly(m.plocha.d), kde.c_str());
        t += r;
        i++;
    }
    if (!s.za_patnactym.empty()) {
        t += '\n';
        t += sestav(tl.za_patnactym, tvar(tl.mnohouhelniky, static_cast<long>(s.za_patnactym.size())),
                    seznam(s.za_patnactym).c_str());
    }
    return t;
}

// ------------------------------------------------------------------- diff ----

namespace {

// A pixel lies on a colour edge of its row when a neighbour drawn in the row (x of
// 0..sirka-1) has another colour: there the two renderers' different sampling of a
// span's ends shows.
bool naHrane(const std::vector<unsigned char> &o, int sirka, size_t i, int x) {
    return (x > 0 && o[i - 1] != o[i]) || (x + 1 < sirka && o[i + 1] != o[i]);
}

constexpr unsigned char ZNACKA = 32, MEZERA = 33;   // palette entries of the diff picture
constexpr int SIRKA_MEZERY = 4;

} // namespace

rozdil_obrazu porovnejObrazy(const std::vector<unsigned char> &z,
                             const std::vector<unsigned char> &v, int W, int H) {
    rozdil_obrazu r;
    // Only the pixels drawn: the last column and row stay the background in both.
    r.pixelu = pixeluKreslenych(W, H);
    for (int y = 0; y + 1 < H; y++)
        for (int x = 0; x + 1 < W; x++) {
            size_t i = static_cast<size_t>(y) * static_cast<size_t>(W) + static_cast<size_t>(x);
            if (z[i] == v[i]) continue;
            r.lisi++;
            if (naHrane(z, W - 1, i, x) || naHrane(v, W - 1, i, x)) r.na_hrane++;
        }
    return r;
}

const std::vector<unsigned int> &paletaRozdilu() {
    static const std::vector<unsigned int> p = [] {
        std::vector<unsigned int> v = paleta16();
        // The dimmed copies: each channel at 30 %, so that any marker stands out.
        for (int i = 0; i < 16; i++) {
            unsigned int c = v[static_cast<size_t>(i)], d = 0;
            for (int k = 0; k < 3; k++) d |= ((((c >> (8 * k)) & 0xFF) * 3 / 10) << (8 * k));
            v.push_back(d);
        }
        v.push_back(0xFFFFFF);   // ZNACKA: a differing pixel
        v.push_back(0x808080);   // MEZERA: the gap between panels
        return v;
    }();
    return p;
}

int sirkaRozdilu(int W) { return 3 * W + 2 * SIRKA_MEZERY; }

std::vector<unsigned char> obrazRozdilu(const std::vector<unsigned char> &z,
                                        const std::vector<unsigned char> &v, int W, int H,
                                        int *sirka, int *vyska) {
    *sirka = sirkaRozdilu(W);
    *vyska = H;
    const size_t S = static_cast<size_t>(*sirka);
    std::vector<unsigned char> o(S * static_cast<size_t>(H), MEZERA);
    const size_t panel = static_cast<size_t>(W + SIRKA_MEZERY);
    for (size_t y = 0; y < static_cast<size_t>(H); y++)
        for (size_t x = 0; x < static_cast<size_t>(W); x++) {
            size_t i = y * static_cast<size_t>(W) + x;
            o[y * S + x] = z[i];
            o[y * S + panel + x] = v[i];
            o[y * S + 2 * panel + x] =
                z[i] != v[i] ? ZNACKA : static_cast<unsigned char>(16 + (z[i] & 15));
        }
    return o;
}

std::string textRozdilu(const rozdil_obrazu &r) {
    double podil = r.pixelu ? 100.0 * static_cast<double>(r.lisi) / static_cast<double>(r.pixelu) : 0;
    return sestav(textyLabu().souhrn_rozdilu, r.pixelu, r.lisi, podil, r.na_hrane);
}

// ------------------------------------------------------------------- time ----

statistika spocti(std::vector<double> ns) {
    statistika s;
    if (ns.empty()) return s;
    std::sort(ns.begin(), ns.end());
    size_t n = ns.size();
    double median = n % 2 ? ns[n / 2] : (ns[n / 2 - 1] + ns[n / 2]) / 2;
    s.min_ms = ns.front() / 1e6;
    s.median_ms = median / 1e6;
    s.max_ms = ns.back() / 1e6;
    return s;
}

// --------------------------------------------------------------- generate ----

namespace {

// Uniform numbers from a generator whose sequence the standard fixes, mapped by hand:
// the library's distributions may differ between implementations, the bytes may not.
struct nahoda {
    std::mt19937 g;
    explicit nahoda(uint32_t seed) : g(seed) {}
    double u(double a, double b) { return a + (b - a) * static_cast<double>(g() >> 8) / 16777216.0; }
    double znamenko() { return (g() >> 31) ? 1.0 : -1.0; }
};

// One polygon: vertices on an ellipse (so convex) in the plane
// z = z0 + gx (x - cx) + gy (y - cy), whose slopes stay well away from edge-on.
// *zmeneny gets the same polygon scaled by p.meritko about the ellipse's centre (in
// the same plane, from the same draws); it stays empty when p.meritko is 1.
std::string polygon(nahoda &r, const parametry_sceny &p, int k, std::string *zmeneny) {
    double cx, cy, rx, ry, z0, gx, gy;
    switch (p.prekryv) {
    case PREKRYTI_PRONIKA:   // around the middle, at one depth, steep both ways: they cut
        cx = 200 + r.u(-60, 60);
        cy = 150 + r.u(-45, 45);
        rx = r.u(60, 120);
        ry = r.u(45, 100);
        z0 = r.u(-10, 10);
        gx = r.znamenko() * r.u(0.2, 0.8);
        gy = r.znamenko() * r.u(0.2, 0.8);
        break;
    case PREKRYTI_VRSTVY:    // layers 15 apart, nearly flat: none reaches another
        cx = r.u(100, 300);
        cy = r.u(75, 225);
        rx = r.u(50, 110);
        ry = r.u(50, 110);
        z0 = 15.0 * k;
        gx = r.u(-0.02, 0.02);
        gy = r.u(-0.02, 0.02);
        break;
    default:
        cx = r.u(60, 340);
        cy = r.u(50, 250);
        rx = r.u(25, 110);
        ry = r.u(25, 110);
        z0 = r.u(0, 100);
        gx = r.u(-0.6, 0.6);
        gy = r.u(-0.6, 0.6);
        break;
    }
    const double pi = std::acos(-1.0);
    double fi = r.u(0, pi), th0 = r.u(0, 2 * pi);
    std::string t = std::to_string(p.vrcholu) + "\n";
    zmeneny->clear();
    if (p.meritko != 1) *zmeneny = t;
    // The reader takes the polygon's plane through vertices 0, 1 and 2 (the first
    // third vertex off their line), so the first edge spans a quarter of the ellipse:
    // a large triangle gives a well-conditioned normal however many vertices follow.
    // The others share the rest evenly, each with a jitter of a quarter step either
    // way, so no two angles meet.
    const double prvni = p.vrcholu > 3 ? 0.25 : 1.0 / 3, krok = (1 - prvni) / (p.vrcholu - 1);
    for (int i = 0; i < p.vrcholu; i++) {
        double podil = i == 0 ? 0 : prvni + krok * (i - 1 + (i > 1 ? r.u(-0.25, 0.25) : 0));
        double th = th0 + 2 * pi * podil;
        double ex = rx * std::cos(th), ey = ry * std::sin(th);
        double x = cx + ex * std::cos(fi) - ey * std::sin(fi);
        double y = cy + ex * std::sin(fi) + ey * std::cos(fi);
        double z = z0 + gx * (x - cx) + gy * (y - cy);
        char b[96];
        std::snprintf(b, sizeof b, "%.4f %.4f %.4f\n", x, y, z);
        t += b;
        if (p.meritko != 1) {
            const double sx = cx + p.meritko * (ex * std::cos(fi) - ey * std::sin(fi));
            const double sy = cy + p.meritko * (ex * std::sin(fi) + ey * std::cos(fi));
            std::snprintf(b, sizeof b, "%.4f %.4f %.4f\n", sx, sy, z0 + gx * (sx - cx) + gy * (sy - cy));
            *zmeneny += b;
        }
    }
    return t;
}

// The frame: the vertices of a regular polygon stretched onto the frame's area, so
// that they reach each of its sides (a stretched convex polygon stays convex), flat
// at RAMEC_Z.
std::string ramec(int vrcholu) {
    const double pi = std::acos(-1.0);
    std::vector<double> c, s;
    for (int i = 0; i < vrcholu; i++) {
        c.push_back(std::cos(2 * pi * i / vrcholu));
        s.push_back(std::sin(2 * pi * i / vrcholu));
    }
    const auto [cmin, cmax] = std::minmax_element(c.begin(), c.end());
    const auto [smin, smax] = std::minmax_element(s.begin(), s.end());
    std::string t = std::to_string(vrcholu) + "\n";
    for (size_t i = 0; i < c.size(); i++) {
        double x = RAMEC_X0 + (c[i] - *cmin) / (*cmax - *cmin) * (RAMEC_X1 - RAMEC_X0);
        double y = RAMEC_Y0 + (s[i] - *smin) / (*smax - *smin) * (RAMEC_Y1 - RAMEC_Y0);
        char b[96];
        std::snprintf(b, sizeof b, "%.4f %.4f %d\n", x, y, RAMEC_Z);
        t += b;
    }
    return t;
}

} // namespace

namespace {

// The generated scene's polygons in order, the frame first when asked: each one's
// text, which the reader stores alone with no report, handed to vezmi with that read
// (its one record in s.mn[0]). false with *chyba when no such polygon was found.
bool generujPolygony(const parametry_sceny &p, const std::function<void(const std::string &, scena_lab &)> &vezmi,
                     std::string *chyba) {
    nahoda r(p.seed);
    if (p.ramec) {
        const std::string kus = ramec(p.vrcholu);
        scena_lab s;
        nactiScenuZTextu("", kus, nullptr, &s);
        vezmi(kus, s);
    }
    for (int k = 0; k < p.polygonu - (p.ramec ? 1 : 0); k++) {
        // A polygon the reader would not store as it is (rounding to the printed
        // digits can spoil a very thin one) is drawn anew from the same sequence.
        // Whether it is kept is decided at its own size, so a scaled scene holds
        // the same polygons as the scene of scale 1, each scaled.
        bool prijat = false;
        for (int pokus = 0; pokus < 100 && !prijat; pokus++) {
            std::string zmeneny;
            std::string kus = polygon(r, p, k, &zmeneny);
            scena_lab s;
            nactiScenuZTextu("", kus, nullptr, &s);
            prijat = s.vysledek == 1;
            if (!prijat) continue;
            if (zmeneny.empty()) {
                vezmi(kus, s);
                continue;
            }
            // Scaled down far, the printed digits may spoil its shape: then no
            // scene of that scale exists.
            scena_lab z;
            nactiScenuZTextu("", zmeneny, nullptr, &z);
            if (z.vysledek != 1) {
                *chyba = sestav(textyLabu().porovnani.zmeneny_polygon, k + 1, kratce(p.meritko).c_str(), p.vrcholu);
                return false;
            }
            vezmi(zmeneny, z);
        }
        if (!prijat) {
            *chyba = sestav(textyLabu().zadny_polygon_vrcholu, p.vrcholu);
            return false;
        }
    }
    return true;
}

} // namespace

bool generujScenu(const parametry_sceny &p, std::string *text, std::string *chyba) {
    static const char *const druh[] = {"pronikaji se", "ve vrstvach", "nahodne"};
    // Lines without digits are skipped by the reader, so the comment has none.
    std::string t = std::string("Nahodna scena z kreslostroj-lab generate: konvexni rovinne "
                                "mnohouhelniky, ") + druh[p.prekryv] + ".\n";
    if (!generujPolygony(p, [&t](const std::string &kus, scena_lab &) { t += kus; }, chyba)) return false;
    scena_lab s;
    nactiScenuZTextu("", t, nullptr, &s);
    if (s.vysledek != p.polygonu) {
        *chyba = textyLabu().scena_necela;
        return false;
    }
    *text = t;
    return true;
}

bool generujScenuVPameti(const parametry_sceny &p, const std::string &jmeno, scena_lab *s, std::string *chyba) {
    // An empty read gives back what s held and names it; no report is kept.
    nactiScenuZTextu(jmeno, "", nullptr, s);
    s->hlaseni.clear();
    s->vysledek = 0;
    s->mistoPro(p.polygonu);
    // Each record is taken over from the read of its own polygon, which then holds
    // nothing to give back.
    return generujPolygony(
        p,
        [s](const std::string &, scena_lab &jeden) {
            mnohouhelnik m = jeden.mn[0];
            jeden.poc = 0;
            m.barva = static_cast<int16_t>(s->poc % MAX_MNOHOUHELNIKU + 1);
            s->poradi[static_cast<size_t>(s->poc)] = s->poc + 1;
            s->mn[s->poc++] = m;
            s->vysledek = s->poc;
        },
        chyba);
}
