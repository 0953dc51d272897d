// kreslostroj-lab exercise make | check | code | result | link: a sheet of questions
// from an assignment, the checking of a student's answers with feedback on each wrong
// one, the short result code that stands for the answers, and the link that opens
// the assignment on the web page.
#include <CLI/CLI.hpp>
#include <zlib.h>

#include <cctype>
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
#include "platform/base64.h"
#include "render/algoritmy.h"

// exercise link: the sample scenes the web page packs, compiled in (CMake writes them
// from scenes/). A scene the link names must be one of them, byte for byte.
struct ukazka_stranky {
    const char *jmeno;
    const unsigned char *data;
    size_t delka;
};
extern const ukazka_stranky UKAZKY_STRANKY[];
extern const size_t POCET_UKAZEK_STRANKY;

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

// The printed sheet's form by its file's ending: the HTML page or the text; "-"
// (standard output) stays the text it has always been there.
enum forma_tisku { TISK_ZADNY, TISK_TEXT, TISK_HTML, TISK_JINY };
forma_tisku formaTisku(const std::string &cesta) {
    if (cesta.empty()) return TISK_ZADNY;
    if (cesta == "-") return TISK_TEXT;
    auto konci = [&](const char *pripona) {
        const size_t n = std::strlen(pripona);
        if (cesta.size() <= n) return false;
        for (size_t i = 0; i < n; i++)
            if (std::tolower(static_cast<unsigned char>(cesta[cesta.size() - n + i])) != pripona[i]) return false;
        return true;
    };
    return konci(".html") ? TISK_HTML : konci(".txt") ? TISK_TEXT : TISK_JINY;
}

// The assignment file at cesta, its text and what it asks; false after the message.
bool nactiZadaniZeSouboru(const std::string &cesta, std::string *text, zadani *z) {
    std::string chyba;
    if (!nactiText(cesta, text)) return false;
    if (!prectiZadani(cesta, *text, z, &chyba)) {
        zprava(chyba);
        return false;
    }
    return true;
}

int prikazMake(const volby_make &o) {
    const forma_tisku tisk = formaTisku(o.tisk);
    if (tisk == TISK_JINY) {
        zprava(sestav(textyLabu().cviceni.tisk_pripona, o.tisk.c_str()));
        return CHYBA;
    }
    if (!vystupyKZapsani({o.list, o.klic, o.tisk})) return CHYBA;
    std::string text, chyba;
    zadani z;
    if (!nactiZadaniZeSouboru(o.zadani, &text, &z)) return CHYBA;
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
    // Every file is made before the first is written, so a failure leaves none behind.
    std::string tisteny;
    if (tisk == TISK_HTML && !htmlListu(l, o.zadani, text, &tisteny, &chyba)) {
        zprava(chyba);
        return CHYBA;
    }
    if (tisk == TISK_TEXT) tisteny = textListu(l);
    if (!zapisText(o.list, jsonListu(l))) return CHYBA;
    if (!o.klic.empty() && !zapisText(o.klic, jsonKlice(l, klic))) return CHYBA;
    if (tisk != TISK_ZADNY && !zapisText(o.tisk, tisteny)) return CHYBA;
    return OK;
}

struct volby_check {
    std::string list, odpovedi;
    bool json = false;
    bool kod = false;    // --code: the result code after the score
};

// The sheet and, when cesta_odpovedi is given, the answers; false after the message.
bool nactiListAOdpovedi(const std::string &cesta_listu, const std::string &cesta_odpovedi, list_cviceni *l,
                        std::map<int, odpoved> *odpovedi) {
    std::string text, chyba;
    if (!nactiText(cesta_listu, &text)) return false;
    if (!prectiList(text, l, &chyba)) {
        zprava(cesta_listu + ": " + chyba);
        return false;
    }
    if (cesta_odpovedi.empty()) return true;
    if (!nactiText(cesta_odpovedi, &text)) return false;
    if (!prectiOdpovedi(text, odpovedi, &chyba)) {
        zprava(cesta_odpovedi + ": " + chyba);
        return false;
    }
    return true;
}

// The verdict on every question; false after the message.
bool posud(const std::string &cesta_listu, const list_cviceni &l, const std::map<int, odpoved> &odpovedi,
           std::vector<verdikt> *v, int *spravne) {
    std::string chyba;
    *spravne = 0;
    for (const otazka &q : l.otazky) {
        v->emplace_back();
        const auto d = odpovedi.find(q.id);
        if (!zkontroluj(l, q, d == odpovedi.end() ? odpoved{} : d->second, l.tolerance, &v->back(), &chyba)) {
            zprava(cesta_listu + ": " + chyba);
            return false;
        }
        *spravne += v->back().spravne;
    }
    return true;
}

std::string radekKodu(const std::string &kod) { return sestav(T("Result code: %s\n", "Kod vysledku: %s\n"), kod.c_str()); }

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
    list_cviceni l;
    std::map<int, odpoved> odpovedi;
    if (!nactiListAOdpovedi(o.list, o.odpovedi, &l, &odpovedi)) return CHYBA;
    std::vector<verdikt> v;
    int spravne = 0;
    if (!posud(o.list, l, odpovedi, &v, &spravne)) return CHYBA;
    std::string r;
    if (o.json) {
        r = "{\"score\": " + std::to_string(spravne) + ", \"questions\": " + std::to_string(l.otazky.size());
        if (o.kod) r += ", \"code\": " + jsonRetezec(kodVysledku(l, odpovedi));
        r += ", \"verdicts\": [";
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
        if (o.kod) r += radekKodu(kodVysledku(l, odpovedi));
    }
    vypis(r);
    return spravne == static_cast<int>(l.otazky.size()) ? OK : NE;
}

// exercise code: the result code of the answers, alone.
int prikazCode(const std::string &list, const std::string &cesta_odpovedi) {
    list_cviceni l;
    std::map<int, odpoved> odpovedi;
    if (!nactiListAOdpovedi(list, cesta_odpovedi, &l, &odpovedi)) return CHYBA;
    vypis(kodVysledku(l, odpovedi) + "\n");
    return OK;
}

// exercise result: the answers a code stands for, each with its verdict, and the score.
int prikazResult(const std::string &list, const std::string &kod) {
    list_cviceni l;
    std::map<int, odpoved> odpovedi;
    if (!nactiListAOdpovedi(list, "", &l, &odpovedi)) return CHYBA;
    std::string chyba;
    if (!prectiKod(l, kod, &odpovedi, &chyba)) {
        zprava(kod + ": " + chyba);
        return CHYBA;
    }
    std::vector<verdikt> v;
    int spravne = 0;
    if (!posud(list, l, odpovedi, &v, &spravne)) return CHYBA;
    std::string r;
    for (size_t i = 0; i < v.size(); i++)
        r += popisOtazky(l, l.otazky[i]) + ": " + jsonOdpovedi(v[i].dana) +
             (v[i].spravne ? T(" (right)\n", " (spravne)\n") : T(" (wrong)\n", " (spatne)\n"));
    r += sestav(T("Score: %d of %zu\n", "Skore: %d z %zu\n"), spravne, l.otazky.size());
    vypis(r);
    return OK;
}


// ------------------------------------------------------------ link ----

// Raw deflate (no zlib header), as the page's DecompressionStream('deflate-raw') reads it.
bool deflateRaw(const std::string &vstup, std::string *vystup) {
    z_stream z{};
    if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return false;
    std::string r(deflateBound(&z, static_cast<uLong>(vstup.size())), '\0');
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(vstup.data()));
    z.avail_in = static_cast<uInt>(vstup.size());
    z.next_out = reinterpret_cast<Bytef *>(r.data());
    z.avail_out = static_cast<uInt>(r.size());
    const int k = deflate(&z, Z_FINISH);
    r.resize(z.total_out);
    deflateEnd(&z);
    if (k != Z_STREAM_END) return false;
    *vystup = r;
    return true;
}

// base64url without padding, as the page's links write it.
std::string base64url(const std::string &d) {
    std::string r = base64(reinterpret_cast<const unsigned char *>(d.data()), d.size());
    while (!r.empty() && r.back() == '=') r.pop_back();
    for (char &c : r) c = c == '+' ? '-' : c == '/' ? '_' : c;
    return r;
}

struct volby_link {
    std::string zadani, stranka = "http://127.0.0.1:8080/";
    uint32_t seed = 0;
    bool seed_dano = false;
};

// The assignment is read (and its scenes found) as exercise make reads it, so that a
// mistake is named here rather than on the page. The page has no files but its
// samples: a scene named by a file that is no sample, or that differs from the
// sample of its name, is refused, since the page would ask about another scene (or
// none) and its result code would not match the sheet made here. Generated scenes
// travel as their line.
int prikazLink(const volby_link &o) {
    std::string text;
    zadani z;
    if (!nactiZadaniZeSouboru(o.zadani, &text, &z)) return CHYBA;
    for (const scena_zadani &s : z.sceny) {
        if (s.jmeno.rfind("generate", 0) == 0) continue;
        bool ukazka = false;
        for (size_t k = 0; k < POCET_UKAZEK_STRANKY && !ukazka; k++)
            ukazka = s.jmeno == UKAZKY_STRANKY[k].jmeno &&
                     s.text == std::string(reinterpret_cast<const char *>(UKAZKY_STRANKY[k].data), UKAZKY_STRANKY[k].delka);
        if (ukazka) continue;
        std::string jmena;
        for (size_t k = 0; k < POCET_UKAZEK_STRANKY; k++) jmena += std::string(k ? ", " : "") + UKAZKY_STRANKY[k].jmeno;
        zprava(sestav(T("%s: the scene %s is no sample scene of the web page, which has only its samples (%s) and "
                        "'scene: generate ...'; a link cannot carry it",
                        "%s: scena %s neni ukazkova scena webove stranky, ktera ma jen sve ukazky (%s) a "
                        "'scene: generate ...'; odkaz ji nepronese"),
                      o.zadani.c_str(), s.jmeno.c_str(), jmena.c_str()));
        return CHYBA;
    }
    std::string zabaleno;
    if (!deflateRaw(text, &zabaleno)) {
        zprava(o.zadani + ": deflate failed");
        return CHYBA;
    }
    const std::string jazyk = z.jazyk.empty() ? jazykLabu() : z.jazyk;
    // A page's address given with a fragment of its own: the exercise's takes its place.
    vypis(o.stranka.substr(0, o.stranka.find('#')) + "#exercise=" + base64url(zabaleno) + "&seed=" + std::to_string(o.seed_dano ? o.seed : z.seed) +
          "&lang=" + jazyk + "\n");
    return OK;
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
    mk->add_option("--print", m->tisk,
                   "The printable sheet to write: SHEET.html a page for A4 with each question's picture (the "
                   "scene drawn or its outlines, the pixel or the row marked) and a box for its answer, "
                   "SHEET.txt the questions as text");
    mk->footer("Exit 0 when written, 2 for a usage error, an assignment with a mistake (its line is named) or a "
               "file that cannot be read or written.\n"
               "Example: kreslostroj-lab exercise make exercises/mixed.txt -o sheet.json --key key.json --print "
               "sheet.html");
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
    ch->add_flag("--code", c->kod, "Also the result code, the answers in one short line (see exercise result)");
    ch->footer("Exit 0 when every answer is right, 1 when some are wrong, 2 for a usage error or a file that "
               "cannot be read.\n"
               "Example: kreslostroj-lab exercise check sheet.json answers.json");
    ch->callback([c] { skonciPrikaz(prikazCheck(*c)); });

    auto k = std::make_shared<std::pair<std::string, std::string>>();
    CLI::App *kd = e->add_subcommand("code", "The result code of answers to a sheet: one short line standing for "
                                             "them, with the sheet's hash and a check against typos.");
    kd->add_option("SHEET", k->first, "The sheet exercise make wrote")->required();
    kd->add_option("ANSWERS", k->second, "The answers, as for check")->required();
    kd->footer("Exit 0 when printed, 2 for a usage error or a file that cannot be read.\n"
               "Example: kreslostroj-lab exercise code sheet.json answers.json");
    kd->callback([k] { skonciPrikaz(prikazCode(k->first, k->second)); });

    auto v = std::make_shared<std::pair<std::string, std::string>>();
    CLI::App *vy = e->add_subcommand("result", "The answers and the score a result code stands for.");
    vy->add_option("SHEET", v->first, "The sheet the code was made for")->required();
    vy->add_option("CODE", v->second, "The result code (case and dashes do not matter)")->required();
    vy->footer("Exit 0 when read, 2 for a usage error, a file that cannot be read, or a code mistyped or made for "
               "another sheet.\n"
               "Example: kreslostroj-lab exercise result sheet.json 0A3F-...");
    vy->callback([v] { skonciPrikaz(prikazResult(v->first, v->second)); });

    auto o = std::make_shared<volby_link>();
    CLI::App *li = e->add_subcommand("link", "The link that opens the assignment's exercise on the web page: the "
                                             "questions one at a time, answered by taps or keys, checked there.");
    li->add_option("ASSIGNMENT", o->zadani, "The assignment: its scenes sample names or generated")->required();
    CLI::Option *seed_odkazu = volbaCisla(li, "--seed", &o->seed, "The seed, in place of the assignment's");
    li->add_option("--page", o->stranka, "The page's address (default: the one scripts/web.sh serves)");
    li->footer("Exit 0 when printed, 2 for a usage error, an assignment with a mistake or a scene the page does not "
               "have (any but its samples and generated ones).\n"
               "Example: kreslostroj-lab exercise link exercises/mixed.txt --page https://example.org/kreslostroj/");
    li->callback([o, seed_odkazu] {
        o->seed_dano = seed_odkazu->count() > 0;
        skonciPrikaz(prikazLink(*o));
    });
}
