// The commands on scene files themselves: check (what the reader makes of a file)
// and generate (a random valid scene).
#include <memory>
#include <string>

#include "lab/lab.h"
#include "lab/radka.h"

namespace {

struct volby_check {
    std::string scena;
    otoceni turn;
    bool turn_dano = false;
};

// With a turn, the table is of the turned polygons, and the polygons left out at
// that angle are noted on stderr, as for the drawing commands.
int prikazCheck(const volby_check &o) {
    scena_lab s;
    std::string chyba;
    if (!nactiScenuLab(o.scena, o.turn_dano ? &o.turn : nullptr, &s, &chyba)) {
        zprava(chyba);
        return CHYBA;
    }
    vypis(textKontroly(s));
    for (const std::string &p : s.poznamky) zprava(s.jmeno + ": " + p);
    return s.poc > 0 ? OK : NE;
}

struct volby_generate {
    parametry_sceny p;
    std::string prekryv = "random";
    std::string vystup;
};

int prikazGenerate(const volby_generate &o) {
    if (!vystupyKZapsani({o.vystup})) return CHYBA;
    std::string text, chyba;
    if (!generujScenu(o.p, &text, &chyba)) {
        zprava(chyba);
        return CHYBA;
    }
    return zapisText(o.vystup.empty() ? "-" : o.vystup, text) ? OK : CHYBA;
}

} // namespace

void registrujCheck(CLI::App &app) {
    auto o = std::make_shared<volby_check>();
    CLI::App *c = app.add_subcommand("check", "Print the reader's reports and a table of the polygons: seen, or why "
                                                "not, and those the program does not read.");
    c->add_option("SCENE", o->scena, "Scene file (- for standard input)")->required();
    volbaTurn(c, &o->turn, &o->turn_dano);
    c->footer("A coordinate whose whole part lies outside -32768..32767, z included, makes its polygon a\n"
              "format error (Spatny format souboru!); a line below the reports names it.\n"
              "Exit 0 when at least one polygon was stored, 1 when none, 2 when the file cannot be read.\n"
              "Example: kreslostroj-lab check scenes/chyby.txt");
    c->callback([o] { skonciPrikaz(prikazCheck(*o)); });
}

void registrujGenerate(CLI::App &app) {
    auto o = std::make_shared<volby_generate>();
    CLI::App *g = app.add_subcommand(
        "generate", "Write a random valid scene: convex planar polygons, none edge-on; the same "
                    "options give the same bytes, and the reader stores every polygon with no report.");
    volbaCisla(g, "--polygons", &o->p.polygonu, 1, MAX_MNOHOUHELNIKU, "Number of polygons");
    volbaCisla(g, "--vertices", &o->p.vrcholu, 3, 300, "Vertices of each polygon");
    volbaCisla(g, "--seed", &o->p.seed, "Seed of the random numbers");
    volbaPrekryti(g, &o->p.prekryv, &o->prekryv);
    g->add_flag("--frame", o->p.ramec,
                "The first polygon is a flat frame behind the others, spanning the area they all lie in "
                "(x -60..460, y -70..370), so that scenes of any size share one view; sweep's scenes have it");
    g->add_option("-o,--output", o->vystup, "The scene file to write (default and - standard output)");
    g->footer("Example: kreslostroj-lab generate --polygons 8 --vertices 6 --seed 7 -o nahodna.txt");
    g->callback([o] { skonciPrikaz(prikazGenerate(*o)); });
}
