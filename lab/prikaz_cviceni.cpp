// kreslostroj-lab exercise make | check: a sheet of questions from an assignment,
// and the checking of a student's answers with feedback on each wrong one.
#include <CLI/CLI.hpp>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "lab/cviceni.h"
#include "lab/radka.h"
#include "render/algoritmy.h"

namespace {

const char *T(const char *en, const char *cs) { return jazykLabu() == "cs" ? cs : en; }

bool nactiText(const std::string &cesta, std::string *text) {
    std::error_code e;
    if (std::filesystem::is_directory(cesta, e)) {
        zprava(sestav(textyLabu().nelze_cist, cesta.c_str(), std::strerror(EISDIR)));
        return false;
    }
    std::ifstream f(cesta, std::ios::binary);
    if (!f) {
        zprava(sestav(textyLabu().nelze_cist, cesta.c_str(), std::strerror(errno)));
        return false;
    }
    std::stringstream s;
    s << f.rdbuf();
    *text = s.str();
    return true;
}

struct volby_make {
    std::string zadani, list, klic, tisk;
    uint32_t seed = 0;
    bool seed_dano = false;
};

int prikazMake(const volby_make &o) {
    if (!vystupyKZapsani({o.list, o.klic, o.tisk})) return CHYBA;
    std::string text, chyba;
    if (!nactiText(o.zadani, &text)) return CHYBA;
    zadani z;
    if (!prectiZadani(o.zadani, text, &z, &chyba)) {
        zprava(chyba);
        return CHYBA;
    }
    if (o.seed_dano) z.seed = o.seed;
    list_cviceni l;
    if (!sestavList(z, &l, &chyba)) {
        zprava(chyba);
        return CHYBA;
    }
    std::vector<odpoved> klic;
    if (!o.klic.empty()) {
        for (const otazka &q : l.otazky) {
            klic.emplace_back();
            if (!spravnaOdpoved(l, q, &klic.back(), &chyba)) {
                zprava(chyba);
                return CHYBA;
            }
        }
    }
    if (!zapisText(o.list, jsonListu(l))) return CHYBA;
    if (!o.klic.empty() && !zapisText(o.klic, jsonKlice(l, klic))) return CHYBA;
    if (!o.tisk.empty() && !zapisText(o.tisk, textListu(l))) return CHYBA;
    return OK;
}

struct volby_check {
    std::string list, odpovedi;
    bool json = false;
};

std::string popisOtazky(const list_cviceni &l, const otazka &q) {
    std::string r = sestav("%d. %s %s %s", q.id, jmenoTypu(q.typ), l.sceny[static_cast<size_t>(q.scena)].jmeno.c_str(),
                           jmenoAlgoritmu(q.a));
    if (q.typ == OT_ORDER) return r + sestav(T(" polygons %d, %d", " polygony %d, %d"), q.polygon, q.polygon2);
    if (q.typ == OT_LESS_WORK) return r + sestav(T(" versus %s", " proti %s"), jmenoAlgoritmu(q.b));
    if (q.typ == OT_SPAN || q.typ == OT_OVERWRITTEN)
        return r + sestav(T(" polygon %d row %d", " polygon %d radek %d"), q.polygon, q.y);
    return r + sestav(T(" pixel %d,%d", " pixel %d,%d"), q.x, q.y);
}

int prikazCheck(const volby_check &o) {
    std::string text, chyba;
    list_cviceni l;
    if (!nactiText(o.list, &text)) return CHYBA;
    if (!prectiList(text, &l, &chyba)) {
        zprava(o.list + ": " + chyba);
        return CHYBA;
    }
    std::map<int, odpoved> odpovedi;
    if (!nactiText(o.odpovedi, &text)) return CHYBA;
    if (!prectiOdpovedi(text, &odpovedi, &chyba)) {
        zprava(o.odpovedi + ": " + chyba);
        return CHYBA;
    }
    std::vector<verdikt> v;
    int spravne = 0;
    for (const otazka &q : l.otazky) {
        v.emplace_back();
        const auto d = odpovedi.find(q.id);
        if (!zkontroluj(l, q, d == odpovedi.end() ? odpoved{} : d->second, l.tolerance, &v.back(), &chyba)) {
            zprava(o.list + ": " + chyba);
            return CHYBA;
        }
        spravne += v.back().spravne;
    }
    std::string r;
    if (o.json) {
        r = "{\"score\": " + std::to_string(spravne) + ", \"questions\": " + std::to_string(l.otazky.size()) +
            ", \"verdicts\": [";
        for (size_t i = 0; i < v.size(); i++) {
            const verdikt &w = v[i];
            r += std::string(i ? "," : "") + "\n  {\"id\": " + std::to_string(w.id) +
                 ", \"right\": " + (w.spravne ? "true" : "false") + ", \"answer\": " + jsonOdpovedi(w.dana) +
                 ", \"expected\": " + jsonOdpovedi(w.spravna);
            if (!w.spravne)
                r += ", \"polygon\": " + (w.polygon ? std::to_string(w.polygon) : std::string("null")) +
                     ", \"step\": " + (w.krok >= 0 ? std::to_string(w.krok) : std::string("null")) +
                     ", \"feedback\": " + jsonRetezec(w.zpetna);
            r += "}";
        }
        r += "\n]}\n";
    } else {
        for (size_t i = 0; i < v.size(); i++) {
            const verdikt &w = v[i];
            r += popisOtazky(l, l.otazky[i]) + ": ";
            if (w.spravne) {
                r += sestav(T("right (%s)\n", "spravne (%s)\n"), jsonOdpovedi(w.spravna).c_str());
                continue;
            }
            r += sestav(T("wrong: %s, the right answer is %s\n   %s\n", "spatne: %s, spravna odpoved je %s\n   %s\n"),
                        jsonOdpovedi(w.dana).c_str(), jsonOdpovedi(w.spravna).c_str(), w.zpetna.c_str());
        }
        r += sestav(T("Score: %d of %zu\n", "Skore: %d z %zu\n"), spravne, l.otazky.size());
    }
    vypis(r);
    return spravne == static_cast<int>(l.otazky.size()) ? OK : NE;
}

} // namespace

void registrujExercise(CLI::App &app) {
    CLI::App *e = app.add_subcommand("exercise", "Exercises on a scene: make a sheet of questions from an assignment, "
                                                 "check a student's answers with feedback on each wrong one.");
    e->require_subcommand(1);

    auto m = std::make_shared<volby_make>();
    CLI::App *mk = e->add_subcommand("make", "Pick the questions of an assignment and write the sheet (JSON), "
                                             "its answer key and a printable sheet.");
    mk->add_option("ASSIGNMENT", m->zadani, "The assignment: a short text file (see the manual page)")->required();
    CLI::Option *seed = volbaCisla(mk, "--seed", &m->seed, "The seed, in place of the assignment's");
    mk->add_option("-o,--output", m->list, "The sheet to write (JSON)")->required();
    mk->add_option("--key", m->klic, "The answer key to write (JSON, in the answers' own form)");
    mk->add_option("--print", m->tisk, "The printable sheet to write (text)");
    mk->footer("Exit 0 when written, 2 for a usage error, an assignment with a mistake (its line is named) or a "
               "file that cannot be read or written.\n"
               "Example: kreslostroj-lab exercise make exercises/mixed.txt -o sheet.json --key key.json --print "
               "sheet.txt");
    mk->callback([m, seed] {
        m->seed_dano = seed->count() > 0;
        skonciPrikaz(prikazMake(*m));
    });

    auto c = std::make_shared<volby_check>();
    CLI::App *ch = e->add_subcommand("check", "Check answers against a sheet: a verdict per question, the score, "
                                              "and feedback naming the polygon and the step where a wrong answer "
                                              "went wrong.");
    ch->add_option("SHEET", c->list, "The sheet exercise make wrote")->required();
    ch->add_option("ANSWERS", c->odpovedi, "The answers: {\"answers\": [{\"id\": 1, \"value\": 3}, ...]}")->required();
    ch->add_flag("--json", c->json, "The verdicts as JSON");
    ch->footer("Exit 0 when every answer is right, 1 when some are wrong, 2 for a usage error or a file that "
               "cannot be read.\n"
               "Example: kreslostroj-lab exercise check sheet.json answers.json");
    ch->callback([c] { skonciPrikaz(prikazCheck(*c)); });
}
