// The algorithms made visible ("vyklad" = an explanation): what zbuf and vid2 did at
// one pixel, what zbuf's buffer went through on one row, and maps of the winning
// depth and of the work per pixel. Everything here is read off the lecture forms of
// the renderers through their observer (render/pozorovani.h): the lab watches them
// draw and computes none of their rules itself.
//
// Two halves: the observation fills plain records with what happened
// (vyklad_pozorovani.cpp: pozorujPixel, vylozRadek, zmerMapu), and the presentation
// shows the records (vyklad_text.cpp: the pixel as text and JSON; vyklad_graf.cpp:
// the row's SVG plot; vyklad_mapy.cpp: the maps' pictures).
//
// As elsewhere in the lab the screen is W x H and the renderers get maxx = W-1 and
// maxy = H-1, so the last column and row stay 0 and take no part in the work.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "lab/lab.h"

namespace CLI {
class App;
}

// ------------------------------------------------------------- one pixel ----

// vid2 at the pixel: one polygon's visit.
struct vid2_hrana {
    int hrana;        // edge index e: edge from vertex e to vertex e+1
    float hodnota;    // a*x + b*y + c at the pixel's scene point
    bool uvnitr;      // hodnota >= 0
};
struct vid2_navsteva {
    int mnohouhelnik = 0;        // index into the scene's array, from 0
    bool meze_y = false;         // the row lies within its integer y bounds
    bool meze_x_zkouseno = false;
    bool meze_x = false;         // the point lies within its integer x bounds
    std::vector<vid2_hrana> hrany;   // tested in order, up to the first one failed
    bool uvnitr = false;         // covers the point
    float z = 0;                 // its depth there (when uvnitr)
    bool vezme = false;          // nearer than every polygon before it: takes the pixel
};

// zbuf at the pixel's cell of its row: one polygon's span.
struct zbuf_navsteva {
    int mnohouhelnik = 0;
    bool meze_y = false;         // the row lies within its integer y bounds: vyplnBuffer ran
    bool rozpeti = false;        // a span was filled (two edges meet the row)
    float x1 = 0, x2 = 0;        // the span, x1 <= x2
    int64_t prvni = 0;           // the first cell, (x1 - Ox) / krok truncated
    int64_t posledni = -1;       // the last cell the walk reached (inside the buffer or not)
    int vzorku = 0;              // samples taken: cells walked
    bool pokryva = false;        // the walk sampled the pixel's cell
    float x = 0;                 // the running x of that sample
    float z = 0;                 // the depth sampled there
    bool zapsana = false;        // it was larger than the cell held: the cell took it
};

struct vyklad_pixelu {
    int sloupec = 0, radek = 0;  // the pixel, from the top left
    float krok = 0, Ox = 0, Oy = 0, minz = 0;   // the view mapping of the drawing
    float x = NAN, y = NAN;      // the scene point vid2 tested there (NaN: it did not)
    std::vector<vid2_navsteva> vid2;
    int barva_vid2 = 0;          // 0: no polygon
    float z_vid2 = 0;            // the winning depth (minz - 1 for none)
    float y_zbuf = NAN;          // the scene y of zbuf's row there (NaN: no such row)
    std::vector<zbuf_navsteva> zbuf;   // the row offered to each polygon, in array order
    int barva_zbuf = 0;
    float z_zbuf = 0;            // the cell's depth after the row (minz - 1 for none)
    std::string proc;            // why the two colours differ; empty when they agree
};

// Watches both renderers draw s on a W x H screen and keeps what happened at column
// j, row i (0 <= j < W, 0 <= i < H); proc stays empty. false with *chyba when a
// drawing failed.
bool pozorujPixel(const scena_lab &s, int W, int H, int j, int i, vyklad_pixelu *v,
                  std::string *chyba);
// The same, and proc said in English (the JSON's "why").
bool vylozPixel(const scena_lab &s, int W, int H, int j, int i, vyklad_pixelu *v,
                std::string *chyba);
// The explanation for people: plain text, one screen for a typical scene.
std::string textPixelu(const scena_lab &s, const vyklad_pixelu &v);
// The same as one JSON object: "vid2" and "zbuf", each with "colour" and "polygons".
std::string jsonPixelu(const scena_lab &s, const vyklad_pixelu &v);

// --------------------------------------------------------------- one row ----

// One depth sample of a polygon's span walk: cell and depth.
struct vzorek_radku {
    int64_t bunka;
    float x, z;
    bool zapsana;
};
struct rozpeti_radku {
    int mnohouhelnik = 0;
    float x1 = 0, x2 = 0;
    int64_t prvni = 0;
    std::vector<vzorek_radku> vzorky;   // the samples inside the buffer, in walk order
};
struct vyklad_radku {
    int radek = 0;
    float y = 0, minz = 0;
    std::vector<rozpeti_radku> rozpeti;     // in the order zbuf filled them
    std::vector<float> hloubka;             // each cell's depth after the row
    std::vector<unsigned char> obraz;       // the finished picture, W*H indices
    int w = 0, h = 0;
};
// zbuf's work on row i of s at W x H (0 <= i < H), with its finished picture.
bool vylozRadek(const scena_lab &s, int W, int H, int i, vyklad_radku *v, std::string *chyba);
// The row as a plot for a slide: depth against column, one line per span, the
// buffer after the row over them, the row's strip of the picture and a small copy
// of the whole picture with the row marked. jazyk: "en" or "cs".
std::string svgRadku(const scena_lab &s, const vyklad_radku &v, const std::string &jazyk);

// ------------------------------------------- one pixel, any algorithm ----

// What any algorithm of the table did at one pixel, as its generic observer members
// report it (render/pozorovani.h): each depth it compared there, and each run of
// pixels taken with no test of their own that holds the pixel, in the order they came.
struct obecna_udalost {
    int mnohouhelnik = 0;
    float z = 0;                 // the depth at the pixel
    bool vzata = false;          // the polygon took the pixel
    bool usek = false;           // a run: no test at the pixel itself
    int32_t j1 = 0, j2 = 0;      // the run's pixels along the row
};
struct vyklad_obecny {
    algoritmus a = ALG_ZBUF;
    int sloupec = 0, radek = 0;
    std::vector<obecna_udalost> udalosti;
    int barva = 0;               // the pixel's colour, 0 the background
    int drzi = -1;               // the polygon that took it last, -1 none
};
// Watches algorithm a draw s on a W x H screen and keeps what happened at column j,
// row i. false with *chyba when the drawing failed.
bool pozorujObecne(const scena_lab &s, algoritmus a, int W, int H, int j, int i, vyklad_obecny *v,
                   std::string *chyba);
// The explanation for people, and as one JSON object.
std::string textObecny(const scena_lab &s, const vyklad_obecny &v);
std::string jsonObecny(const scena_lab &s, const vyklad_obecny &v);

// ------------------------------------------------------------------ maps ----

enum mapa { MAPA_HLOUBKA = 0, MAPA_PRACE = 1, MAPA_OKNA = 2 };

// A value per pixel, rows top first: the winning depth (pokryto 0, and the value 0,
// where no polygon covers the pixel), or the work at the pixel: vid2's half-plane
// tests, zbuf's cells written (a polygon nearer than what the cell held: overdraw);
// for every other algorithm, from its generic members, the depths compared at the
// pixel and the runs that took it with no test of its own. The windows map
// (warnock's quadtree, from the observer's okno alone): every decided window in
// okna, in the order decided; hodnota the reason of the window that holds the
// pixel (rozhodnuti_okna, render/malovani.h), pokryto 1 on a window's outline (its
// top row and left column, and the last row and column drawn).
struct okno_mapy {
    int32_t j0, i0, j1, i1;
    int uroven, rozhodnuti;
};
struct hodnoty_mapy {
    int w = 0, h = 0;
    std::vector<float> hodnota;
    std::vector<unsigned char> pokryto;
    std::vector<okno_mapy> okna;
};
// With vlaken > 1 zbuf's and vid2's maps are watched in bands of rows on that many
// threads, the same values; the other algorithms' on one.
bool zmerMapu(const scena_lab &s, algoritmus a, mapa co, int W, int H, hodnoty_mapy *m,
              std::string *chyba, int vlaken = 1);
// The map as a picture with a legend bar under it (the scale in digits of a 3x5
// pixel font): *sirka x *vyska indices into paletaMapy().
std::vector<unsigned char> obrazMapy(const hodnoty_mapy &m, algoritmus a, mapa co,
                                     const std::string &jazyk, int *sirka, int *vyska);
const std::vector<unsigned int> &paletaMapy();

// ---------------------------------------------------------- what is seen ----

// What became of one polygon in one drawing by each renderer, indexed by algoritmus:
// the pixels it covers (vid2: the pixel's point lies inside it; zbuf: its span's walk
// sampled the pixel's cell), those put on the screen in its colour, whether it passed
// its integer bounds anywhere (vid2: both bounds at a pixel; zbuf: a row within its y
// bounds that meets two of its edges), and which polygons took the pixels it covers
// (bit k: s.mn[k]).
struct videni_mnohouhelniku {
    long pokryto[2] = {};
    long kresleno[2] = {};
    bool v_mezich[2] = {};
    uint32_t pred_nim = 0;
};
// Watches both renderers draw s on a W x H screen; one entry per record of s. false
// with *chyba when a drawing failed.
bool pozorujVideni(const scena_lab &s, int W, int H, std::vector<videni_mnohouhelniku> *v, std::string *chyba);

// ---------------------------------------------------------- command line ----

// render's option for a map instead of the picture: --show depth|work|windows (its
// legend in the run's language, --lang); windows only for an algorithm that reports
// windows (warnock).
struct volby_mapy {
    std::string co;       // "", "depth", "work" or "windows"
};
void volbyMapy(CLI::App *render, volby_mapy *o);
// The map that co names.
inline mapa mapaZeJmena(const std::string &co) {
    return co == "depth" ? MAPA_HLOUBKA : co == "windows" ? MAPA_OKNA : MAPA_PRACE;
}
