// sweep -a: the algorithms of the table measured at every point of a sweep (each
// algorithm's median time in its lecture form and its operations, and the scene's
// depth complexity), written as CSV, one row a point and algorithm, as JSON with
// each algorithm's own counters, and plotted as a series an algorithm.
#include <string>
#include <vector>

#include "lab/lab.h"
#include "render/algoritmy.h"

namespace {

bool casuje(const volby_mereni &o) { return o.formy[FORMA_PREDNASKA]; }

} // namespace

long kresleniBoduAlgoritmu(size_t algoritmu, const volby_mereni &o) {
    return static_cast<long>(algoritmu) * ((casuje(o) ? o.n + 1 : 0) + 1) + 1;
}

bool zmerBodAlgoritmu(const scena_lab &s, int W, int H, const std::vector<algoritmus> &a, const volby_mereni &o,
                      const std::function<void()> &krok, bod_algoritmu *b, std::string *chyba) {
    *b = bod_algoritmu();
    b->scena = s.jmeno;
    b->w = W;
    b->h = H;
    b->polygonu = s.poc;
    for (int i = 0; i < s.poc; i++) b->vrcholu += s.mn[i].pocet_bodu;
    b->algoritmy = a;
    for (algoritmus x : a) {
        if (casuje(o)) {
            std::vector<double> ns;
            if (!casujKresleni(s, x, FORMA_PREDNASKA, W, H, o.n, &ns, chyba, krok)) return false;
            b->median_ns.push_back(spocti(ns).median_ms * 1e6);
        }
        // The work in a drawing of its own, apart from the timed ones: its counters
        // kept for the JSON, the operations they make for the CSV and the plot.
        std::vector<int64_t> pocty(MAX_CITACU, 0);
        if (!spoctiPraciAlgoritmu(s, x, W, H, pocty.data(), chyba)) return false;
        pocty.resize(static_cast<size_t>(algoritmy_zakryti[x].pocet_citacu));
        b->operaci.push_back(operaci(algoritmy_zakryti[x], pocty.data()));
        b->pocty.push_back(std::move(pocty));
        if (krok) krok();
    }
    slozitost_sceny sl;
    if (!zmerSlozitost(s, W, H, &sl, chyba)) return false;
    b->hloubka_prumer = sl.hloubka_prumer;
    b->hloubka_max = sl.hloubka_max;
    if (krok) krok();
    return true;
}

std::string csvSweepAlgoritmu(const std::vector<bod_algoritmu> &b, const volby_mereni &o) {
    std::string t = "scene,width,height,pixels,polygons,vertices,depth_complexity_mean,depth_complexity_max,"
                    "algorithm,time_ns,operations\n";
    for (const bod_algoritmu &x : b)
        for (size_t k = 0; k < x.algoritmy.size(); k++) {
            t += csvPole(x.scena);
            t += sestav(",%d,%d,%ld,%d,%ld,%.4f,%d,%s,", x.w, x.h, pixeluKreslenych(x.w, x.h), x.polygonu, x.vrcholu,
                        x.hloubka_prumer, x.hloubka_max, jmenoAlgoritmu(x.algoritmy[k]));
            // Not timed (--measure work): no time.
            if (casuje(o) && k < x.median_ns.size()) t += sestav("%.0f", x.median_ns[k]);
            t += sestav(",%lld\n", static_cast<long long>(x.operaci[k]));
        }
    return t;
}

std::string jsonSweepAlgoritmu(const std::vector<bod_algoritmu> &b, const volby_mereni &o) {
    std::string t = "[";
    for (size_t i = 0; i < b.size(); i++) {
        const bod_algoritmu &x = b[i];
        t.append(i ? "," : "").append("\n  {\"scene\": ").append(jsonRetezec(x.scena));
        t += sestav(", \"width\": %d, \"height\": %d, \"pixels\": %ld, \"polygons\": %d, \"vertices\": %ld, "
                    "\"depth_complexity_mean\": %.4f, \"depth_complexity_max\": %d",
                    x.w, x.h, pixeluKreslenych(x.w, x.h), x.polygonu, x.vrcholu, x.hloubka_prumer, x.hloubka_max);
        for (size_t k = 0; k < x.algoritmy.size(); k++) {
            t.append(", \"").append(jmenoAlgoritmu(x.algoritmy[k])).append("\": {");
            if (casuje(o) && k < x.median_ns.size()) t += sestav("\"time_ns\": %.0f, ", x.median_ns[k]);
            t += "\"work\": {" + jsonPraceAlgoritmu(algoritmy_zakryti[x.algoritmy[k]], x.pocty[k].data()) + "}}";
        }
        t += "}";
    }
    return t + "\n]\n";
}

graf grafSweepAlgoritmu(const std::vector<bod_algoritmu> &b, const std::vector<std::string> &rady,
                        const volby_mereni &o, const std::string &nad_cim, const std::string &popis_x) {
    const texty_lab &tl = textyLabu();
    graf g;
    g.popis_x = popis_x;
    g.nadpis = sestav(casuje(o) ? tl.graf_casu : tl.graf_prace, nad_cim.c_str());
    g.popis_y = casuje(o) ? tl.osa_casu : tl.osa_prace;
    if (b.empty()) return g;
    const std::vector<algoritmus> &a = b.front().algoritmy;
    const size_t k = a.size();
    // A colour for each algorithm; the scenes after the first dashed.
    for (size_t r = 0; r < rady.size(); r++)
        for (size_t d = 0; d < k; d++) {
            rada_grafu rg;
            rg.jmeno = (rady.size() > 1 ? rady[r] + " " : "") + jmenoAlgoritmu(a[d]);
            rg.barva = static_cast<int>(d);
            rg.carkovana = r > 0;
            g.rady.push_back(rg);
        }
    for (const bod_algoritmu &x : b)
        for (size_t d = 0; d < k; d++) {
            rada_grafu &rg = g.rady[static_cast<size_t>(x.rada) * k + d];
            rg.x.push_back(x.x);
            rg.y.push_back(casuje(o) ? x.median_ns[d] / 1e6 : static_cast<double>(x.operaci[d]));
        }
    return g;
}
