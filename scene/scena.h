// Scene input: the scene file reader and the prompt that opens a scene file.
//
// A scene file lists polygons: a count line, then one line of three coordinates per
// vertex. The reader filters every line before converting it (see ctecka.cpp).
#pragma once

#include <cstdint>
#include <cstdio>

#include "geometry/geometrie.h"

// Most polygons a scene holds.
inline constexpr int MAX_MNOHOUHELNIKU = 15;

// Report texts indexed by the reader's result code 0..3; entry 4 holds none (nullptr).
extern const char *const hlasky[5];

// Reads one polygon from the current position of data into *vysledek.
// Result codes: 0 format error, 1 end of file before the polygon was complete,
// 2 fewer than three vertices, 3 not convex and planar, 4 degenerate projection,
// 5 success (every field but barva set). *vysledek is written only for 5.
int16_t nactiPlochu(FILE *data, mnohouhelnik *vysledek);

// Reads polygon after polygon into polemnoh[0..14], colours them 1, 2, ... in file
// order and prints a two-line report for every badly given one. Clears the screen
// first; neither waits for a key nor closes the stream. Returns n, the number of
// polygons stored, or -n when at least one report was printed.
int16_t nactiSoubor(FILE *data, mnohouhelnik *polemnoh);

// The file-name prompt ("novy soubor" = new file). Returns 1 when a file was opened:
// the stream *data held before (if any) is then closed and *data holds the new one;
// 0 when the user went back to the menu, *data untouched.
int16_t novySoubor(FILE **data);
