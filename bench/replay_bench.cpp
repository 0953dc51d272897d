// Replay (lab/prehravani.h) at 640x480 on the sample scenes: preparing a run (one
// watched drawing), and a seek, the state at a position found by drawing again.
// Each seek benchmark goes round 17 positions spread over the run (its start, the
// end and the steps between) and reports, beside the mean, the slowest seek it saw
// (worst_ms); the target is a seek of at most 50 ms.
//
// Names: priprava/zbuf|vid2/scene, seek/zbuf|vid2/scene, okno/zbuf|vid2/scene (a
// seek with the window of the following steps the page steps through).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "lab/lab.h"
#include "lab/prehravani.h"

namespace {

constexpr int W = 640, H = 480;

struct Beh {
    std::string cesta;
    algoritmus a;
    scena_lab s;
    beh_prehravani b;
    bool pripraven = false;
};

bool priprav(Beh *r, benchmark::State &stav) {
    std::string chyba;
    if (!r->pripraven) {
        if (!nactiScenuLab(r->cesta, nullptr, &r->s, &chyba) || r->s.poc == 0 || !pripravBeh(r->s, r->a, W, H, &r->b, &chyba)) {
            stav.SkipWithError(("cannot prepare " + r->cesta + ": " + chyba).c_str());
            return false;
        }
        r->pripraven = true;
    }
    return true;
}

void priprava(benchmark::State &stav, Beh *r) {
    if (!priprav(r, stav)) return;
    beh_prehravani b;
    std::string chyba;
    for (auto _ : stav) {
        pripravBeh(r->s, r->a, W, H, &b, &chyba);
        benchmark::DoNotOptimize(b.pocet);
    }
}

void hledani(benchmark::State &stav, Beh *r, bool okno) {
    if (!priprav(r, stav)) return;
    constexpr int POLOH = 17;
    std::string chyba;
    stav_behu st;
    okno_behu o;
    double nejhorsi = 0;
    int k = 0;
    for (auto _ : stav) {
        const int64_t krok = r->b.pocet * (k % POLOH) / (POLOH - 1);
        k++;
        const auto t0 = std::chrono::steady_clock::now();
        if (okno) oknoBehu(r->b, krok, OKNO_NEJVIC, &o, &chyba);
        else stavBehu(r->b, krok, &st, &chyba);
        const auto t1 = std::chrono::steady_clock::now();
        nejhorsi = std::max(nejhorsi, std::chrono::duration<double, std::milli>(t1 - t0).count());
        benchmark::DoNotOptimize(st.krok);
    }
    stav.counters["worst_ms"] = nejhorsi;
    stav.counters["steps"] = static_cast<double>(r->b.pocet);
}

struct Registrace {
    Registrace() {
        std::vector<std::string> sceny;
        for (const auto &e : std::filesystem::directory_iterator(std::string(KRESLO_ZDROJ) + "/scenes"))
            if (e.path().extension() == ".txt") sceny.push_back(e.path().string());
        std::sort(sceny.begin(), sceny.end());
        for (const std::string &c : sceny)
            for (algoritmus a : {ALG_ZBUF, ALG_VID2}) {
                Beh *r = new Beh;   // lives for the whole run
                r->cesta = c;
                r->a = a;
                const std::string jmeno = std::string(jmenoAlgoritmu(a)) + "/" + std::filesystem::path(c).stem().string();
                benchmark::RegisterBenchmark(("priprava/" + jmeno).c_str(), priprava, r)->Unit(benchmark::kMillisecond);
                benchmark::RegisterBenchmark(("seek/" + jmeno).c_str(), hledani, r, false)
                    ->Unit(benchmark::kMillisecond)->Iterations(34);
                benchmark::RegisterBenchmark(("okno/" + jmeno).c_str(), hledani, r, true)
                    ->Unit(benchmark::kMillisecond)->Iterations(34);
            }
    }
} registrace;

} // namespace
