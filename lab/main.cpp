// kreslostroj-lab COMMAND [OPTIONS]: the command line of the lesson-preparation tool.
// Data goes to stdout, messages to stderr; exit 0 on success, 1 when the run found no
// polygon to work on, 2 for a usage error or a file that cannot be read or written.
#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "lab/lab.h"
#include "lab/vyklad.h"
#include "platform/konzole.h"

namespace {

constexpr int OK = 0, NE = 1, CHYBA = 2;

// ------------------------------------------------------- option values ----

struct velikost {
    int w = 640, h = 480;
};

constexpr int NEJVIC = 8192;   // the largest screen side the lab draws

// "WxH" with both sides 1..NEJVIC; false when the text is not one.
bool prectiVelikost(const std::string &t, velikost *v) {
    int w = 0, h = 0;
    char konec = 0;
    if (std::sscanf(t.c_str(), "%dx%d%c", &w, &h, &konec) != 2) return false;
    if (w < 1 || h < 1 || w > NEJVIC || h > NEJVIC) return false;
    *v = {w, h};
    return true;
}

std::string chybaVelikosti(const std::string &t) {
    return "'" + t + "' is not a size WxH with sides 1.." + std::to_string(NEJVIC);
}

// Sizes that the validators below have let through.
std::vector<velikost> velikosti(const std::vector<std::string> &texty) {
    std::vector<velikost> vs(texty.size());
    for (size_t i = 0; i < texty.size(); i++) prectiVelikost(texty[i], &vs[i]);
    return vs;
}

const CLI::Validator VELIKOST(
    [](std::string &t) {
        velikost v;
        return prectiVelikost(t, &v) ? std::string() : chybaVelikosti(t);
    },
    "WxH");

std::vector<std::string> rozdelCarkami(const std::string &t) {
    std::vector<std::string> v;
    size_t od = 0;
    for (;;) {
        size_t c = t.find(',', od);
        v.push_back(t.substr(od, c == std::string::npos ? std::string::npos : c - od));
        if (c == std::string::npos) return v;
        od = c + 1;
    }
}

const CLI::Validator SEZNAM_VELIKOSTI(
    [](std::string &t) {
        for (const std::string &k : rozdelCarkami(t)) {
            velikost v;
            if (!prectiVelikost(k, &v)) return chybaVelikosti(k);
        }
        return std::string();
    },
    "WxH,WxH,...");

// "YAW,PITCH" in degrees.
bool prectiOtoceni(const std::string &t, otoceni *o) {
    double a = 0, b = 0;
    char konec = 0;
    if (std::sscanf(t.c_str(), "%lf,%lf%c", &a, &b, &konec) != 2) return false;
    if (!std::isfinite(a) || !std::isfinite(b)) return false;
    *o = {a, b};
    return true;
}

const CLI::Validator OTOCENI(
    [](std::string &t) {
        otoceni o;
        return prectiOtoceni(t, &o) ? std::string() : "'" + t + "' is not YAW,PITCH in degrees";
    },
    "YAW,PITCH");

// "A..B" or "N": the values a sweep takes. Every whole number when there are 16 or
// fewer, else 12 spread evenly on a log scale (a cost that grows is seen best so).
bool prectiRozsah(const std::string &t, int nejmin, int nejvic, std::vector<int> *v) {
    int a = 0, b = 0;
    char konec = 0;
    if (std::sscanf(t.c_str(), "%d..%d%c", &a, &b, &konec) != 2) {
        if (std::sscanf(t.c_str(), "%d%c", &a, &konec) != 1) return false;
        b = a;
    }
    if (a < nejmin || b > nejvic || a > b) return false;
    v->clear();
    if (b - a < 16) {
        for (int i = a; i <= b; i++) v->push_back(i);
        return true;
    }
    for (int i = 0; i < 12; i++) {
        int x = static_cast<int>(std::lround(a * std::pow(static_cast<double>(b) / a, i / 11.0)));
        if (v->empty() || x > v->back()) v->push_back(x);
    }
    return true;
}

CLI::Validator rozsah(int nejmin, int nejvic) {
    return CLI::Validator(
        [nejmin, nejvic](std::string &t) {
            std::vector<int> v;
            return prectiRozsah(t, nejmin, nejvic, &v)
                       ? std::string()
                       : "'" + t + "' is not N or A..B within " + std::to_string(nejmin) + ".." +
                             std::to_string(nejvic);
        },
        "A..B");
}

void zprava(const std::string &t) { std::fprintf(stderr, "kreslostroj-lab: %s\n", t.c_str()); }

// ------------------------------------------------------------ scenes ----

// The turn's notes on a scene read for drawing go to stderr. OK, or NE when no
// polygon is left to draw.
int kNakresleni(const scena_lab &s) {
    for (const std::string &p : s.poznamky) zprava(s.jmeno + ": " + p);
    if (s.poc == 0) {
        zprava(s.jmeno + ": no polygon to draw");
        return NE;
    }
    return OK;
}

// Reads a scene for drawing; the reader's reports and the turn's notes go to stderr.
// OK, NE when no polygon is left to draw, CHYBA when the file cannot be read.
int nactiKreslenou(const std::string &cesta, const otoceni *turn, scena_lab *s) {
    std::string chyba;
    if (!nactiScenuLab(cesta, turn, s, &chyba)) {
        zprava(chyba);
        return CHYBA;
    }
    if (s->vysledek <= 0) zprava(cesta + ": the reader's reports:\n" + s->hlaseni);
    return kNakresleni(*s);
}

// ---------------------------------------------------------- progress ----

// A bar on stderr, only when stderr is a terminal and the run has taken over a second.
struct postup {
    long celkem = 0, hotovo = 0;
    int64_t zacatek = hodiny();
    bool ukazan = false;
    void krok() {
        hotovo++;
        if (!isatty(STDERR_FILENO)) return;
        double s = static_cast<double>(hodiny() - zacatek) / tikuZaSekundu();
        if (s < 1 && !ukazan) return;
        ukazan = true;
        int plno = celkem ? static_cast<int>(40 * hotovo / celkem) : 40;
        std::fprintf(stderr, "\r[%-40s] %3ld%%", std::string(static_cast<size_t>(plno), '#').c_str(),
                     celkem ? 100 * hotovo / celkem : 100);
        std::fflush(stderr);
    }
    ~postup() {
        if (ukazan) std::fprintf(stderr, "\r%50s\r", "");
    }
};

std::string csvPole(const std::string &t) {
    if (t.find_first_of(",\"\n") == std::string::npos) return t;
    std::string r = "\"";
    for (char c : t) r += c == '"' ? std::string("\"\"") : std::string(1, c);
    return r + "\"";
}

std::string jsonRetezec(const std::string &t) {
    std::string r = "\"";
    for (char c : t) {
        if (c == '"' || c == '\\') r += std::string("\\") + c;
        else if (static_cast<unsigned char>(c) < 0x20) {
            char b[8];
            std::snprintf(b, sizeof b, "\\u%04x", c);
            r += b;
        } else r += c;
    }
    return r + "\"";
}

// ---------------------------------------------------------- commands ----

int prikazCheck(const std::string &cesta) {
    scena_lab s;
    std::string chyba;
    if (!nactiScenuLab(cesta, nullptr, &s, &chyba)) {
        zprava(chyba);
        return CHYBA;
    }
    std::fputs(textKontroly(s).c_str(), stdout);
    return s.poc > 0 ? OK : NE;
}

bool zapisObraz(const std::string &cesta, const std::vector<unsigned char> &pix, int w, int h,
                int meritko, const std::vector<unsigned int> &paleta) {
    std::string chyba;
    bool ok = zapisCely(
        cesta, [&](FILE *f, std::string *proc) { return zapisPng(f, pix.data(), w, h, meritko, paleta, proc); },
        &chyba);
    if (!ok) zprava(chyba);
    return ok;
}

// A text file written whole (see zapisCely); false after a message.
bool zapisText(const std::string &cesta, const std::string &text) {
    std::string chyba;
    bool ok = zapisCely(
        cesta,
        [&text](FILE *f, std::string *proc) {
            bool zapsano = std::fwrite(text.data(), 1, text.size(), f) == text.size();
            if (!zapsano) *proc = "short write";
            return zapsano;
        },
        &chyba);
    if (!ok) zprava(chyba);
    return ok;
}

bool velikostObrazu(int w, int h, int meritko) {
    if (static_cast<double>(w) * meritko * h * meritko > 268435456.0) {
        zprava("--scale: a picture of " + std::to_string(w * static_cast<long>(meritko)) + "x" +
               std::to_string(h * static_cast<long>(meritko)) + " pixels is too large");
        return false;
    }
    return true;
}

int prikazRender(const std::string &cesta, const std::string &alg, const velikost &v, int meritko,
                 const std::string &vystup, const otoceni *turn, const volby_mapy &mapa) {
    if (!velikostObrazu(v.w, v.h, meritko)) return CHYBA;
    scena_lab s;
    int k = nactiKreslenou(cesta, turn, &s);
    if (k != OK) return k;
    std::vector<unsigned char> obraz;
    std::string chyba;
    if (!mapa.co.empty()) {
        if (zapisMapu(s, alg == "vid2" ? ALG_VID2 : ALG_ZBUF, mapaZeJmena(mapa.co), v.w, v.h, meritko, vystup,
                      mapa.jazyk, &chyba)) return OK;
        zprava(chyba);
        return CHYBA;
    }
    if (!nakresli(s, alg == "vid2" ? ALG_VID2 : ALG_ZBUF, v.w, v.h, &obraz, &chyba)) {
        zprava(chyba);
        return CHYBA;
    }
    return zapisObraz(vystup, obraz, v.w, v.h, meritko, paleta16()) ? OK : CHYBA;
}

int prikazDiff(const std::string &cesta, const velikost &v, int meritko, const std::string &vystup,
               const otoceni *turn) {
    if (!velikostObrazu(3 * v.w + 8, v.h, meritko)) return CHYBA;
    scena_lab s;
    int k = nactiKreslenou(cesta, turn, &s);
    if (k != OK) return k;
    std::vector<unsigned char> z, d;
    std::string chyba;
    if (!nakresli(s, ALG_ZBUF, v.w, v.h, &z, &chyba) || !nakresli(s, ALG_VID2, v.w, v.h, &d, &chyba)) {
        zprava(chyba);
        return CHYBA;
    }
    int w = 0, h = 0;
    std::vector<unsigned char> obraz = obrazRozdilu(z, d, v.w, v.h, &w, &h);
    if (!zapisObraz(vystup, obraz, w, h, meritko, paletaRozdilu())) return CHYBA;
    std::fputs(textRozdilu(porovnejObrazy(z, d, v.w, v.h)).c_str(), stdout);
    return OK;
}

// One row of time: both algorithms on one scene at one size.
struct radek_casu {
    std::string scena;
    velikost v;
    int n = 0;
    statistika st[2];
    double pomer() const { return st[ALG_ZBUF].median_ms > 0 ? st[ALG_VID2].median_ms / st[ALG_ZBUF].median_ms : 0; }
    double nsNaPixel(algoritmus a) const { return st[a].median_ms * 1e6 / (static_cast<double>(v.w) * v.h); }
};

bool zmer(const scena_lab &s, const velikost &v, int n, postup *p, radek_casu *r) {
    r->scena = s.jmeno;
    r->v = v;
    r->n = n;
    for (algoritmus a : {ALG_ZBUF, ALG_VID2}) {
        std::vector<double> ns;
        std::string chyba;
        if (!casujKresleni(s, a, v.w, v.h, n, &ns, &chyba, [p] { p->krok(); })) {
            zprava(chyba);
            return false;
        }
        r->st[a] = spocti(ns);
    }
    return true;
}

int prikazTime(const std::vector<std::string> &sceny, const std::vector<std::string> &texty_velikosti, int n,
               bool csv, bool json, const otoceni *turn) {
    std::vector<std::unique_ptr<scena_lab>> s;
    for (const std::string &c : sceny) {
        s.push_back(std::make_unique<scena_lab>());
        int k = nactiKreslenou(c, turn, s.back().get());
        if (k != OK) return k;
    }
    std::vector<velikost> vs = velikosti(texty_velikosti);
    if (vs.empty()) vs.emplace_back();
    postup p;
    p.celkem = static_cast<long>(s.size() * vs.size()) * 2 * n;
    std::vector<radek_casu> radky;
    for (const auto &sc : s)
        for (const velikost &v : vs) {
            radky.emplace_back();
            if (!zmer(*sc, v, n, &p, &radky.back())) return CHYBA;
        }

    if (csv) {
        std::printf("scene,width,height,n,zbuf_min_ms,zbuf_median_ms,zbuf_max_ms,vid2_min_ms,"
                    "vid2_median_ms,vid2_max_ms,ratio,zbuf_ns_per_pixel,vid2_ns_per_pixel\n");
        for (const radek_casu &r : radky)
            std::printf("%s,%d,%d,%d,%.4f,%.4f,%.4f,%.4f,%.4f,%.4f,%.3f,%.3f,%.3f\n", csvPole(r.scena).c_str(),
                        r.v.w, r.v.h, r.n, r.st[0].min_ms, r.st[0].median_ms, r.st[0].max_ms,
                        r.st[1].min_ms, r.st[1].median_ms, r.st[1].max_ms, r.pomer(),
                        r.nsNaPixel(ALG_ZBUF), r.nsNaPixel(ALG_VID2));
        return OK;
    }
    if (json) {
        std::printf("[");
        for (size_t i = 0; i < radky.size(); i++) {
            const radek_casu &r = radky[i];
            std::printf("%s\n  {\"scene\": %s, \"width\": %d, \"height\": %d, \"n\": %d", i ? "," : "",
                        jsonRetezec(r.scena).c_str(), r.v.w, r.v.h, r.n);
            for (algoritmus a : {ALG_ZBUF, ALG_VID2})
                std::printf(", \"%s\": {\"min_ms\": %.4f, \"median_ms\": %.4f, \"max_ms\": %.4f, "
                            "\"ns_per_pixel\": %.3f}",
                            jmenoAlgoritmu(a), r.st[a].min_ms, r.st[a].median_ms, r.st[a].max_ms, r.nsNaPixel(a));
            std::printf(", \"ratio\": %.3f}", r.pomer());
        }
        std::printf("\n]\n");
        return OK;
    }
    size_t sirka = 5;
    for (const radek_casu &r : radky) sirka = std::max(sirka, r.scena.size());
    std::printf("%-*s  %-9s  %26s  %26s  %9s  %13s\n", static_cast<int>(sirka), "", "",
                "zbuf ms", "vid2 ms", "", "ns per pixel");
    std::printf("%-*s  %-9s  %8s %8s %8s  %8s %8s %8s  %9s  %6s %6s\n", static_cast<int>(sirka), "scene", "size",
                "min", "median", "max", "min", "median", "max", "vid2/zbuf", "zbuf", "vid2");
    for (const radek_casu &r : radky) {
        char v[24];
        std::snprintf(v, sizeof v, "%dx%d", r.v.w, r.v.h);
        std::printf("%-*s  %-9s  %8.3f %8.3f %8.3f  %8.3f %8.3f %8.3f  %9.2f  %6.2f %6.2f\n",
                    static_cast<int>(sirka), r.scena.c_str(), v, r.st[0].min_ms, r.st[0].median_ms,
                    r.st[0].max_ms, r.st[1].min_ms, r.st[1].median_ms, r.st[1].max_ms, r.pomer(),
                    r.nsNaPixel(ALG_ZBUF), r.nsNaPixel(ALG_VID2));
    }
    return OK;
}

struct volby_sweep {
    std::vector<std::string> sceny;
    std::string velikosti = "160x120,320x240,640x480,1280x960,1920x1080,3840x2160";
    std::string velikost = "640x480";
    int n = 5;
    std::string vystup, csv;
    std::string polygonu, vrcholu;
    uint32_t seed = 1;
    std::string prekryv = "random";
    bool turn_dano = false;
    otoceni turn;
};

prekryti druhPrekryti(const std::string &t) {
    return t == "interpenetrate" ? PREKRYTI_PRONIKA : t == "stack" ? PREKRYTI_VRSTVY : PREKRYTI_NAHODNE;
}

int prikazSweep(const volby_sweep &o) {
    const otoceni *turn = o.turn_dano ? &o.turn : nullptr;
    std::vector<int> polygonu, vrcholu;
    prectiRozsah(o.polygonu.empty() ? "6" : o.polygonu, 1, MAX_MNOHOUHELNIKU, &polygonu);
    prectiRozsah(o.vrcholu.empty() ? "5" : o.vrcholu, 3, 300, &vrcholu);
    const bool generovane = polygonu.size() > 1 || vrcholu.size() > 1;
    if (generovane && !o.sceny.empty()) {
        zprava("sweep: give scenes, or a range of --polygons or --vertices for generated scenes, not both");
        return CHYBA;
    }
    if (polygonu.size() > 1 && vrcholu.size() > 1) {
        zprava("sweep: a range of --polygons or of --vertices, not both at once");
        return CHYBA;
    }
    if (!generovane && o.sceny.empty()) {
        zprava("sweep: give at least one SCENE, or a range of --polygons or --vertices");
        return CHYBA;
    }

    // The points: (scene, size) pairs; a generated scene per value of the range.
    struct bod {
        std::unique_ptr<scena_lab> s;
        velikost v;
        double x;
        int rada;
    };
    std::vector<bod> body;
    std::vector<std::string> rady;
    graf g;
    g.popis_y = "median time of a drawing (ms)";
    if (generovane) {
        velikost v;
        prectiVelikost(o.velikost, &v);
        const bool podle_polygonu = polygonu.size() > 1;
        for (int p : polygonu)
            for (int m : vrcholu) {
                parametry_sceny ps;
                ps.polygonu = p;
                ps.vrcholu = m;
                ps.seed = o.seed;
                ps.prekryv = druhPrekryti(o.prekryv);
                std::string text, chyba;
                if (!generujScenu(ps, &text, &chyba)) {
                    zprava(chyba);
                    return CHYBA;
                }
                bod b{std::make_unique<scena_lab>(), v, static_cast<double>(podle_polygonu ? p : m), 0};
                nactiScenuZTextu("generated (polygons " + std::to_string(p) + ", vertices " + std::to_string(m) +
                                     ", seed " + std::to_string(o.seed) + ")",
                                 text, turn, b.s.get());
                if (int k = kNakresleni(*b.s); k != OK) return k;
                body.push_back(std::move(b));
            }
        rady.push_back("generated, " + o.prekryv);
        g.popis_x = podle_polygonu ? "polygons in the scene" : "vertices per polygon";
        g.nadpis = std::string("Drawing time against the number of ") +
                   (podle_polygonu ? "polygons" : "vertices") + " at " + o.velikost;
    } else {
        std::vector<velikost> vs = velikosti(rozdelCarkami(o.velikosti));
        for (size_t i = 0; i < o.sceny.size(); i++) {
            for (const velikost &v : vs) {
                bod b{std::make_unique<scena_lab>(), v, static_cast<double>(v.w) * v.h, static_cast<int>(i)};
                int k = nactiKreslenou(o.sceny[i], turn, b.s.get());
                if (k != OK) return k;
                body.push_back(std::move(b));
            }
            rady.push_back(o.sceny[i]);
        }
        g.popis_x = "pixels on the screen";
        g.nadpis = "Drawing time against the screen size";
    }

    postup p;
    p.celkem = static_cast<long>(body.size()) * 2 * o.n;
    std::string csv = "scene,width,height,pixels,polygons,vertices,zbuf_median_ms,vid2_median_ms,ratio\n";
    for (size_t r = 0; r < rady.size(); r++)
        for (algoritmus a : {ALG_ZBUF, ALG_VID2}) {
            rada_grafu rg;
            rg.jmeno = (rady.size() > 1 ? rady[r] + " " : "") + jmenoAlgoritmu(a);
            rg.barva = rady.size() > 1 ? static_cast<int>(r) : a;
            rg.carkovana = a == ALG_VID2;
            g.rady.push_back(rg);
        }
    for (const bod &b : body) {
        radek_casu r;
        if (!zmer(*b.s, b.v, o.n, &p, &r)) return CHYBA;
        long vrcholu_celkem = 0;
        for (int i = 0; i < b.s->poc; i++) vrcholu_celkem += b.s->mn[i].pocet_bodu;
        char t[160];
        std::snprintf(t, sizeof t, ",%d,%d,%ld,%d,%ld,%.4f,%.4f,%.3f\n", b.v.w, b.v.h,
                      static_cast<long>(b.v.w) * b.v.h, b.s->poc, vrcholu_celkem, r.st[0].median_ms,
                      r.st[1].median_ms, r.pomer());
        csv += csvPole(b.s->jmeno) + t;
        for (algoritmus a : {ALG_ZBUF, ALG_VID2}) {
            rada_grafu &rg = g.rady[static_cast<size_t>(2 * b.rada + a)];
            rg.x.push_back(b.x);
            rg.y.push_back(r.st[a].median_ms);
        }
    }

    if (!zapisText(o.vystup, svgGrafu(g))) return CHYBA;
    if (o.csv.empty()) {
        std::fputs(csv.c_str(), stdout);
        return OK;
    }
    return zapisText(o.csv, csv) ? OK : CHYBA;
}

int prikazGenerate(const parametry_sceny &p, const std::string &vystup) {
    std::string text, chyba;
    if (!generujScenu(p, &text, &chyba)) {
        zprava(chyba);
        return CHYBA;
    }
    if (vystup.empty()) {
        std::fwrite(text.data(), 1, text.size(), stdout);
        return OK;
    }
    return zapisText(vystup, text) ? OK : CHYBA;
}

void pridejTurn(CLI::App *a, std::string *turn) {
    a->add_option("--turn", *turn,
                  "Turn the scene about the centre of its bounds before drawing: yaw about the "
                  "vertical axis, then pitch about the horizontal one, in degrees. Polygons seen "
                  "edge-on at that angle are left out with a note on stderr.")
        ->check(OTOCENI);
}

} // namespace

int main(int argc, char **argv) {
    labZacni();

    CLI::App app{"kreslostroj-lab: pictures, comparisons and timings of the two hidden-surface "
                 "renderers (the row z-buffer zbuf and the per-pixel test vid2), for preparing lessons."};
    app.set_version_flag("--version", std::string(KRESLO_VERZE));
    app.require_subcommand(1);
    app.footer("Sizes are WxH of the screen (default 640x480); the renderers draw columns 0..W-2 "
               "and rows 0..H-2, as the program does.\n"
               "Example: kreslostroj-lab diff scenes/prekryv.txt -o prekryv.png\n"
               "Run 'kreslostroj-lab COMMAND --help' for a command's options.");

    // check
    std::string c_scena;
    CLI::App *check = app.add_subcommand("check", "Print the reader's reports and a table of the stored polygons.");
    check->add_option("SCENE", c_scena, "Scene file")->required();
    check->footer("Exit 0 when at least one polygon was stored, 1 when none, 2 when the file cannot be read.\n"
                  "Example: kreslostroj-lab check scenes/chyby.txt");

    // render
    std::string r_scena, r_alg = "zbuf", r_vel = "640x480", r_vystup, r_turn;
    int r_meritko = 1;
    CLI::App *render = app.add_subcommand("render", "Draw a scene with one renderer into an indexed PNG.");
    render->add_option("SCENE", r_scena, "Scene file")->required();
    render->add_option("-a,--algorithm", r_alg, "Renderer: zbuf or vid2")
        ->check(CLI::IsMember({"zbuf", "vid2"}))->capture_default_str();
    render->add_option("-s,--size", r_vel, "Screen size WxH")->check(VELIKOST)->capture_default_str();
    render->add_option("--scale", r_meritko, "Each screen pixel as a KxK block")
        ->check(CLI::Range(1, 16))->capture_default_str();
    render->add_option("-o,--output", r_vystup, "The PNG to write")->required();
    pridejTurn(render, &r_turn);
    volby_mapy r_mapa;
    volbyMapy(render, &r_mapa);
    render->footer("Example: kreslostroj-lab render scenes/prekryv.txt -a vid2 -s 320x240 --scale 2 -o prekryv.png");

    // diff
    std::string d_scena, d_vel = "640x480", d_vystup, d_turn;
    int d_meritko = 1;
    CLI::App *diff = app.add_subcommand(
        "diff", "Draw a scene with both renderers: three panels (zbuf, vid2, the differing pixels "
                "in white on a dimmed copy) into a PNG, and the counts on stdout.");
    diff->add_option("SCENE", d_scena, "Scene file")->required();
    diff->add_option("-s,--size", d_vel, "Screen size WxH")->check(VELIKOST)->capture_default_str();
    diff->add_option("--scale", d_meritko, "Each screen pixel as a KxK block")
        ->check(CLI::Range(1, 16))->capture_default_str();
    diff->add_option("-o,--output", d_vystup, "The PNG to write")->required();
    pridejTurn(diff, &d_turn);
    diff->footer("A differing pixel lies on a colour edge when a neighbour in its row has another colour "
                 "in either picture.\nExample: kreslostroj-lab diff scenes/jednotky.txt -s 320x240 -o jednotky.png");

    // time
    std::vector<std::string> t_sceny, t_vel;
    std::string t_turn;
    int t_n = 30;
    bool t_csv = false, t_json = false;
    CLI::App *time = app.add_subcommand(
        "time", "Time N drawings of each renderer per scene and size: min, median, max, the ratio "
                "vid2/zbuf of the medians, ns per pixel.");
    time->add_option("SCENE", t_sceny, "Scene files")->required();
    time->add_option("-s,--size", t_vel, "Screen size WxH; may be given more than once (default 640x480)")
        ->check(VELIKOST);
    time->add_option("-n", t_n, "Drawings per renderer, after one warm-up")
        ->check(CLI::Range(1, 100000))->capture_default_str();
    CLI::Option *o_csv = time->add_flag("--csv", t_csv, "CSV instead of the table");
    time->add_flag("--json", t_json, "JSON instead of the table")->excludes(o_csv);
    pridejTurn(time, &t_turn);
    time->footer("Example: kreslostroj-lab time scenes/prekryv.txt scenes/patnact.txt -s 640x480 -s 1280x960 -n 20");

    // sweep
    volby_sweep w;
    std::string w_turn;
    CLI::App *sweep = app.add_subcommand(
        "sweep", "Plot the median times of both renderers against the screen size, or against the "
                 "scene's size with generated scenes: an SVG plot and the numbers as CSV.");
    sweep->add_option("SCENE", w.sceny, "Scene files (not with a range of --polygons or --vertices)");
    sweep->add_option("--sizes", w.velikosti, "Screen sizes to sweep over")
        ->check(SEZNAM_VELIKOSTI)->capture_default_str();
    sweep->add_option("-s,--size", w.velikost, "Screen size for generated scenes")
        ->check(VELIKOST)->capture_default_str();
    sweep->add_option("-n", w.n, "Drawings per renderer and point, after one warm-up")
        ->check(CLI::Range(1, 100000))->capture_default_str();
    sweep->add_option("-o,--output", w.vystup, "The SVG plot to write")->required();
    sweep->add_option("--csv", w.csv, "Write the numbers to this file instead of stdout");
    sweep->add_option("--polygons", w.polygonu, "Generated scenes of N or A..B polygons (1..15; default 6)")
        ->check(rozsah(1, MAX_MNOHOUHELNIKU));
    sweep->add_option("--vertices", w.vrcholu, "Generated scenes with N or A..B vertices a polygon (3..300; default 5)")
        ->check(rozsah(3, 300));
    sweep->add_option("--seed", w.seed, "Seed of the generated scenes")->capture_default_str();
    sweep->add_option("--overlap", w.prekryv, "How generated polygons overlap: interpenetrate, stack or random")
        ->check(CLI::IsMember({"interpenetrate", "stack", "random"}))->capture_default_str();
    pridejTurn(sweep, &w_turn);
    sweep->footer("A range A..B takes every whole number when it holds 16 or fewer, else 12 values spread on "
                  "a log scale. Generated scenes of one seed grow by adding polygons: the scene of N+1 "
                  "polygons is that of N and one more.\nExamples: kreslostroj-lab sweep scenes/prekryv.txt -o velikost.svg\n"
                  "          kreslostroj-lab sweep --polygons 1..15 -o polygony.svg --csv polygony.csv");

    // generate
    parametry_sceny g;
    std::string g_prekryv = "random", g_vystup;
    CLI::App *generate = app.add_subcommand(
        "generate", "Write a random valid scene: convex planar polygons, none edge-on; the same "
                    "options give the same bytes, and the reader stores every polygon with no report.");
    generate->add_option("--polygons", g.polygonu, "Number of polygons")->check(CLI::Range(1, MAX_MNOHOUHELNIKU))
        ->capture_default_str();
    generate->add_option("--vertices", g.vrcholu, "Vertices of each polygon")->check(CLI::Range(3, 300))
        ->capture_default_str();
    generate->add_option("--seed", g.seed, "Seed of the random numbers")->capture_default_str();
    generate->add_option("--overlap", g_prekryv,
                         "interpenetrate (planes that cut each other), stack (layers apart) or random")
        ->check(CLI::IsMember({"interpenetrate", "stack", "random"}))->capture_default_str();
    generate->add_option("-o,--output", g_vystup, "The scene file to write (default stdout)");
    generate->footer("Example: kreslostroj-lab generate --polygons 8 --vertices 6 --seed 7 -o nahodna.txt");

    registrujExplain(app);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError &e) {
        if (dynamic_cast<const CLI::RuntimeError *>(&e)) return e.get_exit_code();
        // Help and version are answers (exit 0); any other error is a usage error.
        return app.exit(e) == 0 ? OK : CHYBA;
    }

    auto turn = [](const std::string &t, otoceni *o) -> const otoceni * {
        if (t.empty()) return nullptr;
        prectiOtoceni(t, o);
        return o;
    };
    otoceni o;
    if (*check) return prikazCheck(c_scena);
    if (*render) {
        velikost v;
        prectiVelikost(r_vel, &v);
        return prikazRender(r_scena, r_alg, v, r_meritko, r_vystup, turn(r_turn, &o), r_mapa);
    }
    if (*diff) {
        velikost v;
        prectiVelikost(d_vel, &v);
        return prikazDiff(d_scena, v, d_meritko, d_vystup, turn(d_turn, &o));
    }
    if (*time) return prikazTime(t_sceny, t_vel, t_n, t_csv, t_json, turn(t_turn, &o));
    if (*sweep) {
        w.turn_dano = turn(w_turn, &w.turn) != nullptr;
        return prikazSweep(w);
    }
    if (*generate) {
        g.prekryv = druhPrekryti(g_prekryv);
        return prikazGenerate(g, g_vystup);
    }
    if (app.got_subcommand("explain")) return OK;
    return CHYBA;
}
