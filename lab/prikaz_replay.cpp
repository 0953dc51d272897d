// kreslostroj-lab replay: a drawing by any algorithm of the table stopped at any step
// (the screen so far as a PNG, the state panel as an SVG, the state as JSON), or
// played as an animated GIF, a frame per row, span, pixel or number of steps
// (lab/prehravani.h).
#include <CLI/CLI.hpp>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "lab/animace.h"
#include "lab/prehravani.h"
#include "lab/radka.h"
#include "render/algoritmy.h"

namespace {

struct volby_replay {
    std::string scena, algoritmus = "zbuf", vystup, at = "end", panel, every, od = "0", po = "end";
    velikost v;
    bool json = false, panel_dan = false;
    int fps = 20;
    otoceni turn;
    bool turn_dano = false;
    int vlaken = 1;   // --threads: the run is prepared on them
};

// The steps a frame of the animation stands for.
enum jednotka { J_RADEK, J_ROZPETI, J_PIXEL, J_KROKU };

bool prectiJednotku(const std::string &t, jednotka *j, int64_t *n) {
    long long v = 0;
    if (t == "row") *j = J_RADEK;
    else if (t == "span") *j = J_ROZPETI;
    else if (t == "pixel") *j = J_PIXEL;
    else if (prectiCele(t, 1, INT64_MAX, &v)) {
        *j = J_KROKU;
        *n = v;
    } else return false;
    return true;
}

// Whether the position after step provedeny ends a unit (st: the state there). The
// other algorithms' rows end where the drawing turns to another row (prechodRadku),
// the first turn, before anything is drawn, aside.
bool konciJednotku(const beh_prehravani &b, jednotka j, int64_t n, int64_t od, const stav_behu &st,
                   const krok_behu &provedeny) {
    switch (j) {
    case J_RADEK:
        if (b.obecny()) return st.posledni_radek >= 0 && prechodRadku(b, st);
        return provedeny.druh == KROK_PIXEL && provedeny.sloupec == b.maxx() - 1;
    case J_PIXEL: return provedeny.druh == KROK_PIXEL;
    case J_ROZPETI: {
        const bool chuze = provedeny.druh == KROK_ROZPETI || provedeny.druh == KROK_BUNKA || provedeny.druh == KROK_MIMO;
        return chuze && (st.konec || (st.dalsi.druh != KROK_BUNKA && st.dalsi.druh != KROK_MIMO));
    }
    case J_KROKU: return (st.krok - od) % n == 0;
    }
    return false;
}

// ------------------------------------------------------ the GIF's panel ----

constexpr int CERNA = 0, CERVENA = 4, TMAVA = 8, ZLUTA = 14, BILA = 15;

void bod(std::vector<unsigned char> *p, int w, int x, int y, int barva) {
    if (x >= 0 && x < w && y >= 0) (*p)[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] =
        static_cast<unsigned char>(barva);
}

// The panel under the screen, rows H.. of the frame (w wide): zbuf's row buffer as
// a strip of its colours and a plot of its depths, the current span as a yellow bar
// and the current cell as a red line; vid2's polygons as swatches, the one under
// test framed in white, the nearest so far underlined in yellow; the other
// algorithms' swatches likewise, the polygon at work framed, the one that took the
// latest pixel (its depth nearer, or a run) underlined.
int vyskaPanelu(const beh_prehravani &b) { return b.a == ALG_ZBUF ? 60 : 28; }

void kresliPanel(const beh_prehravani &b, const stav_behu &st, float nejvys, std::vector<unsigned char> *p) {
    const int w = b.W, y0 = b.H, vyska = vyskaPanelu(b);
    std::fill(p->begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y0) * static_cast<size_t>(w)), p->end(), CERNA);
    for (int x = 0; x < w; x++) bod(p, w, x, y0, TMAVA);
    if (b.a == ALG_ZBUF) {
        const float lo = b.minz - 1, hi = std::max(nejvys, lo + 1e-3f);
        for (size_t c = 0; c < st.barvy.size(); c++) {
            const int x = static_cast<int>(c);
            for (int y = 3; y < 11; y++) bod(p, w, x, y0 + y, st.barvy[c]);
            const float t = (st.hloubky[c] - lo) / (hi - lo);
            const int y = 50 - static_cast<int>(std::lround(std::clamp(t, 0.0f, 1.0f) * 36));
            bod(p, w, x, y0 + y, st.barvy[c] ? st.barvy[c] : TMAVA);
        }
        if (st.rozpeti_m >= 0)
            for (int64_t c = std::max<int64_t>(0, st.prvni); c <= std::max(st.prvni, st.posledni) && c < w; c++)
                for (int y = 53; y < 56; y++) bod(p, w, static_cast<int>(c), y0 + y, ZLUTA);
        if (!st.konec && st.bunka >= 0)
            for (int y = 1; y < vyska; y += 2) bod(p, w, static_cast<int>(st.bunka), y0 + y, CERVENA);
        return;
    }
    const int drzi = b.obecny() ? st.vzal_m : -1;   // the others: who took the latest pixel
    for (int k = 0; k < b.s->poc; k++) {
        const int x = 4 + k * 20;
        for (int y = 5; y < 19; y++)
            for (int a = 0; a < 16; a++) bod(p, std::min(w, x + 16), x + a, y0 + y, b.s->mn[k].barva);
        if (!st.konec && k == st.mnohouhelnik)
            for (int a = -2; a < 18; a++) {
                bod(p, std::min(w, x + 18), x + a, y0 + 3, BILA);
                bod(p, std::min(w, x + 18), x + a, y0 + 20, BILA);
            }
        const bool zatim = b.obecny() ? k == drzi : st.barva_zatim == b.s->mn[k].barva && st.test_j >= 0;
        if (zatim)
            for (int a = 0; a < 16; a++) bod(p, std::min(w, x + 16), x + a, y0 + 24, ZLUTA);
    }
}

// --------------------------------------------------------------- runs ----

int prikazObraz(const volby_replay &o, const beh_prehravani &b) {
    int64_t krok = 0;
    std::string chyba;
    if (!najdiPolohu(b, o.at, &krok, &chyba)) {
        zprava(chyba);
        return CHYBA;
    }
    stav_behu st;
    if (!stavBehu(b, krok, &st, &chyba)) {
        zprava(chyba);
        return CHYBA;
    }
    std::vector<unsigned char> obraz;
    obrazovkaStavu(b, st, &obraz);
    if (!zapisObraz(o.vystup, obraz, b.W, b.H, 1, paleta16())) return CHYBA;
    if (!o.panel.empty() && !zapisText(o.panel, svgStavu(b, st, jazykLabu()))) return CHYBA;
    if (o.json) vypis(jsonStavu(b, st));
    return OK;
}

int prikazAnimace(const volby_replay &o, const beh_prehravani &b) {
    jednotka j = J_RADEK;
    int64_t n = 1;
    std::string chyba;
    if (!prectiJednotku(o.every, &j, &n)) {
        zprava(sestav(textyLabu().neni_jednotka, o.every.c_str()));
        return CHYBA;
    }
    if (j == J_ROZPETI && b.a != ALG_ZBUF) {
        zprava(textyLabu().rozpeti_jen_zbuf);
        return CHYBA;
    }
    int64_t od = 0, po = 0;
    if (!najdiPolohu(b, o.od, &od, &chyba) || !najdiPolohu(b, o.po, &po, &chyba)) {
        zprava(chyba);
        return CHYBA;
    }
    if (od >= po) {
        zprava(sestav(textyLabu().od_po, o.od.c_str(), o.po.c_str()));
        return CHYBA;
    }
    // The deepest vertex, for the panel's depth plot.
    float nejvys = b.minz - 1;
    for (int k = 0; k < b.s->poc; k++)
        for (int i = 0; i < b.s->mn[k].pocet_bodu; i++) nejvys = std::max(nejvys, b.s->mn[k].body[i].z);
    const int vyska = b.H + (o.panel_dan ? vyskaPanelu(b) : 0);
    const int setiny = std::max(2, static_cast<int>(std::lround(100.0 / o.fps)));
    bool ok = zapisCely(
        o.vystup,
        [&](FILE *f, std::string *proc) {
            zapis_gif *g = nullptr;
            if (!zacniGif(&g, f, b.W, vyska, paleta16(), proc)) return false;
            // The frame: the screen so far, kept up by the pixels put since the
            // frame before, and the panel under it.
            std::vector<unsigned char> snimek(static_cast<size_t>(b.W) * static_cast<size_t>(vyska), 0);
            int64_t polozeno = 0;
            const int64_t sirka = std::max(1, b.maxx());
            bool dobre = true;
            auto pridej = [&](const stav_behu &st) {
                // The other algorithms' screen is kept up by the pixel steps below.
                for (; !b.obecny() && polozeno < st.polozeno; polozeno++) {
                    const size_t k = static_cast<size_t>(polozeno / sirka) * static_cast<size_t>(b.W) +
                                     static_cast<size_t>(polozeno % sirka);
                    snimek[k] = b.obraz[k];
                }
                if (o.panel_dan) kresliPanel(b, st, nejvys, &snimek);
                // The last frame stays two seconds, so the finished picture is seen.
                dobre = dobre && snimekGif(g, snimek, st.krok == po ? 200 : setiny, proc);
            };
            stav_behu zacatek;
            std::string ch;
            if (!stavBehu(b, od, &zacatek, &ch)) {
                *proc = ch;
                skonciGif(g, &ch);
                return false;
            }
            polozeno = 0;
            // The screen at --from is under the first frame.
            if (b.obecny())
                std::copy(zacatek.obrazovka.begin(), zacatek.obrazovka.end(), snimek.begin());
            for (; !b.obecny() && polozeno < zacatek.polozeno; polozeno++) {
                const size_t k = static_cast<size_t>(polozeno / sirka) * static_cast<size_t>(b.W) +
                                 static_cast<size_t>(polozeno % sirka);
                snimek[k] = b.obraz[k];
            }
            const bool prosel = projdiBeh(
                b, od, po,
                [&](const stav_behu &st, const krok_behu &provedeny) {
                    if (b.obecny() && provedeny.druh == KROK_PIXEL)
                        snimek[static_cast<size_t>(provedeny.radek) * static_cast<size_t>(b.W) +
                               static_cast<size_t>(provedeny.sloupec)] = static_cast<unsigned char>(provedeny.barva);
                    if (st.krok == po || konciJednotku(b, j, n, od, st, provedeny)) pridej(st);
                },
                &ch);
            if (!prosel) *proc = ch;
            const bool konec = skonciGif(g, &ch);
            if (prosel && dobre && !konec) *proc = ch;
            return prosel && dobre && konec;
        },
        &chyba);
    if (!ok) zprava(chyba);
    return ok ? OK : CHYBA;
}

int prikazReplay(const volby_replay &o) {
    if (!vystupyKZapsani({o.vystup, o.panel})) return CHYBA;
    scena_lab s;
    if (int k = nactiKreslenou(o.scena, o.turn_dano ? &o.turn : nullptr, &s); k != OK) return k;
    beh_prehravani b;
    std::string chyba;
    if (!pripravBeh(s, static_cast<algoritmus>(najdiAlgoritmus(o.algoritmus.c_str())), o.v.w, o.v.h, &b, &chyba,
                    o.vlaken)) {
        zprava(chyba);
        return CHYBA;
    }
    return o.every.empty() ? prikazObraz(o, b) : prikazAnimace(o, b);
}

} // namespace

void registrujReplay(CLI::App &app) {
    auto o = std::make_shared<volby_replay>();
    CLI::App *c = app.add_subcommand(
        "replay", "Replay a drawing step by step: the screen at one step as a PNG (with the state panel as an SVG, "
                  "the state as JSON), or the drawing as an animated GIF, a frame per row, span, pixel or N steps.");
    c->add_option("SCENE", o->scena, "Scene file (- for standard input)")->required();
    c->add_option("-a,--algorithm", o->algoritmus,
                  "Algorithm: zbuf, vid2, zfull, scanline, painter, warnock or bsp")
        ->check(CLI::IsMember(jmenaAlgoritmu()))
        ->capture_default_str();
    volbaVelikosti(c, "-s,--size", &o->v, "Screen size WxH");
    c->add_option("-o,--output", o->vystup, "The PNG (or with --every the GIF) to write (- for standard output)")
        ->required();
    CLI::Option *at = c->add_option("--at", o->at,
                                    "The position: a step number from 0, row:R (before the first step on row R), "
                                    "pixel:X,Y (before the put that gives pixel X,Y its final colour) or end")
                          ->capture_default_str();
    c->add_option_function<std::string>(
         "--panel",
         [o](const std::string &t) {
             o->panel_dan = true;
             o->panel = t;
         },
         "With --at: the state panel's SVG to write; with --every: the panel under each frame (no value)")
        ->expected(0, 1)
        ->type_name("[FILE.svg]");
    CLI::Option *json = c->add_flag("--json", o->json, "With --at: the state as one JSON object on stdout");
    CLI::Option *every = c->add_option("--every", o->every, "An animated GIF: a frame per row, span (zbuf), pixel or N steps")
                             ->type_name("row|span|pixel|N");
    c->add_option("--from", o->od, "With --every: the position the animation starts from")->needs(every)->capture_default_str();
    c->add_option("--to", o->po, "With --every: the position of its last frame")->needs(every)->capture_default_str();
    volbaCisla(c, "--fps", &o->fps, 1, 100, "With --every: frames a second")->needs(every);
    at->excludes(every);
    json->excludes(every);
    volbaTurn(c, &o->turn, &o->turn_dano);
    volbaVlaken(c, &o->vlaken);
    c->footer("A step is one event the lecture form reports: a row begins, is offered to a polygon, a span is found, "
              "a cell is offered a depth, a pixel is put (zbuf); a pixel visits a polygon, a bound or an edge is "
              "tested, a depth is computed, the pixel is put (vid2); a depth is compared at a pixel, a run of pixels "
              "is taken untested, a pixel is put, work is counted, a window is decided (zfull, scanline, painter, "
              "warnock, bsp: their work so far under their own keys, as time -a X --json counts it). For those five "
              "pixel:X,Y is before the pixel's last put (the painter and bsp paint over), and --every row makes a "
              "frame where the drawing turns to another row. The screen shows the pixels put so far, the "
              "others 0. Exit 0 when written, 1 when the scene has no polygon, 2 for a usage error (a position the "
              "run has not too) or a file that cannot be read or written.\n"
              "Examples: kreslostroj-lab replay scenes/prekryv.txt -a zbuf --at row:240 -o prekryv.png --panel stav.svg\n"
              "          kreslostroj-lab replay scenes/prekryv.txt -a vid2 --at pixel:320,240 --json -o prekryv.png\n"
              "          kreslostroj-lab replay scenes/prekryv.txt -a zbuf --every row -o prekryv.gif --panel\n"
              "          kreslostroj-lab replay scenes/cyklus.txt -a painter --every 200 -o cyklus.gif --panel");
    c->callback([o] {
        // --panel takes a file with --at, and none with --every.
        if (o->panel_dan && o->every.empty() == o->panel.empty()) {
            zprava(textyLabu().panel_soubor);
            skonciPrikaz(CHYBA);
        }
        skonciPrikaz(prikazReplay(*o));
    });
}
