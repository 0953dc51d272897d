// Indexed PNG pictures, through libpng: kept apart from the SVG plots (obrazy.cpp) so
// that a build without libpng (the web page's explanations) can give its own writer.
#include <cstring>
#include <string>
#include <vector>

#include <png.h>

#include "lab/lab.h"

bool zapisPng(FILE *f, const unsigned char *pix, int w, int h, int meritko,
              const std::vector<unsigned int> &paleta, std::string *chyba) {
    const size_t W = static_cast<size_t>(w) * static_cast<size_t>(meritko);
    const size_t H = static_cast<size_t>(h) * static_cast<size_t>(meritko);
    std::vector<png_byte> obraz(W * H);
    for (size_t y = 0; y < H; y++) {
        const unsigned char *radek = pix + (y / static_cast<size_t>(meritko)) * static_cast<size_t>(w);
        for (size_t x = 0; x < W; x++) obraz[y * W + x] = radek[x / static_cast<size_t>(meritko)];
    }
    std::vector<png_byte> mapa;
    for (unsigned int c : paleta) {
        mapa.push_back(static_cast<png_byte>(c >> 16));
        mapa.push_back(static_cast<png_byte>(c >> 8));
        mapa.push_back(static_cast<png_byte>(c));
    }
    // libpng's simplified interface: a palette of 16 entries or fewer is written with
    // 4 bits a pixel, a larger one with 8.
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(W);
    png.height = static_cast<png_uint_32>(H);
    png.format = PNG_FORMAT_RGB_COLORMAP;
    png.colormap_entries = static_cast<png_uint_32>(paleta.size());
    int ok = png_image_write_to_stdio(&png, f, 0, obraz.data(), 0, mapa.data());
    if (!ok) *chyba = png.message;
    png_image_free(&png);
    return ok != 0;
}
