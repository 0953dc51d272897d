// Animations for slides: an animated GIF of the lab's 16 colours, written frame by
// frame (lab/obrazy_gif.cpp, through giflib), and replay's frames (prikaz_replay.cpp).
#pragma once

#include <cstdio>
#include <string>
#include <vector>

// A GIF being written into f: w x h pixels, the palette's first 16 colours, played
// round and round. Each frame is w*h indices, shown for setiny hundredths of a
// second; only the rectangle where it differs from the frame before is stored (a
// frame equal to the one before is one pixel). skonciGif ends the file and frees
// the writer (also after a failure). false with *chyba when giflib failed.
struct zapis_gif;
bool zacniGif(zapis_gif **z, FILE *f, int w, int h, const std::vector<unsigned int> &paleta, std::string *chyba);
bool snimekGif(zapis_gif *z, const std::vector<unsigned char> &pix, int setiny, std::string *chyba);
bool skonciGif(zapis_gif *z, std::string *chyba);
