// The graphics driver of the web page: a 640x480 canvas that the page lays over the
// console while graphics is open. The size and the palette are written here alone:
// the page is handed them before the program starts (predejObrazovku). The framebuffer of palette indices becomes RGBA
// here, once per frame, and the page puts it onto the canvas in one call. Keys (and a
// click on the picture) reach the program through the console's input, so the driver
// has no key function of its own.
#include <emscripten/emscripten.h>

#include <cstddef>
#include <vector>

#include "platform/graf_ovladac.h"
#include "platform/grafika.h"
#include "platform/konzole_ovladac.h"

extern "C" {
// In web/knihovna.js.
void web_obrazovka(int sirka, int vyska, const unsigned int *paleta, int barev, int barva_konzole);
void web_graf_otevri(void);
void web_graf_zobraz(const unsigned char *rgba, int sirka, int vyska);
void web_graf_zavri(void);
}

namespace {

constexpr int SIRKA = 640, VYSKA = 480;

std::vector<unsigned char> rgba;   // the frame as the canvas takes it

int web_otevri(int *s, int *v) {
    web_graf_otevri();
    *s = SIRKA;
    *v = VYSKA;
    return grOk;
}

void web_zobraz(const unsigned char *pix, int s, int v) {
    size_t n = static_cast<size_t>(s) * static_cast<size_t>(v);
    rgba.resize(n * 4);
    unsigned char *c = rgba.data();
    for (size_t i = 0; i < n; i++, c += 4) {
        unsigned int barva = graf_paleta[pix[i] & 15];
        c[0] = static_cast<unsigned char>(barva >> 16);
        c[1] = static_cast<unsigned char>(barva >> 8);
        c[2] = static_cast<unsigned char>(barva);
        c[3] = 255;
    }
    web_graf_zobraz(rgba.data(), s, v);
}

void web_zavri() {
    web_graf_zavri();
    rgba.clear();
    rgba.shrink_to_fit();
}

} // namespace

// The page calls this once, before main: the screen's size, the palette and the
// console's colours (its one text attribute), for the canvas and the terminal widget.
extern "C" EMSCRIPTEN_KEEPALIVE void predejObrazovku() {
    const int barev = static_cast<int>(sizeof graf_paleta / sizeof *graf_paleta);
    web_obrazovka(SIRKA, VYSKA, graf_paleta, barev, KONZ_BARVA);
}

const graf_ovladac graf_web = {"web", web_otevri, web_zobraz, nullptr, web_zavri};
