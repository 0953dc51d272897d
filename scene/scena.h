// Scene input: the scene file reader and the prompt that opens a scene file.
//
// A scene file lists polygons: a count line, then one line of three coordinates per
// vertex. The reader filters every line before converting it (see ctecka.cpp).
//
// The reader is built from parts that the lab and the fuzz target call too, so that
// each rule lives here once: reading one polygon's vertices (nactiVrcholy), preparing
// a record from vertices (pripravPlochu), the test that a record can be drawn
// (zobrazitelna), the coordinate range (vRozsahu), the file loop with its ordinals,
// reports and stops (sberPloch) and the report lines (vypisHlaseni, vypisNacteni,
// vypisZadny).
//
// Who calls which entry: the program's load command reads a scene with nactiSoubor
// (the file loop that prints the reports); the lab calls sberPloch with an observer of
// its own. nactiPlochu, one polygon read and prepared in one call, is called by no
// program: it is the reference that the fuzz target holds nactiVrcholy followed by
// pripravPlochu against, polygon by polygon.
#pragma once

#include <cstdint>
#include <cstdio>

#include "geometry/geometrie.h"

// Most polygons a scene holds.
inline constexpr int MAX_MNOHOUHELNIKU = 15;

// Reads one polygon from the current position of data into *vysledek.
// Result codes: 0 format error, 1 end of file before the polygon was complete,
// 2 fewer than three vertices, 3 not convex and planar, 4 degenerate projection,
// 5 success (every field but barva set). *vysledek is written only for 5.
// The same as nactiVrcholy, then pripravPlochu on what it read.
int16_t nactiPlochu(FILE *data, mnohouhelnik *vysledek);

// The first coordinate of a polygon that vRozsahu refuses ("souradnice mimo" = a
// coordinate outside): its vertex from 0 (-1: none), its axis 0, 1, 2 for x, y, z
// and the value converted (an infinity for a number beyond the float range).
struct souradnice_mimo {
    int16_t vrchol = -1;
    int16_t osa = 0;
    float hodnota = 0;
};

// One polygon's vertices as the file gives them ("vrcholy plochy" = the face's vertices).
struct vrcholy_plochy {
    bod3d *body = nullptr;       // pocet vertices from the heap (pridel), or nullptr
    int16_t pocet = 0;
    bool pocet_nalezen = false;  // a count line was found (code 1 tells the two ends apart)
    souradnice_mimo mimo;        // why a code 0 came, when a coordinate was out of range
};

// Reads the count line and the vertex lines of one polygon, with the line filters,
// the conversion and the coordinate range, and prepares nothing. Codes 0, 1 and 2 as
// nactiPlochu: nothing is then held. 5: every vertex was read; v->body is the
// caller's, to give back with uvolni. No vertex array to be had ends the process.
int16_t nactiVrcholy(FILE *data, vrcholy_plochy *v);

// Prepares a record from pocet vertices ("priprav plochu" = prepare the face): takes
// a vertex array of its own from the heap, copies the vertices, then kontrola and
// utvorMnohouhelnik. 2 for fewer than three vertices, 3 not convex and planar, 4
// degenerate projection: nothing is held. 5: *vysledek is filled (every field but
// barva) and owns its arrays. With plocha, the record takes that plane in place of
// the one it finds through its vertices: a turned polygon keeps its plane turned.
int16_t pripravPlochu(const bod3d *body, int16_t pocet, mnohouhelnik *vysledek,
                      const rovina *plocha = nullptr);

// A record the renderers can draw: its plane is not perpendicular to 0xy within the
// tolerance (|n.z| > odchylka); they divide by n.z.
bool zobrazitelna(const mnohouhelnik &m);

// A coordinate a record can hold: finite, and with a truncation that fits the 16-bit
// bounds. A number like 1e39 converts to infinity.
bool vRozsahu(float f);
bool vRozsahu(const bod3d &b);

// One polygon as the file loop met it ("plocha souboru" = a face of the file).
struct plocha_souboru {
    int32_t poradi = 0;        // the ordinal of the reader's call, from 1
    int16_t kod = 0;           // the code nactiPlochu gives for it, 0..5
    const bod3d *body = nullptr;  // the vertices as read, for codes 3, 4 and 5
    int16_t pocet_bodu = 0;
    int16_t barva = 0;         // stored with this colour, in record barva - 1; 0 not stored
                               // (code 5 with 0: dropped as seen edge-on, or read za_koncem)
    bool nahlasena = false;    // given a report (counted for the sign of the result)
    bool za_koncem = false;    // read after 15 were stored, where the program stops
    souradnice_mimo mimo;      // for code 0: the first coordinate out of range, if any
};
// Called for each polygon, before its arrays (other than a stored record's) are given
// back; kontext is the collector's argument. The answer says whether the file loop
// reads on once 15 polygons are stored ("dal" = on): false stops there, as the
// program does; true reads the rest of the file (the lab, for a turn that may bring
// later polygons into view). Only the answer given for the polygon that made 15
// stored, and those after it, is looked at.
using pozorovatel_ploch = bool (*)(const plocha_souboru &p, void *kontext);

// The file loop ("sber ploch" = collecting the faces): reads polygon after polygon into
// polemnoh[0..14], colours them 1, 2, ... in file order, drops those that cannot be
// drawn, counts the reports and stops after the fourth format error or once 15 are
// stored. Prints nothing: pozorovatel (may be nullptr, which stops at 15) is told of
// every polygon. When its answer is to read on after the 15th stored polygon, the
// loop goes to the end of the file or the fourth format error and tells of those
// polygons with za_koncem set: nothing more is stored or reported and the result
// stays. Returns n, the number stored, or -n when at least one report was due.
int16_t sberPloch(FILE *data, mnohouhelnik *polemnoh, pozorovatel_ploch pozorovatel,
                  void *kontext);

// The two-line report of a polygon with nahlasena set, on the console; nothing for
// any other. A pozorovatel_ploch that stops at 15 (answers false).
bool vypisHlaseni(const plocha_souboru &p, void *kontext);

// Reads polygon after polygon into polemnoh[0..14], colours them 1, 2, ... in file
// order and prints a two-line report for every badly given one. Clears the screen
// first; neither waits for a key nor closes the stream. Returns n, the number of
// polygons stored, or -n when at least one report was printed.
int16_t nactiSoubor(FILE *data, mnohouhelnik *polemnoh);

// The load command's lines below the reader's reports: the count of the polygons
// stored when reports were printed, and the line for a file without a usable polygon.
void vypisNacteni(int16_t poc);
void vypisZadny();

// The file-name prompt ("novy soubor" = new file). Returns 1 when a file was opened:
// the stream *data held before (if any) is then closed and *data holds the new one;
// 0 when the user went back to the menu, *data untouched.
int16_t novySoubor(FILE **data);
