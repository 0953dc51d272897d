// The work of compare: every algorithm of the table on one scene, its median time,
// its operations and the memory of its buffers, beside the scene's complexity; and
// the table, the CSV and the JSON of such comparisons. The table gives each value
// also relative to a base algorithm's, as the textbooks print their tables of costs.
#include <string>
#include <vector>

#include "lab/lab.h"
#include "render/algoritmy.h"

namespace {

// The base's row of a comparison (every comparison holds every algorithm).
const porovnani_algoritmu &radekZakladu(const porovnani &p, algoritmus zaklad) {
    for (const porovnani_algoritmu &r : p.algoritmy)
        if (r.a == zaklad) return r;
    return p.algoritmy.front();
}

// A value relative to the base's; false when the base's is 0.
bool pomer(double v, double zaklad, double *r) {
    if (zaklad == 0) return false;
    *r = v / zaklad;
    return true;
}

std::string pomerTextem(double v, double zaklad) {
    double r = 0;
    return pomer(v, zaklad, &r) ? sestav("%.2f", r) : "-";
}

std::string pomerJson(double v, double zaklad) {
    double r = 0;
    return pomer(v, zaklad, &r) ? sestav("%.4f", r) : "null";
}

} // namespace

long kresleniPorovnani(int n) { return static_cast<long>(pocet_algoritmu_zakryti) * (n + 2) + 2; }

bool porovnej(const scena_lab &s, int W, int H, int n, const std::function<void()> &krok, porovnani *p,
              std::string *chyba) {
    *p = porovnani();
    p->scena = s.jmeno;
    p->w = W;
    p->h = H;
    p->n = n;
    p->polygonu = s.poc;
    long vrcholu = 0;
    for (int i = 0; i < s.poc; i++) vrcholu += s.mn[i].pocet_bodu;
    for (int k = 0; k < pocet_algoritmu_zakryti; k++) {
        const algoritmus a = static_cast<algoritmus>(k);
        const algoritmus_zakryti &alg = algoritmy_zakryti[k];
        porovnani_algoritmu r{a};
        std::vector<double> ns;
        if (!casujKresleni(s, a, FORMA_PREDNASKA, W, H, n, &ns, chyba, krok)) return false;
        r.median_ns = spocti(ns).median_ms * 1e6;
        // The work in a drawing of its own, apart from the timed ones.
        int64_t pocty[MAX_CITACU];
        if (!spoctiPraciAlgoritmu(s, a, W, H, pocty, chyba)) return false;
        if (krok) krok();
        r.operaci = operaci(alg, pocty);
        r.pamet = alg.pamet(s.poc, vrcholu, W - 1, H - 1);
        p->algoritmy.push_back(r);
    }
    if (!zmerSlozitost(s, W, H, &p->slozitost, chyba)) return false;
    if (krok) {
        krok();
        krok();
    }
    return true;
}

std::string tabulkaPorovnani(const std::vector<porovnani> &p, algoritmus zaklad) {
    const texty_porovnani &tp = textyLabu().porovnani;
    std::string t;
    for (size_t i = 0; i < p.size(); i++) {
        const porovnani &x = p[i];
        const slozitost_sceny &sl = x.slozitost;
        if (i) t += "\n";
        t += sestav(tp.scena, x.scena.c_str(), x.w, x.h, x.polygonu);
        t += sestav(tp.slozitost, sestav("%.2f", sl.hloubka_prumer).c_str(), sl.hloubka_max, sl.viditelnych_useku,
                    sestav("%.2f", sl.nejhorsi_radek).c_str());
        // The measured values, then the same relative to the base's.
        t += sestav("%-10s %10s %12s %10s  ", "", "", "", "") +
             sestav("%24s", sestav(tp.vuci, jmenoAlgoritmu(zaklad)).c_str()) + "\n";
        t += sestav("%-10s %10s %12s %10s  %6s %10s %6s\n", tp.sloupce[0], tp.sloupce[1], tp.sloupce[2],
                    tp.sloupce[3], tp.sloupce_pomeru[0], tp.sloupce_pomeru[1], tp.sloupce_pomeru[2]);
        const porovnani_algoritmu &z = radekZakladu(x, zaklad);
        for (const porovnani_algoritmu &r : x.algoritmy)
            t += sestav("%-10s %10.3f %12lld %10lld  %6s %10s %6s\n", jmenoAlgoritmu(r.a), r.median_ns / 1e6,
                        static_cast<long long>(r.operaci), static_cast<long long>(r.pamet),
                        pomerTextem(r.median_ns, z.median_ns).c_str(),
                        pomerTextem(static_cast<double>(r.operaci), static_cast<double>(z.operaci)).c_str(),
                        pomerTextem(static_cast<double>(r.pamet), static_cast<double>(z.pamet)).c_str());
    }
    return t;
}

std::string csvPorovnani(const std::vector<porovnani> &p) {
    std::string t = "scene,width,height,algorithm,time_ns,operations,memory_bytes,depth_complexity_mean,"
                    "depth_complexity_max,visible_spans,worst_row_ratio\n";
    for (const porovnani &x : p)
        for (const porovnani_algoritmu &r : x.algoritmy)
            t += csvPole(x.scena) + sestav(",%d,%d,%s,%.0f,%lld,%lld,%.4f,%d,%ld,%.4f\n", x.w, x.h, jmenoAlgoritmu(r.a),
                                           r.median_ns, static_cast<long long>(r.operaci),
                                           static_cast<long long>(r.pamet), x.slozitost.hloubka_prumer,
                                           x.slozitost.hloubka_max, x.slozitost.viditelnych_useku,
                                           x.slozitost.nejhorsi_radek);
    return t;
}

std::string jsonPorovnani(const std::vector<porovnani> &p, algoritmus zaklad) {
    std::string t = "[";
    for (size_t i = 0; i < p.size(); i++) {
        const porovnani &x = p[i];
        const slozitost_sceny &sl = x.slozitost;
        t.append(i ? "," : "").append("\n  {\"scene\": ");
        t += jsonRetezec(x.scena) +
             sestav(", \"width\": %d, \"height\": %d, \"n\": %d, \"polygons\": %d", x.w, x.h, x.n, x.polygonu) +
             sestav(", \"depth_complexity_mean\": %.4f, \"depth_complexity_max\": %d, \"visible_spans\": %ld, "
                    "\"worst_row_ratio\": %.4f",
                    sl.hloubka_prumer, sl.hloubka_max, sl.viditelnych_useku, sl.nejhorsi_radek) +
             ", \"base\": \"" + jmenoAlgoritmu(zaklad) + "\", \"algorithms\": [";
        const porovnani_algoritmu &z = radekZakladu(x, zaklad);
        for (size_t k = 0; k < x.algoritmy.size(); k++) {
            const porovnani_algoritmu &r = x.algoritmy[k];
            t.append(k ? "," : "").append("\n    {\"algorithm\": \"").append(jmenoAlgoritmu(r.a)).append("\"");
            t +=
                 sestav(", \"time_ns\": %.0f, \"operations\": %lld, \"memory_bytes\": %lld", r.median_ns,
                        static_cast<long long>(r.operaci), static_cast<long long>(r.pamet)) +
                 ", \"relative\": {\"time\": " + pomerJson(r.median_ns, z.median_ns) +
                 ", \"operations\": " + pomerJson(static_cast<double>(r.operaci), static_cast<double>(z.operaci)) +
                 ", \"memory\": " + pomerJson(static_cast<double>(r.pamet), static_cast<double>(z.pamet)) + "}}";
        }
        t += "\n  ]}";
    }
    return t + "\n]\n";
}
