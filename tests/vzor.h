// Scenes read in the test's own process, and the pictures the renderers draw of them
// on the memory screen: what the program's window or terminal must show.
#pragma once

#include <string>
#include <vector>

#include "geometry/geometrie.h"
#include "scene/scena.h"

// A scene read with the scene reader; its arrays are given back with it.
struct Vzor {
    std::string jmeno;   // the file's path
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

// The first sample scene of scenes/ that loads without reports, the overlap scene
// first because it shows the most; false when there is none.
bool nactiVzorovouScenu(Vzor *v);

// Every scenes/*.txt, sorted.
std::vector<std::string> vzoroveSceny();

// The picture zbuf (zbufem) or vid2 draws on a sirka x vyska memory screen
// (getmaxx() = sirka - 1), as palette indices, rows top first.
std::vector<unsigned char> nakresliVPameti(const Vzor &v, bool zbufem, int sirka, int vyska);
