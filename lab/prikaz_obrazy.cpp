// The commands that draw a scene into a picture: render (one renderer) and diff (both,
// and where they differ).
#include <memory>
#include <string>
#include <vector>

#include "lab/lab.h"
#include "lab/radka.h"
#include "lab/vyklad.h"
#include "render/algoritmy.h"

namespace {

// Whether algorithm a has form f; a message when not (only zbuf and vid2 have a fast form).
bool maFormu(algoritmus a, forma f) {
    if (f != FORMA_RYCHLA || algoritmy_zakryti[a].kresliRychle) return true;
    zprava(sestav(textyLabu().bez_rychle_formy, jmenoAlgoritmu(a)));
    return false;
}

// What render and diff share: the scene, the screen, the picture's scale and file.
struct volby_obrazu {
    std::string scena;
    std::string algoritmus = "zbuf";
    velikost v;
    int meritko = 1;
    std::string vystup;
    otoceni turn;
    bool turn_dano = false;
    formy zvolene;
    volby_mapy mapa;   // render --show: a map in place of the picture
    int vlaken = 1;    // --threads
    bool bez_deleni = false;   // --no-split: the painter's first order, no splits
    const otoceni *otoc() const { return turn_dano ? &turn : nullptr; }
    forma kterou() const { return zvolene.rychla ? FORMA_RYCHLA : FORMA_PREDNASKA; }
};

bool velikostObrazu(int w, int h, int meritko) {
    if (static_cast<double>(w) * meritko * h * meritko > 268435456.0) {
        zprava(sestav(textyLabu().obraz_velky, w * static_cast<long>(meritko), h * static_cast<long>(meritko)));
        return false;
    }
    return true;
}

// The options of both; the footer is the command's own.
CLI::App *pridejObraz(CLI::App &app, const char *jmeno, const char *popis, volby_obrazu *o) {
    CLI::App *c = app.add_subcommand(jmeno, popis);
    c->add_option("SCENE", o->scena, "Scene file (- for standard input)")->required();
    volbaVelikosti(c, "-s,--size", &o->v, "Screen size WxH");
    volbaCisla(c, "--scale", &o->meritko, 1, 16, "Each screen pixel as a KxK block");
    c->add_option("-o,--output", o->vystup, "The PNG to write (- for standard output)")->required();
    volbaTurn(c, &o->turn, &o->turn_dano);
    volbaFormy(c, &o->zvolene, false);
    volbaVlaken(c, &o->vlaken);
    c->add_flag("--no-split", o->bez_deleni,
                "With -a painter: paint the first order found without splitting any polygon, to show where "
                "depth sort alone fails");
    return c;
}

// --no-split goes with the painter's picture only; a message otherwise.
bool bezDeleniPlati(const volby_obrazu &o, algoritmus a, const char *prikaz) {
    if (!o.bez_deleni || (a == najdiAlgoritmus("painter") && o.mapa.co.empty())) return true;
    zprava(sestav(textyLabu().porovnani.bez_deleni, prikaz));
    return false;
}

// The entry an algorithm draws with: the painter's without splits for --no-split.
const algoritmus_zakryti &kresliciAlgoritmus(const volby_obrazu &o, algoritmus a) {
    return o.bez_deleni ? malir_bez_deleni : algoritmy_zakryti[a];
}

int prikazRender(const volby_obrazu &o) {
    if (!velikostObrazu(o.v.w, o.v.h, o.meritko) || !vystupyKZapsani({o.vystup})) return CHYBA;
    scena_lab s;
    int k = nactiKreslenou(o.scena, o.otoc(), &s);
    if (k != OK) return k;
    const algoritmus a = static_cast<algoritmus>(najdiAlgoritmus(o.algoritmus.c_str()));
    if (!maFormu(a, o.kterou()) || !bezDeleniPlati(o, a, "render")) return CHYBA;
    std::vector<unsigned char> obraz;
    std::string chyba;
    if (!o.mapa.co.empty()) {
        // The depth or work map, from the lecture form's observer (either form draws
        // the same picture, and only the lecture form is watched).
        const mapa co = mapaZeJmena(o.mapa.co);
        if (co == MAPA_OKNA && a != najdiAlgoritmus("warnock")) {
            zprava(sestav(textyLabu().bez_oken, jmenoAlgoritmu(a)));
            return CHYBA;
        }
        hodnoty_mapy m;
        if (!zmerMapu(s, a, co, o.v.w, o.v.h, &m, &chyba, o.vlaken)) {
            zprava(chyba);
            return CHYBA;
        }
        int w = 0, h = 0;
        obraz = obrazMapy(m, a, co, jazykLabu(), &w, &h);
        return zapisObraz(o.vystup, obraz, w, h, o.meritko, paletaMapy()) ? OK : CHYBA;
    }
    if (!nakresli(s, kresliciAlgoritmus(o, a), o.kterou(), o.v.w, o.v.h, &obraz, &chyba, o.vlaken)) {
        zprava(chyba);
        return CHYBA;
    }
    return zapisObraz(o.vystup, obraz, o.v.w, o.v.h, o.meritko, paleta16()) ? OK : CHYBA;
}

int prikazDiff(const volby_obrazu &o) {
    if (!velikostObrazu(sirkaRozdilu(o.v.w), o.v.h, o.meritko) || !vystupyKZapsani({o.vystup})) return CHYBA;
    scena_lab s;
    int k = nactiKreslenou(o.scena, o.otoc(), &s);
    if (k != OK) return k;
    // Without -a zbuf against vid2; with one, the algorithm against the renderer whose
    // sampling it uses, that one in the first panel (zbuf and vid2 in their order).
    algoritmus a = ALG_ZBUF, b = ALG_VID2;
    if (!o.algoritmus.empty()) {
        const algoritmus x = static_cast<algoritmus>(najdiAlgoritmus(o.algoritmus.c_str()));
        if (x != ALG_ZBUF && x != ALG_VID2) {
            a = referenceAlgoritmu(x);
            b = x;
        }
        if (!maFormu(x, o.kterou())) return CHYBA;
    }
    if (!bezDeleniPlati(o, b, "diff")) return CHYBA;
    std::vector<unsigned char> z, d;
    std::string chyba;
    if (!nakresli(s, a, o.kterou(), o.v.w, o.v.h, &z, &chyba, o.vlaken) ||
        !nakresli(s, kresliciAlgoritmus(o, b), o.kterou(), o.v.w, o.v.h, &d, &chyba, o.vlaken)) {
        zprava(chyba);
        return CHYBA;
    }
    int w = 0, h = 0;
    std::vector<unsigned char> obraz = obrazRozdilu(z, d, o.v.w, o.v.h, &w, &h);
    if (!zapisObraz(o.vystup, obraz, w, h, o.meritko, paletaRozdilu())) return CHYBA;
    // With the picture on standard output the counts go to stderr, so that the
    // output stays a PNG.
    const std::string pocty = textRozdilu(porovnejObrazy(z, d, o.v.w, o.v.h));
    if (o.vystup == "-") std::fputs(pocty.c_str(), stderr);
    else vypis(pocty);
    return OK;
}

} // namespace

void registrujRender(CLI::App &app) {
    auto o = std::make_shared<volby_obrazu>();
    CLI::App *c = pridejObraz(app, "render", "Draw a scene with one renderer into an indexed PNG.", o.get());
    c->add_option("-a,--algorithm", o->algoritmus,
                  "Algorithm: zbuf, vid2, or one of the others of the table (zfull, scanline, ...)")
        ->check(CLI::IsMember(jmenaAlgoritmu()))->capture_default_str();
    volbyMapy(c, &o->mapa);
    c->footer("Both forms draw the same picture; --form fast shows that they do.\n"
              "Example: kreslostroj-lab render scenes/prekryv.txt -a vid2 -s 320x240 --scale 2 -o prekryv.png");
    c->callback([o] { skonciPrikaz(prikazRender(*o)); });
}

void registrujDiff(CLI::App &app) {
    auto o = std::make_shared<volby_obrazu>();
    CLI::App *c = pridejObraz(app, "diff",
                              "Draw a scene with both renderers: three panels (zbuf, vid2, the differing pixels "
                              "in white on a dimmed copy) into a PNG, and the counts on stdout.",
                              o.get());
    o->algoritmus.clear();
    c->add_option("-a,--algorithm", o->algoritmus,
                  "Compare this algorithm with the renderer whose sampling it uses (zfull and scanline: "
                  "zbuf), that renderer in the first panel; zbuf and vid2 give the default pair")
        ->check(CLI::IsMember(jmenaAlgoritmu()));
    c->footer("A differing pixel lies on a colour edge when a neighbour in its row has another colour "
              "in either picture. With -o - the PNG goes to stdout and the counts to stderr.\n"
              "Examples: kreslostroj-lab diff scenes/jednotky.txt -s 320x240 -o jednotky.png\n"
              "          kreslostroj-lab diff scenes/cyklus.txt -a painter --no-split -o cyklus.png");
    c->callback([o] { skonciPrikaz(prikazDiff(*o)); });
}
