// Replaying a drawing step by step ("prehravani" = replay): the state of any algorithm
// of the table (render/algoritmy.h) at any step of a run, reached forward, back or by
// a jump, always the same.
//
// A step is one event that the lecture form reports to its observer
// (render/pozorovani.h), in the order it reports them; the lab adds nothing and
// computes none of the algorithms' rules. Steps are numbered from 0; a run of n steps
// has the positions 0..n, position k being the moment just before step k happens
// (steps 0..k-1 done), and n (end) the finished drawing.
//
// zbuf and vid2 report their own members, each a step of its own kind (KROK_RADEK ..
// KROK_HLOUBKA, KROK_PIXEL). The other algorithms report the generic members and
// pixel, and each of those is a step: a depth compared at a pixel (KROK_HLOUBKA_PIXELU),
// a run of pixels taken with no test of their own (KROK_USEK), a pixel put
// (KROK_PIXEL), a unit of work counted (KROK_PRACE) and, for area subdivision, a
// window decided or cut (KROK_OKNO). Their work so far is the sum of the work steps
// done, under the algorithm's own counters (as time -a X --json counts them).
//
// How a state is found, with memory bounded by a screen or two:
//   - zbuf and vid2 put every pixel once, in raster order. pripravBeh watches one
//     whole drawing and keeps the finished picture (one screen), and for every row
//     the number of its first step and the work counted before it (a few numbers a
//     row); stavBehu draws again from the row holding the target on (a band of rows:
//     the rows above are not drawn), mirroring every step into the state until the
//     target, and then clears its own table, so the rest of the drawing runs as the
//     plain lecture form. The screen of a state is not drawn but taken from the
//     finished picture: the screen after k pixels put is the picture's first k
//     pixels (obrazovkaStavu).
//   - The others paint over (the painter, bsp), go window by window (warnock) or put
//     the pixels only at the end (zfull), so their screen cannot be taken from the
//     picture: the state holds a screen of its own, which the pixel steps are
//     mirrored into. Their lecture forms draw whole pictures only, so stavBehu draws
//     again from the start (a lecture form draws 640x480 in a few ms), mirroring
//     every step up to the target; pripravBeh keeps the picture and each row's first
//     step as for the two.
// No step is stored, except the following ones that a window asks for.
//
// Rows and pixels of the other algorithms (the positions row:R and pixel:X,Y, the
// decisive step, --every row, the page's next and previous row): a step that
// concerns one row (a depth at a pixel, a run, a pixel put) is on that row; work and
// windows are on none. row:R is the moment before the first step on row R, as for
// the two (zbuf's KROK_RADEK, vid2's first KROK_PAR of the row). pixel:X,Y is the
// moment before the last put of pixel X,Y: the one that gives it its final colour
// (zbuf and vid2 put each pixel once, so it is the put there too). The drawing
// turns to a row (prechodRadku) at a step on a row other than the last row a step
// was on: a polygon's span of zfull, a piece's run of the painter and bsp, a row of
// a window's fill, a whole row of the scan-line algorithm; for zbuf and vid2 the
// turns are the rows' first steps.
//
// As elsewhere in the lab the screen is W x H and the renderers get maxx = W-1 and
// maxy = H-1: rows 0..H-2 and columns 0..W-2 are drawn, zbuf's row buffer has W-1
// cells.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "lab/lab.h"

// ------------------------------------------------------------ the steps ----

// The kinds of steps, one for each member of the observer.
enum druh_kroku : uint8_t {
    // zbuf (and its vyplnBuffer)
    KROK_RADEK = 0,     // radek(i, y): row i begins, its buffer is cleared
    KROK_NABIDKA,       // nabidka(m, vMezich): the row is offered to polygon m; ano = vMezich
                        //   (its integer y bounds hold the row: a span is looked for)
    KROK_ROZPETI,       // rozpeti(m, x1, x2, prvni): m's span on the row, x1..x2, first cell
    KROK_BEZ_ROZPETI,   // bezRozpeti(m): fewer than two of m's edges meet the row
    KROK_BUNKA,         // bunka(m, index, x, z, zapsana): cell index offered depth z at the
                        //   running x; ano = zapsana (z was larger: the cell took it)
    KROK_MIMO,          // mimo(m, index, x): a step of the walk left of the buffer, no depth
    // vid2 (and its patriPlose)
    KROK_PAR,           // par(m, j, i, x, y): polygon m visited at pixel (j, i), scene (x, y);
                        //   the first polygon's visit is where the pixel begins
    KROK_MEZE_Y,        // mezeY(ano): the row lies within m's integer y bounds
    KROK_MEZE_X,        // mezeX(ano): the pixel's x lies within m's integer x bounds
    KROK_POLOROVINA,    // polorovina(e, hodnota, uvnitr): edge e's half-plane at the point;
                        //   ano = uvnitr (hodnota >= 0)
    KROK_HLOUBKA,       // hloubka(z, vezme): m covers the pixel at depth z; ano = vezme
                        //   (nearer than every polygon before it: it takes the pixel)
    // both
    KROK_PIXEL,         // pixel(j, i, barva): pixel (j, i) is put on the screen in barva
    // the other algorithms (the generic members)
    KROK_HLOUBKA_PIXELU,   // hloubkaPixelu(m, j, i, z, vzata): m's depth z at pixel (j, i)
                           //   compared; ano = vzata (nearer: m holds the pixel now)
    KROK_USEK,          // usek(m, i, j1, j2, z1, dz): m takes pixels j1..j2 of row i with
                        //   no test of their own (sloupec j1, sloupec2 j2, z z1, dz)
    KROK_PRACE,         // prace(klic, n): n more units of the algorithm's counter klic
    KROK_OKNO,          // okno(j0, i0, j1, i1, uroven, rozhodnuti): a window of area
                        //   subdivision decided or cut (render/malovani.h's rozhodnuti_okna)
};
// The kind's name in the JSON and the tests: "row", "offer", "span", "no_span",
// "cell", "left_of_buffer", "pair", "bound_y", "bound_x", "halfplane", "depth", "pixel",
// "pixel_depth", "run", "work", "window".
const char *jmenoKroku(druh_kroku d);

// One step as reported, with where the algorithm was when it came (the context the
// observer's arguments leave implicit is filled in from the steps before it).
struct krok_behu {
    druh_kroku druh = KROK_RADEK;
    bool ano = false;           // the step's yes/no, by kind (see druh_kroku); else false
    uint8_t uroven = 0;         // KROK_OKNO: the window's depth in the quadtree
    uint8_t rozhodnuti = 0;     // KROK_OKNO: how it was decided (rozhodnuti_okna)
    int mnohouhelnik = -1;      // the polygon offered/visited, index from 0; -1 none
                                //   (KROK_RADEK, KROK_PIXEL, KROK_OKNO); KROK_PRACE: the
                                //   polygon of the last step that had one
    int32_t radek = 0;          // the row: zbuf's row, vid2's pixel row, the other
                                //   algorithms' pixel or run row (KROK_OKNO: i0; KROK_PRACE:
                                //   the row of the last step that had one)
    int32_t sloupec = -1;       // the pixel's column (vid2's every step, KROK_PIXEL,
                                //   KROK_HLOUBKA_PIXELU; KROK_USEK: j1, KROK_OKNO: j0;
                                //   KROK_PRACE: as radek); -1 none
    int32_t sloupec2 = -1;      // KROK_USEK: j2; KROK_OKNO: j1
    int32_t radek2 = -1;        // KROK_OKNO: i1
    int klic = -1;              // KROK_PRACE: the counter's index in the algorithm's table
    int64_t n = 0;              // KROK_PRACE: the units counted
    float dz = 0;               // KROK_USEK: the depth's step a pixel
    int64_t bunka = -1;         // zbuf: the cell (KROK_BUNKA, KROK_MIMO, KROK_PIXEL: its
                                //   column), the first cell (KROK_ROZPETI); -1 none
    int hrana = -1;             // KROK_POLOROVINA: edge e (vertex e to e+1); -1 none
    int barva = 0;              // KROK_PIXEL: the colour put
    float x = 0;                // KROK_ROZPETI: x1; KROK_BUNKA, KROK_MIMO: the running x;
                                //   KROK_PAR: the scene x
    float x2 = 0;               // KROK_ROZPETI: x2
    float y = 0;                // KROK_RADEK, KROK_PAR: the scene y
    float z = 0;                // KROK_BUNKA, KROK_HLOUBKA, KROK_HLOUBKA_PIXELU: the depth;
                                //   KROK_POLOROVINA: a*x + b*y + c; KROK_USEK: z1
};
// Whether the step is on a row of its own (the other algorithms: a depth at a
// pixel, a run, a pixel put).
bool krokNaRadku(const krok_behu &k);

// ---------------------------------------------------------------- a run ----

// What a row's first step finds: its number and the work counted before it (zbuf's or
// vid2's; the other algorithms' rows keep the number alone).
struct zacatek_radku {
    int64_t krok = 0;
    prace_zbuf zbuf;
    prace_vid2 vid2;
};

// One drawing of a scene, prepared for replay. It refers to the scene, which must
// outlive it and stay unchanged.
struct beh_prehravani {
    const scena_lab *s = nullptr;
    algoritmus a = ALG_ZBUF;
    int W = 0, H = 0;                   // the screen; maxx = W-1 columns, maxy = H-1 rows drawn
    float krok = 0, Ox = 0, Oy = 0, minz = 0;   // the view mapping (urciKoef)
    int64_t pocet = 0;                  // steps in the run: positions 0..pocet
    std::vector<zacatek_radku> radky;   // maxy + 1 entries: row i's start; the last is the end
    std::vector<unsigned char> obraz;   // the finished picture, W*H indices (as nakresli's)
    int32_t maxx() const { return W - 1; }
    int32_t maxy() const { return H - 1; }
    // Neither zbuf nor vid2: the algorithm reports the generic steps, and its states
    // hold a screen of their own.
    bool obecny() const { return a != ALG_ZBUF && a != ALG_VID2; }
};

// Watches algorithm a (any of the table) draw s at W x H once (the lecture form,
// graphics closed); zbuf and vid2 in bands of rows on vlaken threads (the same run
// with any number), the others whole on one. false with *chyba when the drawing
// failed (no memory for the algorithm's buffers). A scene without polygons is a run
// of 0 steps whose picture is all 0.
bool pripravBeh(const scena_lab &s, algoritmus a, int W, int H, beh_prehravani *b, std::string *chyba,
                int vlaken = 1);

// ----------------------------------------------------------- positions ----

// A position as written: a step number, "row:R" (just before row R begins: its
// KROK_RADEK in zbuf, its first KROK_PAR in vid2, the first step on it in the others),
// "pixel:X,Y" (just before pixel X,Y is put for the last time: its last KROK_PIXEL) or
// "end" (the number of steps).
struct poloha {
    enum druh_polohy { KROK, RADEK, PIXEL, KONEC } druh = KONEC;
    int64_t krok = 0;       // KROK
    int32_t x = 0, y = 0;   // RADEK: y; PIXEL: x, y
};
// The text's form alone (no run needed); false for any other text.
bool prectiPolohu(const std::string &t, poloha *p);
// The position in run b: its step number 0..b.pocet. false with *chyba (in the run's
// language, naming t and the valid range: steps 0..pocet, rows 0..H-2, pixels
// 0..W-2,0..H-2, end) for a malformed text or a position the run does not have.
bool najdiPolohu(const beh_prehravani &b, const std::string &t, int64_t *krok, std::string *chyba);
// The same for a parsed position.
bool najdiPolohu(const beh_prehravani &b, const poloha &p, int64_t *krok);
// The range, as the messages give it: "0..N, row:0..R, pixel:0..X,0..Y, end".
std::string rozsahPoloh(const beh_prehravani &b);

// ------------------------------------------------------------ the state ----

// The state at a position: what the steps before it did.
struct stav_behu {
    algoritmus a = ALG_ZBUF;
    int64_t krok = 0;           // the position, 0..pocet
    bool konec = false;         // krok == pocet: no step follows
    krok_behu dalsi;            // the step at the position: the one about to happen
                                //   (meaningless at the end)
    // Where the algorithm is: dalsi's row, pixel, polygon and cell; at the end the
    // row is maxy (one past the last) and the others -1.
    int32_t radek = 0;
    int32_t sloupec = -1;       // vid2: the pixel's column; zbuf: the pixel being put
    int mnohouhelnik = -1;
    int64_t bunka = -1;         // zbuf: the cell offered or put
    int64_t polozeno = 0;       // pixels put so far (zbuf, vid2: the screen's first pixels in
                                //   raster order)
    prace_zbuf prace_z;         // the work so far, as time --json counts it (one of the two
    prace_vid2 prace_v;         //   is used: by a; the other algorithms use pocty)

    // zbuf: the row buffer (maxx cells) as the steps left it: each cell's colour and
    // depth (a cleared cell: colour 0, depth minz - 1; so before row 0 too). The
    // latest span of the row: of which polygon, its ends and first cell, and the last
    // cell its walk reached (-1 before the first); rozpeti_m -1 when the row has none yet.
    std::vector<unsigned char> barvy;
    std::vector<float> hloubky;
    int rozpeti_m = -1;
    float x1 = 0, x2 = 0;
    int64_t prvni = 0, posledni = -1;

    // vid2: the pixel being formed (the one whose steps were the last done): the colour
    // and depth of the nearest polygon so far (0 and minz - 1: none), and the test of
    // the latest polygon visited there: its bounds (-1 not tested, 0 failed, 1 held),
    // the edges tested, the edge that failed (-1 none) and its value, whether it
    // covers the point, its depth there and whether it took the pixel.
    int32_t test_j = -1, test_i = -1;
    float test_x = 0, test_y = 0;   // the pixel's scene point
    int barva_zatim = 0;
    float z_zatim = 0;
    int test_m = -1;
    int meze_y = -1, meze_x = -1;
    int hran = 0;
    int hrana_selhala = -1;
    float hodnota_selhala = 0;
    bool uvnitr = false;
    float z = 0;
    bool vezme = false;

    // The other algorithms: the screen as the pixel steps left it (W*H indices, 0 where
    // none was put yet) and the work so far by the algorithm's counters (as time -a X
    // --json counts them: pocet_citacu entries). The latest depth compared at a pixel
    // (hloubka_m -1: none yet), the latest run (usek_m -1: none), the latest window
    // (okno_j0 -1: none), the polygon of the latest step that took a pixel (a depth
    // nearer, or a run; -1: none yet), and the row of the last step on a row (-1: none
    // yet).
    std::vector<unsigned char> obrazovka;
    std::vector<int64_t> pocty;
    int hloubka_m = -1;
    int32_t hloubka_j = -1, hloubka_i = -1;
    float hloubka_z = 0;
    bool hloubka_vzata = false;
    int usek_m = -1;
    int32_t usek_i = -1, usek_j1 = -1, usek_j2 = -1;
    float usek_z1 = 0, usek_dz = 0;
    int32_t okno_j0 = -1, okno_i0 = -1, okno_j1 = -1, okno_i1 = -1;
    int okno_uroven = -1, okno_rozhodnuti = -1;
    int vzal_m = -1;
    int32_t posledni_radek = -1;
};

// The state of run b at position krok (0..b.pocet), by drawing again.
// false with *chyba when the drawing failed.
bool stavBehu(const beh_prehravani &b, int64_t krok, stav_behu *st, std::string *chyba);

// Whether the drawing turns to a row at the state's position: the step about to
// happen is on a row (zbuf, vid2: it begins the row; the others: krokNaRadku) and the
// last step on a row done was on another one, or there was none.
bool prechodRadku(const beh_prehravani &b, const stav_behu &st);
// The next (smer > 0) or the previous position after or before krok where the
// drawing turns to a row: the end after the last, 0 before the first; -1 when the
// drawing failed. zbuf and vid2 from the run's notes, the others in one drawing.
int64_t sousedniRadek(const beh_prehravani &b, int64_t krok, int smer);

// The screen of a state: W*H indices. zbuf and vid2: the finished picture's first
// st.polozeno pixels in raster order over the drawn area, 0 elsewhere; the others:
// the state's own screen.
void obrazovkaStavu(const beh_prehravani &b, const stav_behu &st, std::vector<unsigned char> *obraz);

// ------------------------------------------------ stepping (the page) ----

// A window for stepping without drawing again: the state at a position and the
// steps that follow it, up to the end of the row that the position's step lies in
// (zbuf: up to its next KROK_RADEK; vid2: up to the end of the pixel row; the others
// have no such end) and at most nejvic of them. Every position zacatek.krok .. zacatek.krok + kroky.size() is then
// reached by stavVOkne, forward or back, with no drawing; a position outside asks for
// a new window (stavBehu's cost once: one drawing).
struct okno_behu {
    stav_behu zacatek;
    std::vector<krok_behu> kroky;   // kroky[k] is step zacatek.krok + k
    krok_behu za;                   // the step at konec() (meaningless when konec() is the end)
    int64_t konec() const { return zacatek.krok + static_cast<int64_t>(kroky.size()); }
    bool obsahuje(int64_t krok) const { return krok >= zacatek.krok && krok <= konec(); }
};
constexpr int64_t OKNO_NEJVIC = 1 << 16;
bool oknoBehu(const beh_prehravani &b, int64_t krok, int64_t nejvic, okno_behu *o, std::string *chyba);
// The state at krok within the window (o.obsahuje(krok)): the window's state with its
// steps applied up to krok; the same state stavBehu gives.
void stavVOkne(const beh_prehravani &b, const okno_behu &o, int64_t krok, stav_behu *st);
// One step applied to a state: st is at step k's number; after it st is at the next
// position, its dalsi set to *nasledujici (nullptr when k was the last step).
void proved(const beh_prehravani &b, stav_behu *st, const krok_behu &k, const krok_behu *nasledujici);

// Walks positions od+1 .. po (od < po <= b.pocet) in one drawing: kazdy(st, provedeny)
// is called at each of them with its state and the step just done (the step before
// the position). For animations, which would pay a drawing a window otherwise.
// false with *chyba when the drawing failed.
bool projdiBeh(const beh_prehravani &b, int64_t od, int64_t po,
               const std::function<void(const stav_behu &st, const krok_behu &provedeny)> &kazdy,
               std::string *chyba);

// ------------------------------------------------------------ outputs ----

// The state as one JSON object: {"algorithm", "step", "steps", "row", "pixel": [x, y] or
// null, "polygon": its number from 1 or null, "event": {the step at the position, or
// null at the end}, "work": {the keys of time --json's work}} (the other algorithms:
// their own counters' keys and "operations", as time -a X --json gives them).
std::string jsonStavu(const beh_prehravani &b, const stav_behu &st);

// The state panel as an SVG for a slide, labelled in jazyk ("en", "cs"): zbuf's row
// buffer (each cell's depth and colour) with the current span and cell marked, or
// vid2's pixel with the polygon under test, its edges and the test that failed, or
// for the others the screen's outline with the polygon at work, the pixel or the
// run, its depth and (warnock) the window decided; under it the step and the work
// counts.
std::string svgStavu(const beh_prehravani &b, const stav_behu &st, const std::string &jazyk);

// ------------------------------------------------- the decisive step ----

// The step that decided pixel (j, i)'s colour: in zbuf the last step of row i where
// cell j took a depth (KROK_BUNKA with ano: it was overwritten), in vid2 the last step
// of pixel (j, i) where a polygon's depth took the pixel (KROK_HLOUBKA with ano: the
// winner's test passed and no later polygon overtook it), in the others the last step
// whose polygon took the pixel (KROK_HLOUBKA_PIXELU with ano at (j, i), or KROK_USEK
// over it): the polygon the pixel shows. -1 when none did (the background, a pixel
// outside the drawn area) or the drawing failed. zbuf and vid2 draw again once for
// each window of the row looked through, the others once.
int64_t rozhodujiciKrok(const beh_prehravani &b, int32_t j, int32_t i);
