// time -a: any algorithms of the table measured side by side, each with its times in
// the forms it has, its work under its own keys and the operations they make
// (render/algoritmy.h), as a table for people, CSV and JSON.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "lab/lab.h"
#include "render/algoritmy.h"

namespace {

constexpr forma FORMY[] = {FORMA_PREDNASKA, FORMA_RYCHLA};

bool merenaForma(const mereni_algoritmu &m, size_t k, forma f, const volby_mereni &o) {
    return o.formy[f] && (f == FORMA_PREDNASKA || m.ma_rychlou[k]);
}

std::string jmenoVarianty(algoritmus a, forma f) {
    return std::string(jmenoAlgoritmu(a)) + (f == FORMA_RYCHLA ? "_fast" : "");
}

double nsNaPixel(const mereni_algoritmu &m, const statistika &s) {
    const long p = pixeluKreslenych(m.w, m.h);
    return p > 0 ? s.median_ms * 1e6 / static_cast<double>(p) : 0;
}

} // namespace

long kresleniAlgoritmu(const std::vector<algoritmus> &a, const volby_mereni &o) {
    long n = 0;
    for (algoritmus x : a) {
        for (forma f : FORMY)
            if (o.formy[f] && (f == FORMA_PREDNASKA || algoritmy_zakryti[x].kresliRychle)) n += o.n + 1;
        if (o.prace) n++;
    }
    return n;
}

bool zmerAlgoritmy(const scena_lab &s, int W, int H, const std::vector<algoritmus> &a, const volby_mereni &o,
                   const std::function<void()> &krok, mereni_algoritmu *m, std::string *chyba) {
    *m = mereni_algoritmu();
    m->scena = s.jmeno;
    m->w = W;
    m->h = H;
    m->n = o.n;
    m->algoritmy = a;
    for (auto &v : m->st) v.assign(a.size(), statistika{});
    m->pocty.assign(a.size(), {});
    for (size_t k = 0; k < a.size(); k++) {
        const algoritmus_zakryti &alg = algoritmy_zakryti[a[k]];
        m->ma_rychlou.push_back(alg.kresliRychle != nullptr);
        for (forma f : FORMY) {
            if (!merenaForma(*m, k, f, o)) continue;
            std::vector<double> ns;
            if (!casujKresleni(s, a[k], f, W, H, o.n, &ns, chyba, krok)) return false;
            m->st[f][k] = spocti(ns);
        }
        if (!o.prace) continue;
        // The work in a drawing of its own, apart from the timed ones.
        m->pocty[k].assign(MAX_CITACU, 0);
        if (!spoctiPraciAlgoritmu(s, a[k], W, H, m->pocty[k].data(), chyba)) return false;
        m->pocty[k].resize(static_cast<size_t>(alg.pocet_citacu));
        if (krok) krok();
    }
    return true;
}

std::string tabulkaAlgoritmu(const std::vector<mereni_algoritmu> &m, const volby_mereni &o) {
    const texty_lab &tl = textyLabu();
    std::string t;
    for (size_t i = 0; i < m.size(); i++) {
        const mereni_algoritmu &x = m[i];
        t += (i ? "\n" : "") + x.scena + "  " + std::to_string(x.w) + "x" + std::to_string(x.h) + "\n";
        for (size_t k = 0; k < x.algoritmy.size(); k++) {
            std::string r = sestav("  %-10s", jmenoAlgoritmu(x.algoritmy[k]));
            for (forma f : FORMY)
                if (merenaForma(x, k, f, o))
                    r += sestav("  %s %s %.3f ms", f == FORMA_RYCHLA ? tl.forma_rychla : tl.forma_prednaska, tl.median,
                                x.st[f][k].median_ms);
            if (o.prace)
                r += sestav("  %s %lld", tl.operace,
                            static_cast<long long>(operaci(algoritmy_zakryti[x.algoritmy[k]], x.pocty[k].data())));
            t += r + "\n";
            if (!o.prace) continue;
            const algoritmus_zakryti &alg = algoritmy_zakryti[x.algoritmy[k]];
            // The counters after it, in lines that fit the program's 80 columns.
            std::string p = "   ";
            for (int c = 0; c < alg.pocet_citacu; c++) {
                const std::string kus = sestav(" %s %lld%s", textKlice(alg.citace[c].klic).c_str(),
                                               static_cast<long long>(x.pocty[k][static_cast<size_t>(c)]),
                                               c + 1 < alg.pocet_citacu ? "," : "");
                if (p.size() > 3 && p.size() + kus.size() > 80) {
                    t += p + "\n";
                    p = "   ";
                }
                p += kus;
            }
            t += p + "\n";
        }
    }
    return t;
}

std::string csvAlgoritmu(const std::vector<mereni_algoritmu> &m, const volby_mereni &o) {
    if (m.empty()) return "scene,width,height,n\n";
    const mereni_algoritmu &p = m[0];
    std::string t = "scene,width,height,n";
    for (size_t k = 0; k < p.algoritmy.size(); k++)
        for (forma f : FORMY)
            if (merenaForma(p, k, f, o))
                for (const char *c : {"_min_ms", "_median_ms", "_max_ms", "_ns_per_pixel"})
                    t.append(",").append(jmenoVarianty(p.algoritmy[k], f)).append(c);
    if (o.prace)
        for (algoritmus a : p.algoritmy) {
            const algoritmus_zakryti &alg = algoritmy_zakryti[a];
            for (int c = 0; c < alg.pocet_citacu; c++) t.append(",").append(alg.jmeno).append("_").append(alg.citace[c].klic);
            t.append(",").append(alg.jmeno).append("_operations");
        }
    t += "\n";
    for (const mereni_algoritmu &x : m) {
        t += csvPole(x.scena) + "," + std::to_string(x.w) + "," + std::to_string(x.h) + "," + std::to_string(x.n);
        for (size_t k = 0; k < x.algoritmy.size(); k++)
            for (forma f : FORMY)
                if (merenaForma(x, k, f, o)) {
                    const statistika &s = x.st[f][k];
                    for (double v : {s.min_ms, s.median_ms, s.max_ms}) t.append(",").append(sestav("%.4f", v));
                    t.append(",").append(sestav("%.3f", nsNaPixel(x, s)));
                }
        if (o.prace)
            for (size_t k = 0; k < x.algoritmy.size(); k++) {
                for (int64_t v : x.pocty[k]) t.append(",").append(std::to_string(v));
                t.append(",").append(std::to_string(operaci(algoritmy_zakryti[x.algoritmy[k]], x.pocty[k].data())));
            }
        t += "\n";
    }
    return t;
}

std::string jsonAlgoritmu(const std::vector<mereni_algoritmu> &m, const volby_mereni &o) {
    std::string t = "[";
    for (size_t i = 0; i < m.size(); i++) {
        const mereni_algoritmu &x = m[i];
        t.append(i ? "," : "").append("\n  {\"scene\": ").append(jsonRetezec(x.scena));
        t.append(", \"width\": ").append(std::to_string(x.w)).append(", \"height\": ").append(std::to_string(x.h));
        t.append(", \"n\": ").append(std::to_string(x.n));
        for (size_t k = 0; k < x.algoritmy.size(); k++) {
            // The lecture form's times at the algorithm's level, the fast form's under
            // "fast", the work under "work" with the operations.
            std::vector<std::string> pole;
            for (forma f : FORMY) {
                if (!merenaForma(x, k, f, o)) continue;
                const statistika &s = x.st[f][k];
                std::string c = "\"min_ms\": " + sestav("%.4f", s.min_ms) + ", \"median_ms\": " + sestav("%.4f", s.median_ms);
                c.append(", \"max_ms\": ").append(sestav("%.4f", s.max_ms));
                c.append(", \"ns_per_pixel\": ").append(sestav("%.3f", nsNaPixel(x, s)));
                pole.push_back(f == FORMA_RYCHLA ? "\"fast\": {" + c + "}" : c);
            }
            if (o.prace) {
                pole.push_back("\"work\": {" + jsonPraceAlgoritmu(algoritmy_zakryti[x.algoritmy[k]], x.pocty[k].data()) + "}");
            }
            std::string c;
            for (const std::string &p : pole) c.append(c.empty() ? "" : ", ").append(p);
            t.append(", \"").append(jmenoAlgoritmu(x.algoritmy[k])).append("\": {").append(c).append("}");
        }
        t += "}";
    }
    return t + "\n]\n";
}
