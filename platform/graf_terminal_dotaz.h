// What the terminal can show, asked once per run by the terminal picture driver.
#pragma once

#include <cstddef>
#include <string>

enum { obrazBloky = 0, obrazSixel = 1, obrazKitty = 2 };

struct terminal_obraz {
    int druh = obrazBloky;          // the best picture the terminal told it shows
    int bunka_s = 0, bunka_v = 0;   // a cell's size in pixels as it told it, 0 = not told
};

// The terminal's answer to its one query of the run: asked on the first call when
// the keys come from a terminal too (else its answer could not be read, and the
// result is half blocks with nothing asked), then kept, so that a terminal that
// never answers costs its wait once. Keys typed meanwhile go back to the input.
terminal_obraz terminalCoUmi();

// Takes apart the bytes read after the query: what the terminal's answers say it can
// show (the answers as the key decoder knows them, platform/klavesy.h), and in
// *klavesy the other bytes, in order (keys typed meanwhile, an answer cut short).
terminal_obraz terminalRozeberOdpoved(const char *b, size_t n, std::string *klavesy);

// Tests: forget what the terminal told, so that the next terminalCoUmi asks again.
void terminalZapomenOdpoved();
