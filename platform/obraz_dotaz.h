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

// What the answer (the bytes read up to and including the device attributes
// answer) says the terminal can show.
int terminalDruhObrazu(const char *odpoved, size_t delka);
// The answer's own bytes taken out: what the user typed meanwhile, in order.
std::string terminalBezOdpovedi(const char *odpoved, size_t delka);

// Tests: forget what the terminal told, so that the next terminalCoUmi asks again.
void terminalZapomenOdpoved();
