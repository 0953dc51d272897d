// The lab's indexed PNG writer for the web page's build, which has no libpng: the
// pictures it embeds (a row's strip, a small copy of the picture) are a few kilobytes,
// so the pixel data goes into stored (uncompressed) deflate blocks and no compressor
// is needed. 8 bits a pixel, a palette of up to 256 entries.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "lab/lab.h"

namespace {

uint32_t crc32(const unsigned char *d, size_t n, uint32_t crc = 0) {
    crc = ~crc;
    for (size_t i = 0; i < n; i++) {
        crc ^= d[i];
        for (int k = 0; k < 8; k++) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void pridej32(std::vector<unsigned char> *v, uint32_t x) {
    for (int s = 24; s >= 0; s -= 8) v->push_back(static_cast<unsigned char>(x >> s));
}

// One chunk: length, type, data, CRC of type and data.
void blok(std::vector<unsigned char> *ven, const char typ[5], const std::vector<unsigned char> &data) {
    pridej32(ven, static_cast<uint32_t>(data.size()));
    std::vector<unsigned char> t(typ, typ + 4);
    t.insert(t.end(), data.begin(), data.end());
    ven->insert(ven->end(), t.begin(), t.end());
    pridej32(ven, crc32(t.data(), t.size()));
}

// A zlib stream of stored blocks (at most 65535 bytes each) with its Adler-32.
std::vector<unsigned char> zlibUlozene(const std::vector<unsigned char> &d) {
    std::vector<unsigned char> z = {0x78, 0x01};
    size_t i = 0;
    do {
        const size_t n = std::min<size_t>(65535, d.size() - i);
        z.push_back(i + n == d.size() ? 1 : 0);
        z.push_back(static_cast<unsigned char>(n));
        z.push_back(static_cast<unsigned char>(n >> 8));
        z.push_back(static_cast<unsigned char>(~n));
        z.push_back(static_cast<unsigned char>(~n >> 8));
        z.insert(z.end(), d.begin() + static_cast<long>(i), d.begin() + static_cast<long>(i + n));
        i += n;
    } while (i < d.size());
    uint32_t a = 1, b = 0;
    for (unsigned char c : d) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    pridej32(&z, (b << 16) | a);
    return z;
}

} // namespace

bool zapisPng(FILE *f, const unsigned char *pix, int w, int h, int meritko,
              const std::vector<unsigned int> &paleta, std::string *chyba) {
    if (w <= 0 || h <= 0 || meritko <= 0 || paleta.empty() || paleta.size() > 256) {
        *chyba = "no such indexed picture";
        return false;
    }
    const size_t W = static_cast<size_t>(w) * static_cast<size_t>(meritko);
    const size_t H = static_cast<size_t>(h) * static_cast<size_t>(meritko);
    std::vector<unsigned char> radky;   // each row after its filter byte 0 (none)
    radky.reserve((W + 1) * H);
    for (size_t y = 0; y < H; y++) {
        const unsigned char *radek = pix + (y / static_cast<size_t>(meritko)) * static_cast<size_t>(w);
        radky.push_back(0);
        for (size_t x = 0; x < W; x++) radky.push_back(radek[x / static_cast<size_t>(meritko)]);
    }
    std::vector<unsigned char> ven = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<unsigned char> hlavicka;
    pridej32(&hlavicka, static_cast<uint32_t>(W));
    pridej32(&hlavicka, static_cast<uint32_t>(H));
    hlavicka.insert(hlavicka.end(), {8, 3, 0, 0, 0});   // 8 bits, palette, deflate, no filter choice, no interlace
    blok(&ven, "IHDR", hlavicka);
    std::vector<unsigned char> mapa;
    for (unsigned int c : paleta) {
        mapa.push_back(static_cast<unsigned char>(c >> 16));
        mapa.push_back(static_cast<unsigned char>(c >> 8));
        mapa.push_back(static_cast<unsigned char>(c));
    }
    blok(&ven, "PLTE", mapa);
    blok(&ven, "IDAT", zlibUlozene(radky));
    blok(&ven, "IEND", {});
    if (std::fwrite(ven.data(), 1, ven.size(), f) != ven.size()) {
        *chyba = "the picture could not be written";
        return false;
    }
    return true;
}
