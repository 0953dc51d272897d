// The web page's exercises: the lab's exercise core (lab/cviceni.h) in the
// explanation module, so that the page asks the questions `exercise make` picks and
// checks the answers as `exercise check` does, with nothing of the rules written
// again in the page. The page writes its sample scenes into this module's file
// system (SLOZKA_UKAZEK) and hands over the assignment's text from its link; the sheet
// made from it is kept here, and every later call is about its questions.
//
// Results are JSON (or a text starting with "error: " when something failed), valid
// until the next call: the page copies them at once.
#include <emscripten/emscripten.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "lab/cviceni.h"
#include "lab/lab.h"
#include "lab/vyklad.h"

namespace {

// Where the page writes its sample scenes: the only folder an assignment's scene
// names are looked for in.
const char *const SLOZKA_UKAZEK = "/ukazky";
// Where each of the sheet's scenes is written for the replay to read.
const char *const SLOZKA_SCEN = "/cviceni";

std::string vysledek;
list_cviceni list;
bool ma_list = false;

void zacni(const char *jazyk) {
    static bool zacato = false;
    if (!zacato) {
        labZacni();
        std::error_code e;
        std::filesystem::create_directories(SLOZKA_UKAZEK, e);
        std::filesystem::create_directories(SLOZKA_SCEN, e);
        zacato = true;
    }
    nastavJazykLabu(jazyk);
}

const char *chybne(const std::string &chyba) {
    vysledek = "error: " + chyba;
    return vysledek.c_str();
}

// One answer's value as the page writes it (the key's form: 3, 4.1, [10, 40],
// "none", {"algorithm": "zbuf", "factor": 2.5}, "split"), read by the answers' reader.
bool prectiHodnotu(int id, const std::string &hodnota, odpoved *o, std::string *chyba) {
    std::map<int, odpoved> m;
    if (!prectiOdpovedi("{\"answers\": [{\"id\": " + std::to_string(id) + ", \"value\": " + hodnota + "}]}", &m, chyba))
        return false;
    *o = m[id];
    return true;
}

std::string cislaPolygonu(const scena_lab &s) {
    std::string r = "[";
    for (int k = 0; k < s.poc; k++)
        r += std::string(k ? ", " : "") + "{\"number\": " + std::to_string(s.poradi[k]) +
             ", \"colour\": " + std::to_string(s.mn[k].barva) + "}";
    return r + "]";
}

// A verdict as exercise check --json writes one: {"right", "answer", "expected",
// "polygon", "step", "feedback"}.
std::string jsonVerdiktu(const verdikt &v) {
    return "{\"id\": " + std::to_string(v.id) + ", \"right\": " + (v.spravne ? "true" : "false") +
           ", \"answer\": " + jsonOdpovedi(v.dana) + ", \"expected\": " + jsonOdpovedi(v.spravna) +
           ", \"polygon\": " + (v.polygon ? std::to_string(v.polygon) : std::string("null")) +
           ", \"step\": " + (v.krok >= 0 ? std::to_string(v.krok) : std::string("null")) +
           ", \"feedback\": " + jsonRetezec(v.zpetna) + "}";
}

} // namespace

extern "C" {

// The sheet of the assignment (its text; jmeno names it in messages) with the seed
// (when dano_seed, else the assignment's), in jazyk ("cs" or "en"): byte for byte the
// JSON `kreslostroj-lab --lang jazyk exercise make` writes for them.
EMSCRIPTEN_KEEPALIVE const char *cviceni_list(const char *jmeno, const char *text, double seed, int dano_seed,
                                              const char *jazyk) {
    zacni(jazyk);
    ma_list = false;
    zadani z;
    std::string chyba;
    if (!prectiZadani(jmeno, text, {SLOZKA_UKAZEK}, &z, &chyba)) return chybne(chyba);
    if (dano_seed) z.seed = static_cast<uint32_t>(seed);
    list = list_cviceni{};
    if (!sestavList(z, &list, &chyba)) return chybne(chyba);
    ma_list = true;
    vysledek = jsonListu(list);
    return vysledek.c_str();
}

// What the page shows of each question beyond the sheet's own fields: the file its
// scene is written to for the replay, the scene's polygons (their numbers in the
// file and colours), and the algorithm whose replay the feedback's steps belong to
// (null for none).
EMSCRIPTEN_KEEPALIVE const char *cviceni_otazky(const char *jazyk) {
    zacni(jazyk);
    if (!ma_list) return chybne("no sheet");
    std::vector<std::string> polygony;
    for (size_t i = 0; i < list.sceny.size(); i++) {
        scena_lab s;
        std::string chyba;
        const std::string cesta = std::string(SLOZKA_SCEN) + "/scena" + std::to_string(i + 1) + ".txt";
        std::ofstream(cesta, std::ios::binary) << list.sceny[i].text;
        if (!nactiScenuZTextu(list.sceny[i].jmeno, list.sceny[i].text, nullptr, &s, &chyba)) return chybne(chyba);
        polygony.push_back(cislaPolygonu(s));
    }
    std::string r = "[";
    for (size_t i = 0; i < list.otazky.size(); i++) {
        const otazka &q = list.otazky[i];
        const int a = algoritmusKroku(q);
        r += std::string(i ? "," : "") + "\n  {\"id\": " + std::to_string(q.id) + ", \"file\": " +
             jsonRetezec(std::string(SLOZKA_SCEN) + "/scena" + std::to_string(q.scena + 1) + ".txt") +
             ", \"polygons\": " + polygony[static_cast<size_t>(q.scena)] +
             ", \"replay\": " + (a < 0 ? std::string("null") : jsonRetezec(jmenoAlgoritmu(static_cast<algoritmus>(a)))) +
             "}";
    }
    vysledek = r + "\n]";
    return vysledek.c_str();
}

// The verdict on answer hodnota (the key's form) to question i of the sheet (from 0),
// the feedback in jazyk.
EMSCRIPTEN_KEEPALIVE const char *cviceni_zkontroluj(int i, const char *hodnota, const char *jazyk) {
    zacni(jazyk);
    if (!ma_list || i < 0 || i >= static_cast<int>(list.otazky.size())) return chybne("no such question");
    const otazka &q = list.otazky[static_cast<size_t>(i)];
    odpoved o;
    verdikt v;
    std::string chyba;
    if (!prectiHodnotu(q.id, hodnota, &o, &chyba) || !zkontroluj(list, q, o, list.tolerance, &v, &chyba))
        return chybne(chyba);
    vysledek = jsonVerdiktu(v);
    return vysledek.c_str();
}

// Question i's picture as the printed sheet has it (an SVG element): what the page
// shows until the question is answered, so that the drawing does not give the answer
// away where the sheet does not show it.
EMSCRIPTEN_KEEPALIVE const char *cviceni_obrazek(int i, const char *jazyk) {
    zacni(jazyk);
    if (!ma_list || i < 0 || i >= static_cast<int>(list.otazky.size())) return chybne("no such question");
    std::string chyba;
    if (!obrazekOtazky(list, list.otazky[static_cast<size_t>(i)], &vysledek, &chyba)) return chybne(chyba);
    return vysledek.c_str();
}

// All the answers ({"answers": [{"id", "value"}, ...]}, a question not answered left
// out): {"score", "questions", "code", "verdicts"} as exercise check --json --code
// gives them; the code is the line `exercise result SHEET CODE` reads.
EMSCRIPTEN_KEEPALIVE const char *cviceni_vysledek(const char *odpovedi, const char *jazyk) {
    zacni(jazyk);
    if (!ma_list) return chybne("no sheet");
    std::map<int, odpoved> m;
    std::string chyba;
    if (!prectiOdpovedi(odpovedi, &m, &chyba)) return chybne(chyba);
    int spravne = 0;
    std::string verdikty;
    for (const otazka &q : list.otazky) {
        const auto d = m.find(q.id);
        verdikt v;
        if (!zkontroluj(list, q, d == m.end() ? odpoved{} : d->second, list.tolerance, &v, &chyba)) return chybne(chyba);
        spravne += v.spravne;
        verdikty += (verdikty.empty() ? "" : ", ") + jsonVerdiktu(v);
    }
    vysledek = "{\"score\": " + std::to_string(spravne) + ", \"questions\": " + std::to_string(list.otazky.size()) +
               ", \"code\": " + jsonRetezec(kodVysledku(list, m)) + ", \"verdicts\": [" + verdikty + "]}";
    return vysledek.c_str();
}

// The lab's palette, 16 entries of 0xRRGGBB: the colours polygons are drawn in.
EMSCRIPTEN_KEEPALIVE const unsigned int *cviceni_paleta() {
    static const std::vector<unsigned int> p = paleta16();
    return p.data();
}

} // extern "C"
