// The maps as pictures: the values that zmerMapu kept (vyklad_pozorovani.cpp) in a
// grey ramp (depth) or a heat ramp (work), with a legend bar under them written in a
// small pixel font.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "lab/vyklad.h"

namespace {

// Palette of the maps: a grey ramp for depth (far dark, near light), a heat ramp for
// work, the background's marker, the legend's paper, ink and frame, and the windows
// map's fill and outline for each reason a window was decided (rozhodnuti_okna:
// empty, surrounded, one pixel).
constexpr int SEDA = 0, TEPLO = 64, STUPNU = 64;
constexpr int POZADI = 128, PAPIR = 129, INKOUST = 130, RAM = 131;
constexpr int OKNO_VYPLN = 132, OKNO_OBRYS = 135, DUVODU = 3;

unsigned int smichej(unsigned int a, unsigned int b, double t) {
    unsigned int r = 0;
    for (int posun = 16; posun >= 0; posun -= 8) {
        double x = ((a >> posun) & 255) * (1 - t) + ((b >> posun) & 255) * t;
        r |= static_cast<unsigned int>(std::lround(x)) << posun;
    }
    return r;
}

// A pixel font of 3x5 cells for the legend's words and numbers: five rows a glyph,
// each row three bits (4 = left, 2 = middle, 1 = right).
struct znak_pisma {
    char c;
    unsigned char radky[5];
};
const znak_pisma PISMO[] = {
    {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}}, {'2', {7, 1, 7, 4, 7}}, {'3', {7, 1, 3, 1, 7}},
    {'4', {5, 5, 7, 1, 1}}, {'5', {7, 4, 7, 1, 7}}, {'6', {7, 4, 7, 5, 7}}, {'7', {7, 1, 1, 2, 2}},
    {'8', {7, 5, 7, 5, 7}}, {'9', {7, 5, 7, 1, 7}}, {'A', {2, 5, 7, 5, 5}}, {'B', {6, 5, 6, 5, 6}},
    {'C', {3, 4, 4, 4, 3}}, {'D', {6, 5, 5, 5, 6}}, {'E', {7, 4, 6, 4, 7}}, {'F', {7, 4, 6, 4, 4}},
    {'G', {3, 4, 5, 5, 3}}, {'H', {5, 5, 7, 5, 5}}, {'I', {7, 2, 2, 2, 7}}, {'J', {1, 1, 1, 5, 2}},
    {'K', {5, 5, 6, 5, 5}}, {'L', {4, 4, 4, 4, 7}}, {'M', {5, 7, 7, 5, 5}}, {'N', {6, 5, 5, 5, 5}},
    {'O', {2, 5, 5, 5, 2}}, {'P', {6, 5, 6, 4, 4}}, {'Q', {2, 5, 5, 6, 3}}, {'R', {6, 5, 6, 5, 5}},
    {'S', {3, 4, 2, 1, 6}}, {'T', {7, 2, 2, 2, 2}}, {'U', {5, 5, 5, 5, 7}}, {'V', {5, 5, 5, 5, 2}},
    {'W', {5, 5, 7, 7, 5}}, {'X', {5, 5, 2, 5, 5}}, {'Y', {5, 5, 2, 2, 2}}, {'Z', {7, 1, 2, 4, 7}},
    {'.', {0, 0, 0, 0, 2}}, {'-', {0, 0, 7, 0, 0}}, {'+', {0, 2, 7, 2, 0}}, {':', {0, 2, 0, 2, 0}},
    {',', {0, 0, 0, 2, 4}}, {'(', {1, 2, 2, 2, 1}}, {')', {4, 2, 2, 2, 4}}, {'=', {0, 7, 0, 7, 0}},
    {'/', {1, 1, 2, 4, 4}},
};

// A canvas of palette indices.
struct platno {
    int w, h;
    std::vector<unsigned char> pix;
    void bod(int x, int y, int barva) {
        if (x >= 0 && y >= 0 && x < w && y < h) pix[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] = static_cast<unsigned char>(barva);
    }
    void obdelnik(int x, int y, int sirka, int vyska, int barva) {
        for (int b = y; b < y + vyska; b++)
            for (int a = x; a < x + sirka; a++) bod(a, b, barva);
    }
    // Text at (x, y), its top left; each cell of the font an m x m block. Letters
    // the font lacks are left as a gap; lower case is shown as capitals.
    void text(int x, int y, const std::string &t, int m) {
        for (char c : t) {
            char v = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
            for (const znak_pisma &z : PISMO)
                if (z.c == v)
                    for (int r = 0; r < 5; r++)
                        for (int s = 0; s < 3; s++)
                            if (z.radky[r] & (4 >> s)) obdelnik(x + s * m, y + r * m, m, m, INKOUST);
            x += 4 * m;
        }
    }
};
int sirkaTextu(const std::string &t, int m) { return static_cast<int>(t.size()) * 4 * m - m; }

std::string popisMapy(algoritmus a, mapa co, const texty_lab &tl) {
    if (co == MAPA_HLOUBKA) return sestav(tl.mapa_hloubky, jmenoAlgoritmu(a));
    if (a == ALG_VID2) return tl.mapa_vid2;
    return a == ALG_ZBUF ? tl.mapa_zbuf : sestav(tl.mapa_obecna, jmenoAlgoritmu(a));
}

std::string cisloLegendy(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.4g", v + 0.0);   // a depth of -0 reads 0
    return b;
}

// The windows map: each pixel in the fill of its window's reason, the outlines in
// that reason's darker shade; under it the title and a swatch for each reason with
// the number of windows decided so.
std::vector<unsigned char> obrazOken(const hodnoty_mapy &m, algoritmus a, const texty_lab &tl, int *sirka,
                                     int *vyska) {
    const int f = m.w >= 256 ? 2 : 1, okraj = 4 * f, radek = 5 * f;
    const std::string nadpis = sestav(tl.mapa_oken, jmenoAlgoritmu(a));
    const char *duvody[DUVODU] = {tl.okno_prazdne, tl.okno_obklopene, tl.okno_pixel};
    std::string popisky[DUVODU];
    int pocty[DUVODU] = {};
    for (const okno_mapy &o : m.okna)
        if (o.rozhodnuti >= 0 && o.rozhodnuti < DUVODU) pocty[o.rozhodnuti]++;
    int w = std::max(m.w, 2 * okraj + sirkaTextu(nadpis, f));
    for (int k = 0; k < DUVODU; k++) {
        popisky[k] = std::string(duvody[k]) + " " + std::to_string(pocty[k]);
        w = std::max(w, 2 * okraj + 10 * f + sirkaTextu(popisky[k], f));
    }
    const int y_nadpis = m.h + okraj, y_prvni = y_nadpis + radek + 3 * f;
    const int h = y_prvni + DUVODU * (radek + 2 * f) + okraj;
    platno p{w, h, std::vector<unsigned char>(static_cast<size_t>(w) * static_cast<size_t>(h), PAPIR)};
    for (const okno_mapy &o : m.okna) {
        if (o.rozhodnuti < 0 || o.rozhodnuti >= DUVODU) continue;
        for (int32_t i = o.i0; i <= o.i1; i++)
            for (int32_t j = o.j0; j <= o.j1; j++) {
                const size_t k = static_cast<size_t>(i) * static_cast<size_t>(m.w) + static_cast<size_t>(j);
                p.bod(j, i, (m.pokryto[k] ? OKNO_OBRYS : OKNO_VYPLN) + o.rozhodnuti);
            }
    }
    p.text(okraj, y_nadpis, nadpis, f);
    for (int k = 0; k < DUVODU; k++) {
        const int y = y_prvni + k * (radek + 2 * f);
        p.obdelnik(okraj, y, 7 * f, radek, OKNO_OBRYS + k);
        p.obdelnik(okraj + f, y + f, 5 * f, radek - 2 * f, OKNO_VYPLN + k);
        p.text(okraj + 10 * f, y, popisky[k], f);
    }
    *sirka = w;
    *vyska = h;
    return p.pix;
}

} // namespace

const std::vector<unsigned int> &paletaMapy() {
    static const std::vector<unsigned int> p = [] {
        std::vector<unsigned int> v(OKNO_OBRYS + DUVODU, 0);
        for (int i = 0; i < STUPNU; i++) v[static_cast<size_t>(SEDA + i)] = smichej(0x303030, 0xffffff, i / 63.0);
        const unsigned int zastavky[] = {0x000000, 0x6a0a82, 0xe0401a, 0xffd83c, 0xffffff};
        for (int i = 0; i < STUPNU; i++) {
            double t = i / 63.0 * 4;
            int k = std::min(3, static_cast<int>(t));
            v[static_cast<size_t>(TEPLO + i)] = smichej(zastavky[k], zastavky[k + 1], t - k);
        }
        v[POZADI] = 0x2858a8;
        v[PAPIR] = 0xffffff;
        v[INKOUST] = 0x000000;
        v[RAM] = 0x808080;
        const unsigned int vyplne[DUVODU] = {0xd8d8d8, 0x78c878, 0xf08060};
        const unsigned int obrysy[DUVODU] = {0x808080, 0x2e7d32, 0x902010};
        for (int k = 0; k < DUVODU; k++) {
            v[static_cast<size_t>(OKNO_VYPLN + k)] = vyplne[k];
            v[static_cast<size_t>(OKNO_OBRYS + k)] = obrysy[k];
        }
        return v;
    }();
    return p;
}

std::vector<unsigned char> obrazMapy(const hodnoty_mapy &m, algoritmus a, mapa co, const std::string &jazyk,
                                     int *sirka, int *vyska) {
    if (co == MAPA_OKNA) return obrazOken(m, a, textyLabu(jazyk), sirka, vyska);
    const bool hloubka = co == MAPA_HLOUBKA;
    // The scale: the depths of the covered pixels, or the counts from 0.
    double lo = 0, hi = 0;
    bool neco = false;
    for (size_t k = 0; k < m.hodnota.size(); k++) {
        if (hloubka && !m.pokryto[k]) continue;
        double v = m.hodnota[k];
        if (!neco) lo = hi = v;
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        neco = true;
    }
    if (!hloubka) lo = 0;
    auto stupen = [&](double v) {
        int i = hi > lo ? static_cast<int>(std::lround((v - lo) / (hi - lo) * (STUPNU - 1))) : STUPNU - 1;
        return (hloubka ? SEDA : TEPLO) + std::clamp(i, 0, STUPNU - 1);
    };

    // The legend under the map: the title, the bar with three numbered ticks and,
    // for depth, the background's swatch. Twice the font size on a larger map.
    const int f = m.w >= 256 ? 2 : 1, okraj = 4 * f, radek = 5 * f;
    const std::string nadpis = popisMapy(a, co, textyLabu(jazyk));
    const std::string nic = textyLabu(jazyk).bez_mnohouhelniku;
    const int pruh = std::clamp(m.w - 2 * okraj, 64 * f, 256 * f);
    int w = std::max({m.w, 2 * okraj + pruh, 2 * okraj + sirkaTextu(nadpis, f), 2 * okraj + 10 * f + sirkaTextu(nic, f)});
    const int y_nadpis = m.h + okraj, y_pruh = y_nadpis + radek + 2 * f, y_cisla = y_pruh + 6 * f + 3 * f;
    const int y_pozadi = y_cisla + radek + 2 * f;
    int h = (hloubka ? y_pozadi + radek : y_cisla + radek) + okraj;
    platno p{w, h, std::vector<unsigned char>(static_cast<size_t>(w) * static_cast<size_t>(h), PAPIR)};

    for (int y = 0; y < m.h; y++)
        for (int x = 0; x < m.w; x++) {
            size_t k = static_cast<size_t>(y) * static_cast<size_t>(m.w) + static_cast<size_t>(x);
            p.bod(x, y, hloubka && !m.pokryto[k] ? POZADI : stupen(m.hodnota[k]));
        }
    p.text(okraj, y_nadpis, nadpis, f);
    p.obdelnik(okraj - 1, y_pruh - 1, pruh + 2, 6 * f + 2, RAM);
    for (int x = 0; x < pruh; x++) p.obdelnik(okraj + x, y_pruh, 1, 6 * f, stupen(lo + (hi - lo) * x / std::max(1, pruh - 1)));
    if (neco) {
        std::vector<double> znacky = {lo, (lo + hi) / 2, hi};
        if (!hloubka) znacky[1] = std::round(hi / 2);
        if (hi == lo) znacky = {lo};
        for (double v : znacky) {
            int x = okraj + (hi > lo ? static_cast<int>(std::lround((v - lo) / (hi - lo) * (pruh - 1))) : pruh - 1);
            p.obdelnik(x, y_pruh + 6 * f, std::max(1, f / 2), 2 * f, INKOUST);
            std::string t = cisloLegendy(v);
            int tx = std::clamp(x - sirkaTextu(t, f) / 2, 0, std::max(0, w - sirkaTextu(t, f)));
            p.text(tx, y_cisla, t, f);
        }
    }
    if (hloubka) {
        p.obdelnik(okraj, y_pozadi, 7 * f, radek, POZADI);
        p.text(okraj + 10 * f, y_pozadi, nic, f);
    }
    *sirka = w;
    *vyska = h;
    return p.pix;
}
