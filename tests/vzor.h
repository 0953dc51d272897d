// Scenes for the tests, read with the scene reader or built from vertex lists by the
// polygon construction, and the pictures the renderers draw of them on the memory
// screen: what the program's window or terminal must show.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "geometry/geometrie.h"
#include "scene/scena.h"

// A scene of up to MAX_MNOHOUHELNIKU records; their arrays are given back with it.
struct Vzor {
    std::string jmeno;   // the file's path, or what the test calls it
    mnohouhelnik mn[MAX_MNOHOUHELNIKU];
    int poc = 0;
    Vzor() = default;
    Vzor(const Vzor &) = delete;
    Vzor &operator=(const Vzor &) = delete;
    ~Vzor();
};

// Reads the file into *v (reports go to the null console); the reader's signed
// result, or 0 when the file cannot be opened.
int nactiVzor(const std::string &cesta, Vzor *v);

// Reads the scene from the text of a scene file, as nactiVzor does.
int nactiVzorZTextu(const std::string &obsah, Vzor *v);

// Adds the polygon of the given vertices in the given colour, built by
// utvorMnohouhelnik as the reader builds it (kontrola is not asked); false when the
// construction refuses it or the scene is full.
bool pridejPlochu(Vzor *v, const std::vector<bod3d> &body, int barva);

// The first sample scene of scenes/ that loads without reports, the overlap scene
// first because it shows the most; false when there is none.
bool nactiVzorovouScenu(Vzor *v);

// Every scenes/*.txt, sorted.
std::vector<std::string> vzoroveSceny();

// Calls f with every sample scene that stores a polygon, in name order; false when
// scenes/ has no sample scene at all.
bool kazdaVzorovaScena(const std::function<void(const Vzor &)> &f);

// The memory screen of sirka x vyska as the only graphics driver, so that initgraph
// (and inicGraf) open it.
void jenPametovaObrazovka(int sirka, int vyska);
// That screen, opened as initgraph opens it: cleared, the viewport the whole screen
// with clipping on.
void otevriPametovouObrazovku(int sirka, int vyska);
// The default drivers back, and the memory screen's default size of 640x480.
void vychoziGrafika();

// A renderer with the arguments of vid2 (zbuf's result left out).
using renderer = void (*)(const mnohouhelnik *mn, int pocetmnoh, int32_t maxx, int32_t maxy);
// The lecture forms of render/ and the engineered ones, in that form.
extern const renderer kresliZbuf, kresliVid2, kresliZbufRychle, kresliVid2Rychle;

// What kresli(maxx, maxy) draws on a sirka x vyska memory screen (maxx = sirka - 1,
// maxy = vyska - 1), as palette indices, rows top first; the graphics is closed and
// its driver the default again afterwards.
std::vector<unsigned char> snimekKresby(int sirka, int vyska, const std::function<void(int32_t maxx, int32_t maxy)> &kresli);
// The picture a renderer draws of mn[0..poc-1] on a sirka x vyska memory screen
// (getmaxx() = sirka - 1, getmaxy() = vyska - 1 are its arguments), as palette
// indices, rows top first.
std::vector<unsigned char> nakresliVPameti(const mnohouhelnik *mn, int poc, renderer kresli,
                                           int sirka, int vyska);
// The same for zbuf (zbufem) or vid2 and a scene.
std::vector<unsigned char> nakresliVPameti(const Vzor &v, bool zbufem, int sirka, int vyska);

// The scene as the text of a scene file, every coordinate exact (for messages).
std::string textSceny(const mnohouhelnik *mn, int poc);
