// The lab's big pictures on several threads (lab/lab.h: nakresli with vlaken): one
// picture of scenes/patnact.txt at 3840x2160 as render draws it (the memory screen
// opened, the rows drawn in bands, the picture copied out; no PNG written), in both
// forms of zbuf and vid2, on 1, 2, 4, 8 and 16 threads. Wall-clock time; the
// speed-up over one thread is the ratio of two rows' times. The target: vid2 in
// the lecture form (render -a vid2) at least 5 times faster on 8 threads than on 1.
//
// Names: vlakna/ALGORITHM/FORM/THREADS, e.g. vlakna/vid2/lecture/8.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "lab/lab.h"

namespace {

constexpr int W = 3840, H = 2160;

const scena_lab &patnact() {
    static scena_lab s;
    static bool nacteno = false;
    if (!nacteno) {
        labZacni();
        std::string chyba;
        nactiScenuLab(std::string(KRESLO_ZDROJ) + "/scenes/patnact.txt", nullptr, &s, &chyba);
        nacteno = true;
    }
    return s;
}

void kresleni(benchmark::State &stav, algoritmus a, forma f, int vlaken) {
    const scena_lab &s = patnact();
    if (s.poc == 0) {
        stav.SkipWithError("cannot read scenes/patnact.txt");
        return;
    }
    std::vector<unsigned char> obraz;
    std::string chyba;
    for (auto _ : stav) {
        if (!nakresli(s, a, f, W, H, &obraz, &chyba, vlaken)) {
            stav.SkipWithError(chyba.c_str());
            return;
        }
        benchmark::DoNotOptimize(obraz.data());
    }
    stav.counters["threads"] = vlaken;
}

const int registrace = [] {
    for (algoritmus a : {ALG_VID2, ALG_ZBUF})
        for (forma f : {FORMA_PREDNASKA, FORMA_RYCHLA})
            for (int n : {1, 2, 4, 8, 16})
                benchmark::RegisterBenchmark(
                    ("vlakna/" + std::string(jmenoAlgoritmu(a)) + "/" + jmenoFormy(f) + "/" + std::to_string(n))
                        .c_str(),
                    kresleni, a, f, n)
                    ->Unit(benchmark::kMillisecond)
                    ->UseRealTime();
    return 0;
}();

} // namespace
