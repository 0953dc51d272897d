#include "vzor.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "platform/bez_obrazovky.h"
#include "platform/graf_ovladac.h"
#include "platform/grafika.h"
#include "platform/konzole.h"
#include "platform/konzole_ovladac.h"
#include "render/render.h"
#include "render/rychle.h"

Vzor::~Vzor() {
    for (int i = 0; i < poc; i++) {
        uvolni(mn[i].body);
        uvolni(mn[i].pol);
    }
}

namespace {

// The whole stream read into *v, which it closes; the reader's signed result.
int nactiProud(FILE *f, const std::string &jmeno, Vzor *v) {
    nullKonzole("");
    int n = nactiSoubor(f, v->mn);
    realnaKonzole();
    fclose(f);
    v->jmeno = jmeno;
    v->poc = n < 0 ? -n : n;
    return n;
}

} // namespace

int nactiVzor(const std::string &cesta, Vzor *v) {
    FILE *f = fopen(cesta.c_str(), "r");
    if (!f) return 0;
    return nactiProud(f, cesta, v);
}

int nactiVzorZTextu(const std::string &obsah, Vzor *v) {
    FILE *f = tmpfile();
    if (!f) return 0;
    fwrite(obsah.data(), 1, obsah.size(), f);
    rewind(f);
    return nactiProud(f, "text", v);
}

bool pridejPlochu(Vzor *v, const std::vector<bod3d> &body, int barva) {
    if (v->poc >= MAX_MNOHOUHELNIKU || body.empty()) return false;
    const int pocet = static_cast<int>(body.size());
    bod3d *pole = static_cast<bod3d *>(pridel(body.size(), sizeof(bod3d)));
    std::copy(body.begin(), body.end(), pole);
    mnohouhelnik &m = v->mn[v->poc];
    if (utvorMnohouhelnik(pole, pocet, &m) != 1) {
        uvolni(pole);
        return false;
    }
    m.barva = static_cast<int16_t>(barva);
    v->poc++;
    return true;
}

std::vector<std::string> vzoroveSceny() {
    std::vector<std::string> jmena;
    std::error_code e;
    for (const auto &s : std::filesystem::directory_iterator(KRESLO_ZDROJ "/scenes", e))
        if (s.path().extension() == ".txt") jmena.push_back(s.path().string());
    std::sort(jmena.begin(), jmena.end());
    return jmena;
}

bool kazdaVzorovaScena(const std::function<void(const Vzor &)> &f) {
    std::vector<std::string> jmena = vzoroveSceny();
    for (const std::string &jmeno : jmena) {
        Vzor s;
        nactiVzor(jmeno, &s);
        if (s.poc > 0) f(s);
    }
    return !jmena.empty();
}

bool nactiVzorovouScenu(Vzor *v) {
    std::vector<std::string> jmena = vzoroveSceny();
    std::stable_partition(jmena.begin(), jmena.end(), [](const std::string &j) {
        return std::filesystem::path(j).filename() == "prekryv.txt";
    });
    for (const std::string &j : jmena) {
        Vzor zkusmo;
        if (nactiVzor(j, &zkusmo) <= 0) continue;
        // Hand the records over: the arrays now belong to *v.
        v->jmeno = zkusmo.jmeno;
        v->poc = zkusmo.poc;
        std::copy(zkusmo.mn, zkusmo.mn + zkusmo.poc, v->mn);
        zkusmo.poc = 0;
        return true;
    }
    return false;
}

void jenPametovaObrazovka(int sirka, int vyska) {
    static const graf_ovladac *const jen_pamet[] = {&graf_pamet};
    nastavGrafiku(jen_pamet, 1);
    grafPametVelikost(sirka, vyska);
}

void otevriPametovouObrazovku(int sirka, int vyska) {
    jenPametovaObrazovka(sirka, vyska);
    int drv = 0, mode = 0;
    initgraph(&drv, &mode, "");
}

void vychoziGrafika() {
    nastavGrafiku(nullptr, 0);
    grafPametVelikost(640, 480);
}

constinit const renderer kresliZbuf = [](const mnohouhelnik *mn, int poc, int32_t maxx, int32_t maxy) {
    zbuf(mn, poc, maxx, maxy);
};
constinit const renderer kresliVid2 = vid2;
constinit const renderer kresliZbufRychle = [](const mnohouhelnik *mn, int poc, int32_t maxx, int32_t maxy) {
    zbufRychle(mn, poc, maxx, maxy);
};
constinit const renderer kresliVid2Rychle = vid2Rychle;

std::vector<unsigned char> snimekKresby(int sirka, int vyska, const std::function<void(int32_t maxx, int32_t maxy)> &kresli) {
    otevriPametovouObrazovku(sirka, vyska);
    kresli(getmaxx(), getmaxy());
    int w = 0, h = 0;
    const unsigned char *p = grafSnimek(&w, &h);
    std::vector<unsigned char> obraz(p, p + static_cast<size_t>(w) * static_cast<size_t>(h));
    closegraph();
    vychoziGrafika();
    return obraz;
}

std::vector<unsigned char> nakresliVPameti(const mnohouhelnik *mn, int poc, renderer kresli,
                                           int sirka, int vyska) {
    return snimekKresby(sirka, vyska, [&](int32_t maxx, int32_t maxy) { kresli(mn, poc, maxx, maxy); });
}

std::vector<unsigned char> nakresliVPameti(const Vzor &v, bool zbufem, int sirka, int vyska) {
    return nakresliVPameti(v.mn, v.poc, zbufem ? kresliZbuf : kresliVid2, sirka, vyska);
}

std::string textSceny(const mnohouhelnik *mn, int poc) {
    std::string s;
    char radek[128];
    for (int k = 0; k < poc; k++) {
        s += std::to_string(mn[k].pocet_bodu) + "\n";
        for (int i = 0; i < mn[k].pocet_bodu; i++) {
            const bod3d &b = mn[k].body[i];
            snprintf(radek, sizeof radek, "%.9g %.9g %.9g\n", static_cast<double>(b.x),
                     static_cast<double>(b.y), static_cast<double>(b.z));
            s += radek;
        }
    }
    return s;
}
