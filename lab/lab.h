// kreslostroj-lab: the lesson-preparation tool beside the interactive program. Scenes
// are read with the program's own reader and drawn by its own renderers into the
// memory screen. This header holds that core, the commands' registrations and their
// work; the command line's shared pieces (the run itself among them) are in radka.h,
// the explanations of the renderers (explain, render --show) in vyklad.h.
//
// The lab never shows a screen: the console is the null console for the whole run
// (the reader's reports are read back from it), graphics is the memory driver at any
// WxH. The renderers get getmaxx() = W-1 and getmaxy() = H-1, as the drawing commands
// pass them, so the last column and row stay 0.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "geometry/geometrie.h"
#include "lab/texty_lab.h"
#include "render/pozorovani.h"
#include "render/render.h"
#include "scene/scena.h"

// ------------------------------------------------------ core (jadro.cpp) ----

// Once at the start of the lab: the null console, the memory screen, and an end of
// the process (a fatal error inside the core) that forwards the core's error text to
// stderr and exits with 2.
void labZacni();

// The screen's 16 colours as 0xRRGGBB, by palette index.
std::vector<unsigned int> paleta16();

// The pixels the renderers draw on a W x H screen: columns 0..W-2 and rows 0..H-2,
// (W-1) x (H-1). Every count of pixels the lab gives (diff's, ns per pixel, sweep's
// x axis, the work counts) is of these.
long pixeluKreslenych(int W, int H);

// An algorithm: its index in the table of hidden-surface algorithms
// (render/algoritmy.h), which starts with the two renderers; any index below
// pocet_algoritmu_zakryti is one.
enum algoritmus : int { ALG_ZBUF = 0, ALG_VID2 = 1 };
const char *jmenoAlgoritmu(algoritmus a);   // "zbuf", "vid2", "zfull", ...
// -a's values: every algorithm's name.
std::vector<std::string> jmenaAlgoritmu();
// The renderer an algorithm's pictures are compared with: the one whose sampling it
// uses; zbuf's is vid2 and vid2's zbuf.
algoritmus referenceAlgoritmu(algoritmus a);

// The error of a row z-buffer drawing on a screen W pixels wide that got no memory
// for its row buffer.
std::string bezRadkovehoBufferu(int W);
// The same for algorithm a on a W x H screen (zbuf's is bezRadkovehoBufferu).
std::string bezBufferu(algoritmus a, int W, int H);

// A turn of the scene about the centre of its vertices' bounding box, in degrees:
// first yaw about the vertical axis (positive brings the near side to the right),
// then pitch about the horizontal axis (positive brings the top toward the viewer).
struct otoceni {
    double yaw = 0;
    double pitch = 0;
};

// A scene as the lab holds it. Not copyable: it owns the records' arrays.
// The records are in a store that a scene read from a file fills up to the reader's
// 15; a scene made in memory (a sweep's generated scenes) may grow it to any number
// with mistoPro, and mn always points at its first record.
struct scena_lab {
    std::string jmeno;                       // the file's path
    std::vector<mnohouhelnik> zaznamy = std::vector<mnohouhelnik>(MAX_MNOHOUHELNIKU);
    mnohouhelnik *mn = zaznamy.data();       // prepared records, colours 1..poc (1..15 round again beyond)
    int poc = 0;
    std::vector<int> poradi = std::vector<int>(MAX_MNOHOUHELNIKU);   // each record's ordinal in the file, from 1
    // Room for n records; those held stay as they are.
    void mistoPro(int n) {
        if (n <= static_cast<int>(zaznamy.size())) return;
        zaznamy.resize(static_cast<size_t>(n));
        poradi.resize(static_cast<size_t>(n));
        mn = zaznamy.data();
    }
    int vysledek = 0;       // the reader's signed result on the file as it stands
    std::string hlaseni;    // the load command's screen after the read, key requests left out
    // What the reports leave unsaid: each polygon's ordinal with the coordinate out of
    // range that made it a format error.
    std::vector<std::pair<int, souradnice_mimo>> mimo_rozsah;
    std::vector<std::string> poznamky;       // polygons left out after a turn, one line each
    // Polygons of the file that no record holds and no report names: those the reader
    // drops as seen edge-on (at the turn, when one is given), and those after the 15th
    // stored one, where the program stops reading (only those read whole: code 5).
    struct vynechany {
        int poradi;    // the ordinal in the file
        int vrcholu;   // its vertices
    };
    std::vector<vynechany> z_boku;
    std::vector<int> za_patnactym;           // ordinals
    scena_lab() = default;
    scena_lab(const scena_lab &) = delete;
    scena_lab &operator=(const scena_lab &) = delete;
    ~scena_lab();
};

// Opens a scene file as the program opens one (a terminal and a directory cannot be
// opened), except a FIFO, which is read as cat reads one: the open waits for a
// writer, and Ctrl-C ends the wait. nullptr with *chyba naming the file and the
// reason (the error of the call that failed) otherwise.
FILE *otevriScenu(const std::string &cesta, std::string *chyba);

// Reads the file ("-" is standard input), once through, so a pipe reads as a file
// does. Without a turn the records are the reader's own; with one, every polygon the
// reader accepts in the file (those it drops unseen as edge-on, and those after the
// 15th stored, included) is turned with its plane and prepared again by the reader's
// preparation, in file order, up to 15 that are not edge-on at that angle; the others
// are noted. Each keeps the colour it has without the turn; one seen only at the turn
// takes the next colour after the last one used. false with *chyba when the file
// cannot be opened or read (standard input closed or a folder, a read error).
bool nactiScenuLab(const std::string &cesta, const otoceni *turn, scena_lab *s,
                   std::string *chyba);
// The same from a scene file's text in memory (a generated scene); jmeno names it.
// false, with *chyba when given, when no stream over the text could be opened.
bool nactiScenuZTextu(const std::string &jmeno, const std::string &text, const otoceni *turn,
                      scena_lab *s, std::string *chyba = nullptr);

// The two forms of each renderer: the lecture's (zbuf, vid2) and the engineered one
// (zbufRychle, vid2Rychle), which draws the same pictures.
enum forma { FORMA_PREDNASKA = 0, FORMA_RYCHLA = 1 };
const char *jmenoFormy(forma f);   // "lecture", "fast"

// The threads the lab's big pictures are drawn on by default: every processor this
// process may run on (its CPU set), at least 1.
int vlakenLabu();
// Rows 0..radku-1 in bands for vlaken threads, top first: one band for one thread,
// else several a thread (each band's rows od..po-1). None when radku <= 0.
struct pas_radku {
    int32_t od, po;
};
std::vector<pas_radku> pasyRadku(int32_t radku, int vlaken);
// uloha(0..uloh-1), each once, on up to vlaken threads (this one among them), each
// thread taking the next as it comes free; back when all are done. true when every
// one returned true.
bool naVlaknech(int vlaken, int uloh, const std::function<bool(int)> &uloha);

// The picture algorithm a in form f draws of the scene on a W x H memory screen: W*H
// palette indices, rows top first. false with *chyba when there was no memory for it.
// With vlaken > 1 zbuf and vid2 draw it in bands of rows on that many threads, the
// same pixels; the other algorithms draw on one.
bool nakresli(const scena_lab &s, algoritmus a, forma f, int W, int H,
              std::vector<unsigned char> *obraz, std::string *chyba, int vlaken = 1);
// The same with an algorithm's entry that need not be one of the table (the
// painter's without splits, malir_bez_deleni; render/algoritmy.h).
struct algoritmus_zakryti;
bool nakresli(const scena_lab &s, const algoritmus_zakryti &alg, forma f, int W, int H,
              std::vector<unsigned char> *obraz, std::string *chyba, int vlaken = 1);
// The same in the lecture form.
inline bool nakresli(const scena_lab &s, algoritmus a, int W, int H, std::vector<unsigned char> *obraz,
                     std::string *chyba) {
    return nakresli(s, a, FORMA_PREDNASKA, W, H, obraz, chyba);
}

// Nanoseconds of each of n drawings (after one warm-up) with algorithm a in form f at
// W x H; only the renderer call is timed, with the platform's clock. krok() is called
// after each drawing, the warm-up's too. false with *chyba as nakresli.
bool casujKresleni(const scena_lab &s, algoritmus a, forma f, int W, int H, int n,
                   std::vector<double> *ns, std::string *chyba,
                   const std::function<void()> &krok = {});

// The work of one drawing of each renderer (the lecture forms, which count) at W x H.
// krok() is called after each of the two drawings. false with *chyba as nakresli.
struct prace_kresleni {
    prace_zbuf zbuf;
    prace_vid2 vid2;
};
bool spoctiPraci(const scena_lab &s, int W, int H, prace_kresleni *p, std::string *chyba,
                 const std::function<void()> &krok = {});
// The work of one drawing of algorithm a at W x H, its counters into pocty[0..MAX_CITACU-1]
// (render/algoritmy.h). false with *chyba as nakresli.
bool spoctiPraciAlgoritmu(const scena_lab &s, algoritmus a, int W, int H, int64_t *pocty, std::string *chyba);

// The work counts, as the outputs name them (time's CSV and JSON, replay's JSON), in
// the order of time's CSV columns: zbuf's six, then vid2's four (lab/prace.cpp).
struct pocet_prace {
    algoritmus a;
    const char *jmeno;   // the CSV's and JSON's name (the table's heading: pocty_prace)
    int64_t prace_zbuf::*z;
    int64_t prace_vid2::*v;
    int64_t hodnota(const prace_kresleni &p) const { return a == ALG_ZBUF ? p.zbuf.*z : p.vid2.*v; }
};
extern const pocet_prace POCTY_PRACE[10];
// Algorithm a's counts as the members of a JSON object: "rows": 479, ...
std::string jsonPrace(algoritmus a, const prace_kresleni &p);
// An algorithm's counters (render/algoritmy.h) as the members of a JSON object, each
// under its own key, then the operations they make: "sort_comparisons": 12, ...,
// "operations": 340. time -a, sweep -a and replay write the work so.
std::string jsonPraceAlgoritmu(const algoritmus_zakryti &alg, const int64_t *pocty);

// ---------------------------------------------------------- commands ----

// Each command adds itself, its options and its callback to the application
// (prikaz_*.cpp); main.cpp calls one registration per command. Every command exits
// with 0 on success, 1 when the run found no polygon to work on, 2 for a usage error
// or a file that cannot be read or written.
namespace CLI {
class App;
}
void registrujCheck(CLI::App &app);
void registrujRender(CLI::App &app);
void registrujDiff(CLI::App &app);
void registrujTime(CLI::App &app);
void registrujSweep(CLI::App &app);
void registrujGenerate(CLI::App &app);
void registrujExplain(CLI::App &app);
void registrujReplay(CLI::App &app);
void registrujCompare(CLI::App &app);
void registrujExercise(CLI::App &app);

// ------------------------------------ the commands' work (prikazy.cpp) ----

// check: the load command's screen, then a table of the polygons, stored or dropped
// edge-on, each seen or why not (as the renderers report it at 640x480), and a line
// naming those after the 15th stored one.
std::string textKontroly(const scena_lab &s);

// diff: what differs between the two pictures of one W x H screen.
struct rozdil_obrazu {
    long pixelu = 0;      // the pixels drawn, (W-1) x (H-1)
    long lisi = 0;        // of those, pixels whose colours differ
    long na_hrane = 0;    // of those, pixels on a colour edge of their row in either picture
};
rozdil_obrazu porovnejObrazy(const std::vector<unsigned char> &z,
                             const std::vector<unsigned char> &v, int W, int H);
// The three panels side by side (zbuf, vid2, the differences marked in white on a
// dimmed copy of the zbuf picture), with a grey gap between them; indices into
// paletaRozdilu. *sirka x *vyska pixels: sirkaRozdilu(W) x H.
std::vector<unsigned char> obrazRozdilu(const std::vector<unsigned char> &z,
                                        const std::vector<unsigned char> &v, int W, int H,
                                        int *sirka, int *vyska);
// The diff picture's width for a screen W pixels wide: three panels and two gaps.
int sirkaRozdilu(int W);
// The diff picture's palette: the 16 colours, their dimmed copies, the marker, the gap.
const std::vector<unsigned int> &paletaRozdilu();
// The summary diff prints on stdout.
std::string textRozdilu(const rozdil_obrazu &r);

// time: statistics of one series of drawings.
struct statistika {
    double min_ms = 0, median_ms = 0, max_ms = 0;
};
statistika spocti(std::vector<double> ns);

// generate: parameters of a random scene.
enum prekryti { PREKRYTI_PRONIKA = 0, PREKRYTI_VRSTVY = 1, PREKRYTI_NAHODNE = 2 };
struct parametry_sceny {
    int polygonu = 6;         // 1..15 for a file (generujScenu), any in memory
    int vrcholu = 5;          // per polygon, 3..300 (more lose convexity to the printed digits)
    uint32_t seed = 1;
    prekryti prekryv = PREKRYTI_NAHODNE;
    // The first polygon is the frame: flat, behind every other, its bounds those of
    // the area every generated polygon lies in (RAMEC_*). Scenes with a frame share
    // their bounds, so the view maps them alike whatever else they hold; the other
    // polygons are those of the scene without a frame, one fewer.
    bool ramec = false;
    // Every polygon but the frame scaled about its own centre by this factor, in its
    // own plane: the same draws of the seed's sequence, so the same polygons in the
    // same order, only smaller or larger (sweep --coverage). Scaled far down a
    // polygon may lose its shape to the printed digits: then there is no scene.
    double meritko = 1;
};
// The area every generated polygon lies in, and the frame's depth behind them all.
constexpr int RAMEC_X0 = -60, RAMEC_X1 = 460, RAMEC_Y0 = -70, RAMEC_Y1 = 370, RAMEC_Z = -300;
// The scene file's text: the same parameters give the same bytes, and the reader
// stores every polygon with no report. false with *chyba when no such scene was found.
bool generujScenu(const parametry_sceny &p, std::string *text, std::string *chyba);
// The same scene made in memory, with any number of polygons (the reader's 15 bound
// only files): each polygon's record is the reader's of that polygon's text, in the
// order generujScenu writes them, coloured 1..15 and round again. So the scene of
// N + 1 polygons is that of N and one more, and up to 15 it is the one the reader
// reads from generujScenu's text. jmeno names it; false with *chyba as generujScenu.
bool generujScenuVPameti(const parametry_sceny &p, const std::string &jmeno, scena_lab *s, std::string *chyba);

// --------------------------------------------- whole files (zapis.cpp) ----

// Writes a file whole or not at all: zapis fills a temporary file beside cesta,
// which is renamed to cesta only when zapis returned true and every write went
// through. false with *chyba (naming the file) otherwise; nothing is left behind,
// not even when a signal ends the process meanwhile (any signal whose default action
// ends it and that the process neither ignores nor handles). A replaced file keeps
// its permissions; a link replaces the file at the end of its chain of links, or
// makes it when the chain ends nowhere yet (cilZapisu). A target that is no
// file (a pipe, a terminal, /dev/stdout), a file with other hard links and "-"
// (standard output) get the whole content at once, after zapis succeeded; a pipe
// that no process reads is an error. A file with other hard links is written under
// an exclusive flock lock, so runs that write it at once, and readers that take a
// shared lock, never meet each other's halves.
bool zapisCely(const std::string &cesta, const std::function<bool(FILE *, std::string *)> &zapis,
               std::string *chyba);
// Where a write to cesta lands: cesta itself, or when it is a symbolic link, the path
// its chain of links ends at, each link read from its own folder; that path need not
// exist. false with errno set when a link cannot be read or the chain is a loop
// (ELOOP).
bool cilZapisu(const std::string &cesta, std::string *cil);
// The message that cesta ("-": standard output) cannot be written, for the reason proc.
std::string nelzeZapsat(const std::string &cesta, const std::string &proc);

// When cesta is a named pipe, opens it now, before the work, so that a pipe no
// process reads fails at once (false with *chyba naming it); zapisCely then writes
// into this opening. true for anything else.
bool otevriRouru(const std::string &cesta, std::string *chyba);

// -------------------------------------- text for files (retezce.cpp) ----

// Text for the files the lab writes: s with &, <, > and " escaped for XML (SVG),
// each ill-formed UTF-8 part and each character XML does not take as U+FFFD;
// a number with one decimal (SVG coordinates); a number briefly, as printf's %g
// (six significant digits, no trailing zeros); t as a JSON string, quoted, with
// each ill-formed UTF-8 part of it (a file's name may hold any bytes) as \ufffd.
std::string xml(const std::string &s);
std::string f1(double v);
std::string kratce(double v);
std::string jsonRetezec(const std::string &t);
// A number as the explanations print it: briefly, as kratce, and a zero without its
// sign, which a renderer's -0 (-0 * x - 0) would otherwise show.
std::string kratceVykladu(double v);
// A float in JSON: as many digits as bring the float back, a zero without its sign,
// not-a-number and the infinities as null.
std::string jsonCislo(double v);
// A CSV field: t as it is, or quoted (its quotes doubled) when it holds a comma, a
// quote or a line break.
std::string csvPole(const std::string &t);

// Numbers in the options' texts: a whole number at *p in plain decimal digits (a
// minus sign first when nejmin < 0) within nejmin..nejvic, *p moved past it; the
// same into an int within 0..nejvic; and texts that are such a number, or "A,B" of
// two, and nothing else.
bool prectiCeleNa(const char **p, long long nejmin, long long nejvic, long long *v);
bool prectiCislo(const char **p, int nejvic, int *v);
// A whole number in plain decimal digits (a minus sign first when nejmin < 0) within
// nejmin..nejvic, and nothing else: no plus sign, space, prefix, exponent or
// fraction, and nothing wraps. Every number an option takes is read by it.
bool prectiCele(const std::string &t, long long nejmin, long long nejvic, long long *v);
// "A,B" of two such numbers within 0..nejvic (a pixel X,Y).
bool prectiDvojici(const std::string &t, int nejvic, int *a, int *b);

// ------------------------------------------------ pictures (obrazy*.cpp) ----

// An indexed PNG of the w x h indices into paleta (0xRRGGBB, at most 256 entries;
// 4 bits a pixel up to 16 entries), each pixel a meritko x meritko block
// (obrazy_png.cpp).
bool zapisPng(FILE *f, const unsigned char *pix, int w, int h, int meritko,
              const std::vector<unsigned int> &paleta, std::string *chyba);
// The w x h palette indices as an indexed PNG of paleta16() in a data address, for an
// SVG's or a page's image ("data:image/png;base64,..."); "" when it could not be made.
std::string adresaPng(const std::vector<unsigned char> &pix, int w, int h);
// Palette colour index (0..15) as an SVG or CSS colour, "#rrggbb".
std::string barvaSvg(int index);

// A line plot for a slide: series of (x, y) points against shared axes, each axis
// on a log scale when its values span a factor of 20 or more.
struct rada_grafu {
    std::string jmeno;              // in the legend
    std::vector<double> x, y;
    int barva = 0;                  // index into a fixed list of line colours
    bool carkovana = false;         // a dashed line
};
struct graf {
    std::string nadpis, popis_x, popis_y;
    std::vector<rada_grafu> rady;
};
std::string svgGrafu(const graf &g);

// The frame of an SVG plot, shared by the lab's plots: the grid, the ticks and their
// labels, the frame itself and the axes' titles. Each axis brings its own mapping
// onto the picture; its ticks follow the one rule of znackyOsy.
struct osa_ramce {
    double od = 0, po = 1;   // the values it spans (od < po; both > 0 on a log scale)
    bool log = false;        // ticks at 1, 2 and 5 times the powers of ten within it
    int dilku = 6;           // linear: a step of about (po - od) / dilku ...
    double nejmensi = 0;     // ... and no smaller than this
    std::function<double(double)> poloha;   // a value's place in the picture
    std::string (*popis)(double) = kratce;  // a tick's label
    std::string nazev;       // the title ("" none)
};
struct ramec_grafu {
    double L, R, T, B;       // the plot's area: left, right, top, bottom
    osa_ramce x, y;
    const char *mrizka;      // the grid lines' colour
    const char *pismo_znacek;   // attributes of the tick labels (a font size), "" none
    double pod_osou;         // an x label's baseline under the frame
    double vlevo_od_osy;     // a y label's end left of the frame
    double pod_carou;        // a y label's baseline under its grid line
    double nazev_x;          // the x title's baseline
    double nazev_y;          // the y title's centre line (it is turned upright)
};
// The ticks of an axis: linear ones at whole multiples of a step that is 1, 2 or 5
// times a power of ten (kulate), from od to po.
std::vector<double> znackyOsy(const osa_ramce &o);
std::string svgRamce(const ramec_grafu &r);
// The steps of a plot's axis: the nearest 1, 2 or 5 times a power of ten at or below
// (dolu) or at or above v (> 0).
double kulate(double v, bool dolu);

// ------------------------------------ time and sweep (mereni.cpp) ----

// What a measurement draws: the forms timed (none: only the work is counted), the
// drawings of each, and whether the work is counted.
struct volby_mereni {
    bool formy[2] = {true, false};   // by forma
    int n = 30;
    bool prace = true;
    bool casuje() const { return formy[FORMA_PREDNASKA] || formy[FORMA_RYCHLA]; }
};
// The drawings one measurement takes, warm-ups and the counted ones included.
long kresleniMereni(const volby_mereni &o);

// One scene at one size: the statistics of each algorithm in each form timed, the
// work of a drawing.
struct mereni {
    std::string scena;
    int w = 0, h = 0, n = 0;
    int polygonu = 0;
    long vrcholu = 0;
    statistika st[2][2];    // [algoritmus][forma]
    prace_kresleni prace;
};
// false with *chyba as nakresli.
bool zmer(const scena_lab &s, int W, int H, const volby_mereni &o, const std::function<void()> &krok,
          mereni *m, std::string *chyba);

// time -a: the algorithms named, each measured alone (its times in each form it has,
// the work counted under its own keys, and their operations).
struct mereni_algoritmu {
    std::string scena;
    int w = 0, h = 0, n = 0;
    std::vector<algoritmus> algoritmy;
    std::vector<statistika> st[2];              // [forma][each algorithm]
    std::vector<bool> ma_rychlou;               // each algorithm: it has a fast form
    std::vector<std::vector<int64_t>> pocty;    // each algorithm's counters
};
// The drawings of one such measurement.
long kresleniAlgoritmu(const std::vector<algoritmus> &a, const volby_mereni &o);
bool zmerAlgoritmy(const scena_lab &s, int W, int H, const std::vector<algoritmus> &a, const volby_mereni &o,
                   const std::function<void()> &krok, mereni_algoritmu *m, std::string *chyba);
std::string tabulkaAlgoritmu(const std::vector<mereni_algoritmu> &m, const volby_mereni &o);
std::string csvAlgoritmu(const std::vector<mereni_algoritmu> &m, const volby_mereni &o);
std::string jsonAlgoritmu(const std::vector<mereni_algoritmu> &m, const volby_mereni &o);

// time's outputs: a table for people (the times, then the work), CSV and JSON. The
// table fits the program's 80-column terminal: the medians, their ratios and what
// else fits, and the work as a block for each measurement; siroka gives every
// column (minimum, median and maximum of each form, the speed-ups, ns per pixel
// drawn) and the work as one row for each measurement, as wide as they need.
std::string tabulkaCasu(const std::vector<mereni> &m, const volby_mereni &o, bool siroka = false);
std::string csvCasu(const std::vector<mereni> &m, const volby_mereni &o);
std::string jsonCasu(const std::vector<mereni> &m, const volby_mereni &o);

// sweep: a point of the plot (a measurement, its x, the series it belongs to) and
// the outputs: the CSV and the plot of the medians, or of the work that is each
// algorithm's cost (zbuf's cells walked, vid2's half-plane tests).
struct bod_sweep {
    mereni m;
    double x = 0;
    int rada = 0;
};
std::string csvSweep(const std::vector<bod_sweep> &b, const volby_mereni &o);
// nad_cim: what the x axis counts, for the title ("the screen size", "the number of
// polygons at 640x480").
graf grafSweep(const std::vector<bod_sweep> &b, const std::vector<std::string> &rady,
               const volby_mereni &o, const std::string &nad_cim, const std::string &popis_x);

// ------------------- what makes a scene hard (slozitost.cpp) ----

// A scene's complexity at W x H, counted from the renderers' observers rather than
// by geometry of its own: the depth complexity, from the depths vid2 computes at each
// pixel (one for every polygon its inside test puts the pixel in); the visible
// complexity, the runs of one polygon's colour along the rows of vid2's picture (the
// background makes none); and zbuf's costliest row against its mean row, by the
// operations zbuf reports while on each row.
struct slozitost_sceny {
    double hloubka_prumer = 0;       // the polygons covering a pixel, over the pixels drawn
    int hloubka_max = 0;             // the most polygons covering one pixel
    long viditelnych_useku = 0;
    double nejhorsi_radek = 0;       // the costliest row's operations over the mean row's; 0 without rows
    std::vector<int64_t> pokryti;    // each polygon's pixels, by its index in the scene
};
// Two drawings (vid2's and zbuf's, watched). false with *chyba as nakresli.
bool zmerSlozitost(const scena_lab &s, int W, int H, slozitost_sceny *v, std::string *chyba);

// ------------------------------------------------ compare (porovnani.cpp) ----

// Every algorithm of the table on one scene at one size: the median of n drawings
// of its lecture form, its operations, the bytes its buffers take; and the scene's
// complexity.
struct porovnani_algoritmu {
    algoritmus a;
    double median_ns = 0;
    int64_t operaci = 0;
    int64_t pamet = 0;
};
struct porovnani {
    std::string scena;
    int w = 0, h = 0, n = 0;
    int polygonu = 0;
    slozitost_sceny slozitost;
    std::vector<porovnani_algoritmu> algoritmy;   // in the table's order
};
// The drawings of one comparison of n drawings an algorithm.
long kresleniPorovnani(int n);
bool porovnej(const scena_lab &s, int W, int H, int n, const std::function<void()> &krok, porovnani *p,
              std::string *chyba);
// The outputs: the table for people, each value also relative to the base's (as the
// textbooks print their tables); CSV of the measured values, one row an algorithm
// and scene; JSON of the same with the relative values beside them. A ratio to a
// base of 0 is none ("-", null).
std::string tabulkaPorovnani(const std::vector<porovnani> &p, algoritmus zaklad);
std::string csvPorovnani(const std::vector<porovnani> &p);
std::string jsonPorovnani(const std::vector<porovnani> &p, algoritmus zaklad);

// ----------------------- sweeps of the table's algorithms (sweep_algoritmu.cpp) ----

// A point of sweep -a: one scene at one size, each algorithm's median time (when
// timed) and operations, and the scene's depth complexity.
struct bod_algoritmu {
    std::string scena;
    int w = 0, h = 0;
    int polygonu = 0;
    long vrcholu = 0;
    double x = 0;
    int rada = 0;                  // the series: the scene file, or 0 for generated scenes
    double hloubka_prumer = 0;
    int hloubka_max = 0;
    std::vector<algoritmus> algoritmy;
    std::vector<double> median_ns;   // empty when not timed
    std::vector<int64_t> operaci;
    std::vector<std::vector<int64_t>> pocty;   // each algorithm's counters, of the drawing that gave operaci
};
// The drawings of one point.
long kresleniBoduAlgoritmu(size_t algoritmu, const volby_mereni &o);
bool zmerBodAlgoritmu(const scena_lab &s, int W, int H, const std::vector<algoritmus> &a, const volby_mereni &o,
                      const std::function<void()> &krok, bod_algoritmu *b, std::string *chyba);
// The CSV, one row a point and algorithm; the plot, a series an algorithm (and
// scene), of the medians or of the operations.
std::string csvSweepAlgoritmu(const std::vector<bod_algoritmu> &b, const volby_mereni &o);
// The JSON: an array of the points, each with the CSV's fields of its scene and,
// under each algorithm's name, its median as time_ns (when timed) and its work as
// time -a X --json writes it.
std::string jsonSweepAlgoritmu(const std::vector<bod_algoritmu> &b, const volby_mereni &o);
graf grafSweepAlgoritmu(const std::vector<bod_algoritmu> &b, const std::vector<std::string> &rady,
                        const volby_mereni &o, const std::string &nad_cim, const std::string &popis_x);
