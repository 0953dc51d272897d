// Animated GIF pictures, through giflib: the first frame whole, every later one only
// the rectangle that changed since the frame before it, so an animation of a
// drawing row by row costs about a row a frame.
#include <cstring>
#include <string>
#include <vector>

#include <gif_lib.h>

#include "lab/animace.h"

namespace {

// giflib writes through this into the FILE it was given.
int zapisBajty(GifFileType *g, const GifByteType *data, int n) {
    FILE *f = static_cast<FILE *>(g->UserData);
    return static_cast<int>(std::fwrite(data, 1, static_cast<size_t>(n), f));
}

// The rectangle where a and b differ; false when they do not.
bool zmena(const std::vector<unsigned char> &a, const std::vector<unsigned char> &b, int w, int h, int *x0, int *y0,
           int *x1, int *y1) {
    *x0 = w;
    *y0 = h;
    *x1 = *y1 = -1;
    for (int y = 0; y < h; y++) {
        const unsigned char *p = a.data() + static_cast<size_t>(y) * static_cast<size_t>(w);
        const unsigned char *q = b.data() + static_cast<size_t>(y) * static_cast<size_t>(w);
        if (std::memcmp(p, q, static_cast<size_t>(w)) == 0) continue;
        *y0 = std::min(*y0, y);
        *y1 = y;
        int l = 0, r = w - 1;
        while (p[l] == q[l]) l++;
        while (p[r] == q[r]) r--;
        *x0 = std::min(*x0, l);
        *x1 = std::max(*x1, r);
    }
    return *y1 >= 0;
}

} // namespace

struct zapis_gif {
    GifFileType *g = nullptr;
    int w = 0, h = 0;
    std::vector<unsigned char> predchozi;
    bool prvni = true;
};

bool zacniGif(zapis_gif **z, FILE *f, int w, int h, const std::vector<unsigned int> &paleta, std::string *chyba) {
    int kod = 0;
    GifFileType *g = EGifOpen(f, zapisBajty, &kod);
    if (!g) {
        *chyba = GifErrorString(kod);
        return false;
    }
    std::vector<GifColorType> barvy(16);
    for (size_t i = 0; i < paleta.size() && i < 16; i++)
        barvy[i] = {static_cast<GifByteType>(paleta[i] >> 16), static_cast<GifByteType>(paleta[i] >> 8),
                    static_cast<GifByteType>(paleta[i])};
    ColorMapObject *mapa = GifMakeMapObject(16, barvy.data());
    EGifSetGifVersion(g, true);
    bool ok = EGifPutScreenDesc(g, w, h, 4, 0, mapa) == GIF_OK;
    GifFreeMapObject(mapa);
    // Played round and round, as a slide shows it.
    static const GifByteType NETSCAPE[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    static const GifByteType OPAKUJ[] = {1, 0, 0};
    ok = ok && EGifPutExtensionLeader(g, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
         EGifPutExtensionBlock(g, sizeof NETSCAPE, NETSCAPE) == GIF_OK &&
         EGifPutExtensionBlock(g, sizeof OPAKUJ, OPAKUJ) == GIF_OK && EGifPutExtensionTrailer(g) == GIF_OK;
    if (!ok) {
        *chyba = GifErrorString(g->Error);
        EGifCloseFile(g, &kod);
        return false;
    }
    *z = new zapis_gif{g, w, h, std::vector<unsigned char>(static_cast<size_t>(w) * static_cast<size_t>(h), 0), true};
    return true;
}

bool snimekGif(zapis_gif *z, const std::vector<unsigned char> &pix, int setiny, std::string *chyba) {
    int x0 = 0, y0 = 0, x1 = z->w - 1, y1 = z->h - 1;
    if (!z->prvni && !zmena(z->predchozi, pix, z->w, z->h, &x0, &y0, &x1, &y1)) x0 = y0 = x1 = y1 = 0;
    z->prvni = false;
    GraphicsControlBlock gcb;
    gcb.DisposalMode = DISPOSE_DO_NOT;
    gcb.UserInputFlag = false;
    gcb.DelayTime = setiny;
    gcb.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType ext[4];
    EGifGCBToExtension(&gcb, ext);
    const int w = x1 - x0 + 1, h = y1 - y0 + 1;
    bool ok = EGifPutExtension(z->g, GRAPHICS_EXT_FUNC_CODE, 4, ext) == GIF_OK &&
              EGifPutImageDesc(z->g, x0, y0, w, h, false, nullptr) == GIF_OK;
    std::vector<GifPixelType> radek(static_cast<size_t>(w));
    for (int y = y0; ok && y <= y1; y++) {
        std::memcpy(radek.data(), pix.data() + static_cast<size_t>(y) * static_cast<size_t>(z->w) + static_cast<size_t>(x0),
                    static_cast<size_t>(w));
        ok = EGifPutLine(z->g, radek.data(), w) == GIF_OK;
    }
    if (!ok) *chyba = GifErrorString(z->g->Error);
    z->predchozi = pix;
    return ok;
}

bool skonciGif(zapis_gif *z, std::string *chyba) {
    int kod = 0;
    bool ok = EGifCloseFile(z->g, &kod) == GIF_OK;
    if (!ok) *chyba = GifErrorString(kod);
    delete z;
    return ok;
}
