// Cost per pixel of the two renderers on the sample scenes, lecture forms and
// engineered forms (render/), beside two baselines over the same frame: a bare loop
// of byte stores, and putpixel for every pixel. Drawn on the memory screen, so
// nothing is shown. bench/tabulka.sh prints the table with geometric means.
//
// Names: bajty/WxH, bajty_simd/WxH, putpixel/WxH, then zbuf|zbuf_rychle|vid2|vid2_rychle/scene/WxH
// (zbuf and vid2 the lecture forms, *_rychle the engineered ones), and the other
// algorithms of the table (render/algoritmy.h) by the lab's name: zfull/scene/WxH ...
// Every one draws getmaxx() x getmaxy() pixels, as the menu's drawing does.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/grafika.h"
#include "render/algoritmy.h"
#include "vzor.h"

namespace {

struct Velikost {
    int sirka, vyska;
};
const Velikost velikosti[] = {{640, 480}, {1920, 1080}};

std::string rozmer(Velikost v) { return std::to_string(v.sirka) + "x" + std::to_string(v.vyska); }

// One sample scene, read on its first use (not while statics are being set up:
// the console and the heap must be ready) and kept for the whole run.
struct Nactena {
    std::string cesta;
    Vzor v;
    bool nactena = false;
};

bool nacti(Nactena *s) {
    if (!s->nactena) {
        nactiVzor(s->cesta, &s->v);
        s->nactena = true;
    }
    return s->v.poc > 0;
}

void nsNaPixel(benchmark::State &stav, int pixelu) {
    // Time per pixel drawn: the rate inverted, shown in ns.
    stav.counters["na_pixel"] = benchmark::Counter(static_cast<double>(pixelu),
                                                   benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}

// The floor: a plain loop over the frame, row by row, storing one byte per pixel
// into an array of the frame's size, the value worked out per pixel as the putpixel
// loop does. Kept one store per pixel (the compiler's loop vectoriser off), as a
// putpixel loop must do; bajty_simd lets the compiler write 16 bytes at a time.
template <bool simd>
void bajtyRadku(unsigned char *p, int sirka, int mx, int my);

template <>
#if defined(__clang__)
void bajtyRadku<false>(unsigned char *p, int sirka, int mx, int my) {
    for (int i = 0; i < my; i++) {
#pragma clang loop vectorize(disable) interleave(disable)
        for (int j = 0; j < mx; j++) p[static_cast<size_t>(i) * static_cast<size_t>(sirka) + static_cast<size_t>(j)] =
            static_cast<unsigned char>((i + j) & 15);
    }
}
#else
__attribute__((optimize("no-tree-vectorize"))) void bajtyRadku<false>(unsigned char *p, int sirka, int mx, int my) {
    for (int i = 0; i < my; i++)
        for (int j = 0; j < mx; j++) p[static_cast<size_t>(i) * static_cast<size_t>(sirka) + static_cast<size_t>(j)] =
            static_cast<unsigned char>((i + j) & 15);
}
#endif

template <>
void bajtyRadku<true>(unsigned char *p, int sirka, int mx, int my) {
    for (int i = 0; i < my; i++)
        for (int j = 0; j < mx; j++) p[static_cast<size_t>(i) * static_cast<size_t>(sirka) + static_cast<size_t>(j)] =
            static_cast<unsigned char>((i + j) & 15);
}

template <bool simd>
void bajty(benchmark::State &stav, Velikost v) {
    const int mx = v.sirka - 1, my = v.vyska - 1;
    std::vector<unsigned char> snimek(static_cast<size_t>(v.sirka) * static_cast<size_t>(v.vyska));
    for (auto _ : stav) {
        unsigned char *p = snimek.data();
        benchmark::DoNotOptimize(p);
        bajtyRadku<simd>(p, v.sirka, mx, my);
        benchmark::ClobberMemory();
    }
    nsNaPixel(stav, mx * my);
}

// putpixel for every pixel of the frame.
void putpixelem(benchmark::State &stav, Velikost v) {
    otevriPametovouObrazovku(v.sirka, v.vyska);
    const int mx = getmaxx(), my = getmaxy();
    for (auto _ : stav) {
        for (int i = 0; i < my; i++)
            for (int j = 0; j < mx; j++) putpixel(j, i, (i + j) & 15);
        benchmark::ClobberMemory();
    }
    nsNaPixel(stav, mx * my);
    closegraph();
}

// One renderer on one scene.
void rendererBench(benchmark::State &stav, Nactena *s, Velikost v, renderer kresli) {
    if (!nacti(s)) {
        stav.SkipWithError("no polygon in the scene");
        return;
    }
    otevriPametovouObrazovku(v.sirka, v.vyska);
    const int mx = getmaxx(), my = getmaxy();
    for (auto _ : stav) {
        kresli(s->v.mn, s->v.poc, mx, my);
        benchmark::ClobberMemory();
    }
    nsNaPixel(stav, mx * my);
    closegraph();
}

// One algorithm of the table on one scene, its lecture form watched by nobody.
void algoritmusBench(benchmark::State &stav, Nactena *s, Velikost v, const algoritmus_zakryti *a) {
    if (!nacti(s)) {
        stav.SkipWithError("no polygon in the scene");
        return;
    }
    otevriPametovouObrazovku(v.sirka, v.vyska);
    const int mx = getmaxx(), my = getmaxy();
    for (auto _ : stav) {
        if (a->kresli(s->v.mn, s->v.poc, mx, my) != 1) {
            stav.SkipWithError("no memory for the buffers");
            break;
        }
        benchmark::ClobberMemory();
    }
    nsNaPixel(stav, mx * my);
    closegraph();
}

// Registers the benchmarks for every scene of scenes/ that holds a polygon.
struct Registrace {
    Registrace() {
        for (const Velikost &v : velikosti) {
            benchmark::RegisterBenchmark(("bajty/" + rozmer(v)).c_str(), bajty<false>, v);
            benchmark::RegisterBenchmark(("bajty_simd/" + rozmer(v)).c_str(), bajty<true>, v);
            benchmark::RegisterBenchmark(("putpixel/" + rozmer(v)).c_str(), putpixelem, v);
        }
        const struct {
            const char *jmeno;
            renderer kresli;
        } renderery[] = {{"zbuf", kresliZbuf},
                         {"zbuf_rychle", kresliZbufRychle},
                         {"vid2", kresliVid2},
                         {"vid2_rychle", kresliVid2Rychle}};
        for (const std::string &cesta : vzoroveSceny()) {
            Nactena *s = new Nactena;   // lives for the whole run
            s->cesta = cesta;
            std::string jmeno = std::filesystem::path(cesta).stem().string();
            for (const Velikost &v : velikosti)
                for (const auto &r : renderery)
                    benchmark::RegisterBenchmark((std::string(r.jmeno) + "/" + jmeno + "/" + rozmer(v)).c_str(),
                                                 rendererBench, s, v, r.kresli);
            // zbuf and vid2 are above; the others at the size of the program's screen.
            for (int k = 2; k < pocet_algoritmu_zakryti; k++)
                benchmark::RegisterBenchmark(
                    (std::string(algoritmy_zakryti[k].jmeno) + "/" + jmeno + "/" + rozmer(velikosti[0])).c_str(),
                    algoritmusBench, s, velikosti[0], &algoritmy_zakryti[k]);
        }
    }
} registrace;

} // namespace
