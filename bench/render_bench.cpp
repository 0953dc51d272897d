// Cost of the two renderers per pixel on the sample scenes, beside a baseline that
// only writes every pixel once through putpixel: the difference is the algorithm's
// own cost. Drawn on the memory screen, so nothing is shown.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/graf_ovladac.h"
#include "platform/grafika.h"
#include "platform/konzole.h"
#include "platform/konzole_ovladac.h"
#include "render/render.h"
#include "scene/scena.h"

namespace {

struct Velikost {
    int sirka, vyska;
};
const Velikost velikosti[] = {{640, 480}, {1920, 1080}};

// One sample scene, read on its first use (not while statics are being set up:
// the console and the heap must be ready) and kept for the whole run.
struct Nactena {
    std::string cesta;
    mnohouhelnik mn[MAX_MNOHOUHELNIKU];
    int poc = -1;   // -1 not read yet
};

bool nacti(Nactena *s) {
    if (s->poc >= 0) return s->poc > 0;
    s->poc = 0;
    FILE *f = fopen(s->cesta.c_str(), "r");
    if (!f) return false;
    nullKonzole("");   // the reader's reports go nowhere
    int n = nactiSoubor(f, s->mn);
    realnaKonzole();
    fclose(f);
    s->poc = n < 0 ? -n : n;
    return s->poc > 0;
}

void otevriPamet(int sirka, int vyska) {
    static const graf_ovladac *const jen_pamet[] = {&graf_pamet};
    nastavGrafiku(jen_pamet, 1);
    grafPametVelikost(sirka, vyska);
    int drv = 0, mode = 0;
    initgraph(&drv, &mode, "");
}

void nsNaPixel(benchmark::State &stav, int pixelu) {
    // Time per pixel drawn: the rate inverted, shown in ns.
    stav.counters["na_pixel"] = benchmark::Counter(static_cast<double>(pixelu),
                                                   benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}

void zaklad(benchmark::State &stav, Velikost v) {
    otevriPamet(v.sirka, v.vyska);
    const int mx = getmaxx(), my = getmaxy();
    for (auto _ : stav) {
        for (int i = 0; i < my; i++)
            for (int j = 0; j < mx; j++) putpixel(j, i, (i + j) & 15);
        benchmark::ClobberMemory();
    }
    nsNaPixel(stav, mx * my);
    closegraph();
}

// One renderer on one scene: zbuf when zbufem, else vid2.
void rendererBench(benchmark::State &stav, Nactena *s, Velikost v, bool zbufem) {
    if (!nacti(s)) {
        stav.SkipWithError("no polygon in the scene");
        return;
    }
    otevriPamet(v.sirka, v.vyska);
    const int mx = getmaxx(), my = getmaxy();
    for (auto _ : stav) {
        if (zbufem)
            benchmark::DoNotOptimize(zbuf(s->mn, s->poc, mx, my));
        else
            vid2(s->mn, s->poc, mx, my);
        benchmark::ClobberMemory();
    }
    nsNaPixel(stav, mx * my);
    closegraph();
}

// Registers the benchmarks for every scene of scenes/ that holds a polygon.
struct Registrace {
    Registrace() {
        for (const Velikost &v : velikosti)
            benchmark::RegisterBenchmark(
                ("zaklad_putpixel/" + std::to_string(v.sirka) + "x" + std::to_string(v.vyska)).c_str(),
                zaklad, v);
        std::vector<std::filesystem::path> soubory;
        std::error_code chyba;
        for (const auto &e : std::filesystem::directory_iterator(KRESLO_ZDROJ "/scenes", chyba))
            if (e.path().extension() == ".txt") soubory.push_back(e.path());
        std::sort(soubory.begin(), soubory.end());
        for (const auto &cesta : soubory) {
            Nactena *s = new Nactena;   // lives for the whole run
            s->cesta = cesta.string();
            std::string jmeno = cesta.stem().string();
            for (const Velikost &v : velikosti) {
                std::string rozmer = std::to_string(v.sirka) + "x" + std::to_string(v.vyska);
                benchmark::RegisterBenchmark(("zbuf/" + jmeno + "/" + rozmer).c_str(), rendererBench, s, v, true);
                benchmark::RegisterBenchmark(("vid2/" + jmeno + "/" + rozmer).c_str(), rendererBench, s, v, false);
            }
        }
    }
} registrace;

} // namespace
