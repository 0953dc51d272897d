// compare: the textbook's table of hidden-surface algorithms, measured on the
// course's scenes: every algorithm's median time, operations and memory, and each
// scene's depth complexity, visible spans and worst row, normalised to a base.
#include <memory>
#include <string>
#include <vector>

#include "lab/lab.h"
#include "lab/radka.h"
#include "render/algoritmy.h"

namespace {

struct volby_compare {
    std::vector<std::string> sceny;
    std::vector<velikost> velikosti;
    int n = 10;
    bool csv = false, json = false;
    std::string zaklad = "zbuf";
    otoceni turn;
    bool turn_dano = false;
};

int prikazCompare(const volby_compare &o) {
    if (!scenyKPrecteni(o.sceny)) return CHYBA;
    const std::vector<velikost> vs = o.velikosti.empty() ? std::vector<velikost>(1) : o.velikosti;
    postup p;
    p.celkem = static_cast<long>(o.sceny.size() * vs.size()) * kresleniPorovnani(o.n);
    std::vector<porovnani> radky;
    for (const std::string &cesta : o.sceny) {
        scena_lab s;
        p.smaz();   // the reader's reports, if any, start on a line of their own
        int k = nactiKreslenou(cesta, o.turn_dano ? &o.turn : nullptr, &s);
        if (k != OK) return k;
        for (const velikost &v : vs) {
            porovnani x;
            std::string chyba;
            if (!porovnej(s, v.w, v.h, o.n, [&p] { p.krok(); }, &x, &chyba)) {
                p.smaz();
                zprava(chyba);
                return CHYBA;
            }
            radky.push_back(std::move(x));
        }
    }
    p.smaz();
    const algoritmus zaklad = static_cast<algoritmus>(najdiAlgoritmus(o.zaklad.c_str()));
    vypis(o.csv ? csvPorovnani(radky) : o.json ? jsonPorovnani(radky, zaklad) : tabulkaPorovnani(radky, zaklad));
    return OK;
}

} // namespace

void registrujCompare(CLI::App &app) {
    auto o = std::make_shared<volby_compare>();
    CLI::App *c = app.add_subcommand(
        "compare", "The table of the hidden-surface algorithms on each scene: every algorithm's median time, "
                   "operations and the memory of its buffers, relative to a base; and the scene's depth "
                   "complexity, visible spans and worst row.");
    c->add_option("SCENE", o->sceny, "Scene files (- for standard input)")->required();
    volbaVelikosti(c, "-s,--size", &o->velikosti, "Screen size WxH; may be given more than once (default 640x480)");
    volbaCisla(c, "-n", &o->n, 1, 100000, "Drawings per algorithm, after one warm-up (lecture forms)");
    CLI::Option *csv = c->add_flag("--csv", o->csv, "CSV of the measured values instead of the table");
    c->add_flag("--json", o->json, "JSON instead of the table, with the values relative to the base")->excludes(csv);
    c->add_option("--base", o->zaklad, "The algorithm the table's relative values are of")
        ->check(CLI::IsMember(jmenaAlgoritmu()))
        ->capture_default_str();
    volbaTurn(c, &o->turn, &o->turn_dano);
    c->footer("Depth complexity: the polygons covering a pixel by vid2's inside test (the mean over the pixels "
              "drawn, and the largest). Visible spans: the runs of one polygon's colour along the rows of "
              "vid2's picture. Worst row: zbuf's operations on its costliest row over those of its mean row. "
              "The CSV holds the measured values only (any base can be had from them).\n"
              "Examples: kreslostroj-lab compare scenes/*.txt -s 640x480\n"
              "          kreslostroj-lab compare scenes/cyklus.txt --base painter\n"
              "          kreslostroj-lab compare scenes/*.txt --csv > srovnani.csv");
    c->callback([o] { skonciPrikaz(prikazCompare(*o)); });
}
