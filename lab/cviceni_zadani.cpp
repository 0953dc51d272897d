// An exercise's assignment: a few "key: value" lines a teacher writes, read with a
// message naming the line of anything that is not understood.
//
//   # Which polygon is seen, and how deep
//   scene: pruniky.txt
//   scene: generate polygons=6 vertices=5 seed=3 overlap=stack
//   questions: visible 3, depth 2
//   algorithms: zbuf, vid2
//   size: 320x240
//   tolerance: 0.05
//   language: en
//   seed: 7
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "lab/cviceni.h"
#include "lab/radka.h"
#include "render/algoritmy.h"

namespace {

const char *T(const char *en, const char *cs) { return jazykLabu() == "cs" ? cs : en; }

std::string orez(const std::string &t) {
    size_t a = t.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    size_t b = t.find_last_not_of(" \t\r");
    return t.substr(a, b - a + 1);
}

// The words of t, split at spaces, tabs and commas.
std::vector<std::string> slova(const std::string &t) {
    std::vector<std::string> r;
    std::string w;
    for (char c : t + " ") {
        if (c == ' ' || c == '\t' || c == ',' || c == '\r') {
            if (!w.empty()) r.push_back(w);
            w.clear();
        } else {
            w += c;
        }
    }
    return r;
}

bool nactiSoubor(const std::string &cesta, std::string *text) {
    std::error_code e;
    if (!std::filesystem::is_regular_file(cesta, e)) return false;
    std::ifstream f(cesta, std::ios::binary);
    if (!f) return false;
    std::stringstream s;
    s << f.rdbuf();
    *text = s.str();
    return true;
}

// The folder of the running binary, "" when unknown.
std::string slozkaProgramu() {
    std::error_code e;
    std::filesystem::path p = std::filesystem::read_symlink("/proc/self/exe", e);
    return e ? std::string() : p.parent_path().string();
}

// "generate polygons=6 vertices=5 seed=3 overlap=stack frame": the generated scene's text.
bool generovana(const std::vector<std::string> &w, std::string *text, std::string *co) {
    parametry_sceny p;
    for (size_t k = 1; k < w.size(); k++) {
        const std::string &s = w[k];
        const size_t rov = s.find('=');
        const std::string klic = s.substr(0, rov), hodnota = rov == std::string::npos ? "" : s.substr(rov + 1);
        long long v = 0;
        if (klic == "frame" && rov == std::string::npos) {
            p.ramec = true;
        } else if (klic == "polygons" && prectiCele(hodnota, 1, MAX_MNOHOUHELNIKU, &v)) {
            p.polygonu = static_cast<int>(v);
        } else if (klic == "vertices" && prectiCele(hodnota, 3, 300, &v)) {
            p.vrcholu = static_cast<int>(v);
        } else if (klic == "seed" && prectiCele(hodnota, 0, UINT32_MAX, &v)) {
            p.seed = static_cast<uint32_t>(v);
        } else if (klic == "overlap" && (hodnota == "interpenetrate" || hodnota == "stack" || hodnota == "random")) {
            p.prekryv = hodnota == "interpenetrate" ? PREKRYTI_PRONIKA
                        : hodnota == "stack"        ? PREKRYTI_VRSTVY
                                                    : PREKRYTI_NAHODNE;
        } else {
            *co = sestav(T("generate does not take '%s' (polygons=1..15, vertices=3..300, seed=N, "
                           "overlap=interpenetrate|stack|random, frame)",
                           "generate nebere '%s' (polygons=1..15, vertices=3..300, seed=N, "
                           "overlap=interpenetrate|stack|random, frame)"),
                         s.c_str());
            return false;
        }
    }
    return generujScenu(p, text, co);
}

} // namespace

std::vector<std::string> slozkySCenami(const std::string &slozka_zadani) {
    std::vector<std::string> r{slozka_zadani.empty() ? "." : slozka_zadani};
    if (const char *e = std::getenv("KRESLOSTROJ_SCENES"); e && *e) r.push_back(e);
    r.push_back((std::filesystem::path(r[0]) / ".." / "scenes").string());
    if (std::string p = slozkaProgramu(); !p.empty())
        r.push_back((std::filesystem::path(p) / ".." / "share" / "kreslostroj" / "scenes").string());
    return r;
}

bool prectiZadani(const std::string &cesta, const std::string &text, zadani *z, std::string *chyba) {
    return prectiZadani(cesta, text, slozkySCenami(std::filesystem::path(cesta).parent_path().string()), z, chyba);
}

bool prectiZadani(const std::string &cesta, const std::string &text, const std::vector<std::string> &slozky, zadani *z,
                  std::string *chyba) {
    *z = zadani{};
    bool dano[8] = {};   // questions, algorithms, size, tolerance, language, seed
    std::istringstream vstup(text);
    std::string radek;
    int cislo = 0;
    auto chybne = [&](const std::string &co) {
        *chyba = cesta + ":" + std::to_string(cislo) + ": " + co;
        return false;
    };
    while (std::getline(vstup, radek)) {
        cislo++;
        if (const size_t h = radek.find('#'); h != std::string::npos) radek.erase(h);
        radek = orez(radek);
        if (radek.empty()) continue;
        const size_t dvojtecka = radek.find(':');
        if (dvojtecka == std::string::npos)
            return chybne(T("expected 'key: value' (scene, scenes, questions, algorithms, size, tolerance, "
                            "language, seed)",
                            "cekam 'klic: hodnota' (scene, scenes, questions, algorithms, size, tolerance, "
                            "language, seed)"));
        const std::string klic = orez(radek.substr(0, dvojtecka)), hodnota = orez(radek.substr(dvojtecka + 1));
        const std::vector<std::string> w = slova(hodnota);
        if (w.empty()) return chybne(sestav(T("'%s' has no value", "'%s' nema hodnotu"), klic.c_str()));
        const char *jednou[] = {"questions", "algorithms", "size", "tolerance", "language", "seed"};
        for (int k = 0; k < 6; k++) {
            if (klic != jednou[k]) continue;
            if (dano[k]) return chybne(sestav(T("'%s' is given twice", "'%s' je zadano dvakrat"), klic.c_str()));
            dano[k] = true;
        }
        if (klic == "scene" || klic == "scenes") {
            std::vector<std::string> jmena = w;
            if (klic == "scene" && w[0] == "generate") {
                scena_zadani s{hodnota, ""};
                std::string co;
                if (!generovana(w, &s.text, &co)) return chybne(co);
                z->sceny.push_back(s);
                continue;
            }
            if (klic == "scene" && w.size() > 1)
                return chybne(T("one scene a 'scene' line (several: 'scenes: a.txt b.txt')",
                                "jedna scena na radek 'scene' (vice: 'scenes: a.txt b.txt')"));
            for (const std::string &j : jmena) {
                scena_zadani s{j, ""};
                bool nalezeno = false;
                if (std::filesystem::path(j).is_absolute()) {
                    nalezeno = nactiSoubor(j, &s.text);
                } else {
                    for (const std::string &d : slozky)
                        if ((nalezeno = nactiSoubor((std::filesystem::path(d) / j).string(), &s.text))) break;
                }
                if (!nalezeno)
                    return chybne(sestav(T("no scene file %s beside the assignment nor among the sample scenes",
                                           "soubor sceny %s neni u zadani ani mezi ukazkovymi scenami"),
                                         j.c_str()));
                z->sceny.push_back(s);
            }
        } else if (klic == "questions") {
            // "visible 3, depth 2": a type and its count, or a type alone for one.
            for (size_t k = 0; k < w.size(); k++) {
                const int t = najdiTyp(w[k]);
                if (t < 0)
                    return chybne(sestav(T("no question type '%s' (visible, depth, covering, span, overwritten)",
                                           "neznamy typ otazky '%s' (visible, depth, covering, span, overwritten)"),
                                         w[k].c_str()));
                long long n = 1;
                if (k + 1 < w.size() && najdiTyp(w[k + 1]) < 0) {
                    if (!prectiCele(w[k + 1], 1, 100, &n))
                        return chybne(sestav(T("'%s' is no count of questions (1..100)",
                                               "'%s' neni pocet otazek (1..100)"),
                                             w[k + 1].c_str()));
                    k++;
                }
                z->otazky.push_back({static_cast<typ_otazky>(t), static_cast<int>(n)});
            }
        } else if (klic == "algorithms") {
            for (const std::string &a : w) {
                const int i = najdiAlgoritmus(a.c_str());
                if (i < 0) {
                    std::string vsechny;
                    for (const std::string &j : jmenaAlgoritmu()) vsechny += (vsechny.empty() ? "" : ", ") + j;
                    return chybne(sestav(T("no algorithm '%s' (%s)", "neznamy algoritmus '%s' (%s)"), a.c_str(),
                                         vsechny.c_str()));
                }
                z->algoritmy.push_back(static_cast<algoritmus>(i));
            }
        } else if (klic == "size") {
            velikost v;
            if (w.size() != 1 || !prectiVelikost(w[0], &v))
                return chybne(sestav(T("'%s' is no size WxH (sides 2..%d)", "'%s' neni velikost WxH (strany 2..%d)"),
                                     hodnota.c_str(), NEJVIC));
            z->w = v.w;
            z->h = v.h;
        } else if (klic == "tolerance") {
            char *konec = nullptr;
            const double t = std::strtod(w[0].c_str(), &konec);
            if (w.size() != 1 || *konec || !(t >= 0) || t > 1e6)
                return chybne(sestav(T("'%s' is no tolerance (a number 0 or more)",
                                       "'%s' neni tolerance (cislo 0 a vic)"),
                                     hodnota.c_str()));
            z->tolerance = t;
        } else if (klic == "language") {
            if (w.size() != 1 || (w[0] != "en" && w[0] != "cs"))
                return chybne(sestav(T("'%s' is no language (en, cs)", "'%s' neni jazyk (en, cs)"), hodnota.c_str()));
            z->jazyk = w[0];
        } else if (klic == "seed") {
            long long s = 0;
            if (w.size() != 1 || !prectiCele(w[0], 0, UINT32_MAX, &s))
                return chybne(sestav(T("'%s' is no seed (0..4294967295)", "'%s' neni seed (0..4294967295)"),
                                     hodnota.c_str()));
            z->seed = static_cast<uint32_t>(s);
        } else {
            return chybne(sestav(T("no key '%s' (scene, scenes, questions, algorithms, size, tolerance, language, "
                                   "seed)",
                                   "neznamy klic '%s' (scene, scenes, questions, algorithms, size, tolerance, "
                                   "language, seed)"),
                                 klic.c_str()));
        }
    }
    cislo = std::max(cislo, 1);
    if (z->sceny.empty()) return chybne(T("no scene: add 'scene: FILE.txt'", "zadna scena: pridejte 'scene: SOUBOR.txt'"));
    if (z->otazky.empty())
        return chybne(T("no questions: add 'questions: visible 3, depth 2'",
                        "zadne otazky: pridejte 'questions: visible 3, depth 2'"));
    if (z->algoritmy.empty()) z->algoritmy.push_back(ALG_ZBUF);
    return true;
}
