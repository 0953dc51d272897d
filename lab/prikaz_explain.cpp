// kreslostroj-lab explain: what the two renderers did at one pixel (--pixel, as text
// or JSON), or zbuf's work on one row as an SVG plot (--row).
#include <CLI/CLI.hpp>

#include <cstdio>
#include <memory>
#include <string>

#include "lab/radka.h"
#include "lab/vyklad.h"
#include "render/algoritmy.h"

namespace {

struct volby_explain {
    std::string scena, pixel, vystup;   // pixel: the text given, for the messages
    velikost v;
    int sloupec = -1, radek = -1;
    bool json = false;
    std::string algoritmus;   // -a: one algorithm through the generic members ("": zbuf and vid2)
    otoceni turn;
    bool turn_dano = false;
};

int prikazExplain(const volby_explain &o) {
    const int W = o.v.w, H = o.v.h;
    const std::string velikost = std::to_string(W) + "x" + std::to_string(H);
    const int j = o.sloupec, i = o.radek;
    // A pixel or row off the screen is a usage error, found before the scene is read.
    // So is one the renderers never draw: they get maxx = W-1 and maxy = H-1 and draw
    // columns 0..W-2 and rows 0..H-2.
    if (!o.pixel.empty() && (j < 0 || i < 0 || j >= W - 1 || i >= H - 1)) {
        zprava(sestav(textyLabu().pixel_mimo, o.pixel.c_str(), velikost.c_str(), W - 2, H - 2));
        return CHYBA;
    }
    if (o.pixel.empty() && (i < 0 || i >= H - 1)) {
        zprava(sestav(textyLabu().radek_mimo, i, velikost.c_str(), H - 2));
        return CHYBA;
    }
    const bool obecne = !o.algoritmus.empty() && o.algoritmus != "zbuf" && o.algoritmus != "vid2";
    if (o.pixel.empty() && obecne) {
        zprava(sestav(textyLabu().radek_jen_zbuf, o.algoritmus.c_str()));
        return CHYBA;
    }
    if (o.pixel.empty() && !vystupyKZapsani({o.vystup})) return CHYBA;
    scena_lab s;
    if (int k = nactiKreslenou(o.scena, o.turn_dano ? &o.turn : nullptr, &s); k != OK) return k;
    std::string chyba;
    if (!o.pixel.empty() && obecne) {
        vyklad_obecny v;
        if (!pozorujObecne(s, static_cast<algoritmus>(najdiAlgoritmus(o.algoritmus.c_str())), W, H, j, i, &v, &chyba)) {
            zprava(chyba);
            return CHYBA;
        }
        vypis(o.json ? jsonObecny(s, v) : textObecny(s, v));
        return OK;
    }
    if (!o.pixel.empty()) {
        vyklad_pixelu v;
        if (!vylozPixel(s, W, H, j, i, &v, &chyba)) {
            zprava(chyba);
            return CHYBA;
        }
        vypis(o.json ? jsonPixelu(s, v) : textPixelu(s, v));
        return OK;
    }
    vyklad_radku v;
    if (!vylozRadek(s, W, H, i, &v, &chyba)) {
        zprava(chyba);
        return CHYBA;
    }
    return zapisText(o.vystup, svgRadku(s, v, jazykLabu())) ? OK : CHYBA;
}

} // namespace

void volbyMapy(CLI::App *render, volby_mapy *o) {
    render->add_option("--show", o->co,
                       "Instead of the picture: depth (the winning depth, near light) or work (vid2: half-plane "
                       "tests per pixel; zbuf: cells written per pixel), or windows (-a warnock: the quadtree's "
                       "decided windows, outlined and filled by why: empty, surrounded, one pixel), with a legend")
        ->check(CLI::IsMember({"depth", "work", "windows"}));
}

void registrujExplain(CLI::App &app) {
    auto o = std::make_shared<volby_explain>();
    CLI::App *e = app.add_subcommand(
        "explain", "Show the algorithms at work: at one pixel, every polygon's tests and depths in vid2 and "
                   "zbuf and why their colours differ; or zbuf's row buffer along one row as an SVG plot.");
    e->add_option("SCENE", o->scena, "Scene file")->required();
    CLI::Option *pixel = e->add_option_function<std::string>(
                              "--pixel",
                              [o](const std::string &t) {
                                  if (!prectiDvojici(t, NEJVIC - 1, &o->sloupec, &o->radek))
                                      throw CLI::ValidationError(
                                          sestav(textyLabu().neni_pixel, "--pixel", t.c_str(), NEJVIC - 1));
                                  o->pixel = t;
                              },
                              "The pixel X,Y: column and row from the top left")
                              ->type_name("X,Y");
    CLI::Option *radek = volbaCisla(e, "--row", &o->radek, 0, NEJVIC - 1, "The row Y, from the top, to plot")
                             ->default_str("")
                             ->excludes(pixel);
    pixel->excludes(radek);
    volbaVelikosti(e, "-s,--size", &o->v, "Screen size WxH");
    volbaTurn(e, &o->turn, &o->turn_dano);
    e->add_option("-a,--algorithm", o->algoritmus,
                  "With --pixel: what this one algorithm did there, from its generic observer members "
                  "(zbuf and vid2: both explained in full, as without -a)")
        ->check(CLI::IsMember(jmenaAlgoritmu()));
    e->add_flag("--json", o->json, "With --pixel: one JSON object instead of the text")->needs(pixel);
    CLI::Option *vystup = e->add_option("-o,--output", o->vystup, "With --row: the SVG to write")->needs(radek);
    radek->needs(vystup);
    e->footer("Give --pixel or --row. Exit 0 when explained, 1 when the scene has no polygon, 2 for a usage "
              "error (a pixel or row the renderers do not draw too) or a file that cannot be read or written.\n"
              "Examples: kreslostroj-lab explain scenes/pruniky.txt --pixel 320,240\n"
              "          kreslostroj-lab explain scenes/pruniky.txt --row 240 -o radek.svg --lang cs");
    e->callback([o, e] {
        if (o->pixel.empty() && e->count("--row") == 0) {
            zprava(textyLabu().explain_co);
            skonciPrikaz(CHYBA);
        }
        skonciPrikaz(prikazExplain(*o));
    });
}
