// Exercises ("cviceni"): questions about a real scene that a student answers by
// predicting what zbuf, vid2 or another algorithm does, and their checking.
//
// An assignment ("zadani") is a short text a teacher writes: the scenes, how many
// questions of each type, the algorithms, the screen size, the tolerance for
// numbers, the language and a seed. From it `exercise make` picks the questions'
// instances (pixels, rows, polygons) and writes a sheet; `exercise check` reads the
// sheet and the answers and tells, for each wrong answer, what the algorithm did at
// the step where the answer went wrong.
//
// Every answer and every word of feedback is read off the observation that explain
// uses (lab/vyklad.h: pozorujPixel, vylozRadek, pozorujObecne): nothing here
// computes a rule of the algorithms.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "lab/lab.h"

// ------------------------------------------------------------ questions ----

enum typ_otazky { OT_VISIBLE = 0, OT_DEPTH, OT_COVERING, OT_SPAN, OT_OVERWRITTEN, OT_LESS_WORK, OT_ORDER, POCET_TYPU };
// The type's name in the assignment and the JSON: "visible", "depth", ..., "less-work", "order"
const char *jmenoTypu(typ_otazky t);
// The type named so; -1 for none.
int najdiTyp(const std::string &jmeno);

// --------------------------------------------------------- an assignment ----

struct scena_zadani {
    std::string jmeno;   // as the assignment names it: a file name, or "generate ..."
    std::string text;    // the scene file's bytes (a generated scene's text)
};
struct pocet_otazek {
    typ_otazky typ;
    int kolik;
};
struct zadani {
    std::vector<scena_zadani> sceny;
    std::vector<pocet_otazek> otazky;        // in the assignment's order
    std::vector<algoritmus> algoritmy;       // for visible, depth and less-work; zbuf by default
    int w = 320, h = 240;
    double tolerance = 0.05;                 // for depths
    std::string jazyk;                       // "en", "cs"; "" the run's
    uint32_t seed = 1;
};

// Where the scenes named by file name are looked for, after the assignment's own
// folder: $KRESLOSTROJ_SCENES, the scenes folder beside the assignment's folder
// (../scenes), and the installed samples beside the lab's binary
// (../share/kreslostroj/scenes).
std::vector<std::string> slozkySCenami(const std::string &slozka_zadani);

// Reads an assignment's text (cesta names it in messages, and its folder is where
// scene files are looked for first). false with *chyba "FILE:LINE: what is wrong"
// (in the run's language) otherwise.
bool prectiZadani(const std::string &cesta, const std::string &text, zadani *z, std::string *chyba);
// The same with the folders the scene files are looked for in given (the page: the
// folder of its sample scenes alone).
bool prectiZadani(const std::string &cesta, const std::string &text, const std::vector<std::string> &slozky, zadani *z,
                  std::string *chyba);

// ----------------------------------------------------------- the sheet ----

struct otazka {
    int id = 0;
    typ_otazky typ = OT_VISIBLE;
    int scena = 0;                 // index into the sheet's scenes
    algoritmus a = ALG_ZBUF;
    int w = 0, h = 0;
    int x = -1, y = -1;            // the pixel (visible, depth, covering); y the row (span, overwritten)
    int polygon = 0;               // its number in the file, from 1 (span, overwritten)
    algoritmus b = ALG_ZBUF;       // less-work: the algorithm a is weighed against
    int polygon2 = 0;              // order: the other polygon of the pair (polygon the first)
};
struct list_cviceni {
    std::vector<scena_zadani> sceny;
    std::vector<otazka> otazky;
    double tolerance = 0.05;
    std::string jazyk;
    uint32_t seed = 1;
};

// An answer: a number, a pair of cells, or none (span: no span; any type: not given);
// less-work's an algorithm (its index in a) and a factor (cislo); order's a polygon
// (a number) or a split.
struct odpoved {
    enum druh_odpovedi { CHYBI, CISLO, DVOJICE, ZADNE, JINE, ALGORITMUS, ROZDELENI } druh = CHYBI;
    double cislo = 0;
    int64_t a = 0, b = 0;
};

// Picks the questions of an assignment: the same assignment gives the same sheet.
// false with *chyba when a scene cannot be read or drawn, or holds no polygon.
bool sestavList(const zadani &z, list_cviceni *l, std::string *chyba);
// The sheet's scene i (an index into l.sceny) read into *s; false with *chyba when
// its text cannot be read or holds no polygon to draw.
bool nactiListovou(const list_cviceni &l, int i, scena_lab *s, std::string *chyba);
// The right answer of each question of the sheet, from the observation.
bool spravnaOdpoved(const list_cviceni &l, const otazka &q, odpoved *o, std::string *chyba);

// The sheet, the key and the printable sheet (in the sheet's language).
std::string jsonListu(const list_cviceni &l);
std::string jsonKlice(const list_cviceni &l, const std::vector<odpoved> &klic);
std::string textListu(const list_cviceni &l);
// The language a sheet is printed in: its own, else the run's.
std::string jazykListu(const list_cviceni &l);
// A question as both printed sheets ask it, in the sheet's language ("which polygon
// is seen at pixel 153,116? (its number, 0 for none)").
std::string vetaOtazky(const list_cviceni &l, const otazka &q);
// The printed sheet as one HTML page that needs nothing beside it (lab/cviceni_tisk.cpp),
// in the sheet's language, for A4: a header naming the assignment (cesta_zadani, and
// the comment lines of its text), the seed, the scenes and the sizes, with a line for
// the student's name; each question with the picture it needs (the scene drawn, or
// the polygons' outlines where the drawing would give the answer away; the pixel or
// the row marked), the polygons' numbers and colours, and a box in the answer's form;
// at the end each scene's polygons with their vertices. No answer is on it. The same
// sheet gives the same bytes. false with *chyba when a scene cannot be read or drawn.
// The picture of question q as the printed sheet has it (an SVG element in the
// question's pixels, with its marks; the outlines alone where the drawing would give
// the answer away), for the page to show before the question is answered.
bool obrazekOtazky(const list_cviceni &l, const otazka &q, std::string *svg, std::string *chyba);
bool htmlListu(const list_cviceni &l, const std::string &cesta_zadani, const std::string &text_zadani,
               std::string *html, std::string *chyba);

// Reads a sheet / answers written as above (answers by question id). false with
// *chyba (in the run's language) for text that is no such JSON.
bool prectiList(const std::string &text, list_cviceni *l, std::string *chyba);
bool prectiOdpovedi(const std::string &text, std::map<int, odpoved> *o, std::string *chyba);

// ------------------------------------------------------------ checking ----

struct verdikt {
    int id = 0;
    bool spravne = false;
    odpoved dana, spravna;
    int polygon = 0;        // the polygon the feedback is about (its number in the file); 0 none
    int64_t krok = -1;      // the replay step that decided the pixel or cell; -1 none
    std::string zpetna;     // the feedback, in the run's language; "" when right
};
bool zkontroluj(const list_cviceni &l, const otazka &q, const odpoved &dana, double tolerance, verdikt *v,
                std::string *chyba);
// An answer as the key and the verdicts write it: 3, 4.1, [10, 40], "none", null,
// {"algorithm": "zbuf", "factor": 2.5}, "split".
std::string jsonOdpovedi(const odpoved &o);

// ---------------------------------------------------------- result code ----

// The answers to a sheet as one short line ("1A2B-C3D4-..."): the sheet's hash, each
// answer in the sheet's order and a CRC, in base32 (lab/cviceni_kod.cpp).
std::string kodVysledku(const list_cviceni &l, const std::map<int, odpoved> &odpovedi);
// The answers a code stands for; false with *chyba (in the run's language) for a code
// mistyped or made for another sheet.
bool prectiKod(const list_cviceni &l, const std::string &kod, std::map<int, odpoved> *odpovedi, std::string *chyba);

// ------------------------------------------------------------ replaying ----

// The algorithm whose replay the verdict's step (verdikt::krok) is a step of: vid2's
// for covering (its inside test), zbuf's for span and overwritten, the question's own
// for visible and depth; -1 for the types whose feedback names no step.
int algoritmusKroku(const otazka &q);
