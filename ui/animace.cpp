// A drawing shown as it happens.
#include "ui/animace.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/grafika.h"
#include "platform/konzole.h"
#include "render/pozorovani.h"

namespace {

// Milliseconds on the program's clock, which the key waits wait on too (the
// monotonic clock, or a test's).
int64_t tedMs() { return static_cast<int64_t>(static_cast<double>(hodiny()) * 1000.0 / tikuZaSekundu()); }

// The observer's state: when a row is complete and when the next one is due.
struct prubeh {
    int32_t maxx;              // columns drawn: a row is complete with its pixel maxx-1
    int32_t maxy;              // rows drawn: after the last one nobody waits
    int krok_ms;               // from one row to the next
    int64_t dalsi_ms;          // tedMs() when the next row is due
    bool dokonceno = false;    // a key came: the finished picture is shown, no more rows
    const std::vector<unsigned char> *hotovo;   // the finished picture, row by row
};

// The framebuffer's rows into a picture of sirka x vyska, and back.
void uloz(std::vector<unsigned char> &obraz, int sirka, int vyska) {
    for (int y = 0; y < vyska; y++)
        std::memcpy(obraz.data() + static_cast<size_t>(y) * static_cast<size_t>(sirka), grafCelyRadek(y),
                    static_cast<size_t>(sirka));
}
void obnov(const std::vector<unsigned char> &obraz, int sirka, int vyska) {
    for (int y = 0; y < vyska; y++)
        std::memcpy(grafCelyRadek(y), obraz.data() + static_cast<size_t>(y) * static_cast<size_t>(sirka),
                    static_cast<size_t>(sirka));
}

// The key that cut the animation short, read whole, as every key wait reads it.
void prectiKlavesu() {
    if (getch() == 0) getch();
}

void naPixel(void *data, int32_t j, int32_t i, int) {
    prubeh &p = *static_cast<prubeh *>(data);
    if (p.dokonceno || j != p.maxx - 1) return;
    zobrazGrafikuRadky(i, i + 1);
    if (i == p.maxy - 1) return;   // the last row: the drawing is over
    // A row late (showing it took longer than a step) starts the steps anew from
    // now, so that the rows after it are not hurried to catch up.
    int64_t ted = tedMs();
    p.dalsi_ms += p.krok_ms;
    if (p.dalsi_ms < ted) p.dalsi_ms = ted;
    if (kbhitZa(static_cast<int>(p.dalsi_ms - ted))) {
        if (!konecVstupu()) prectiKlavesu();
        p.dokonceno = true;
        // What the rest of the drawing puts is what the picture holds already.
        obnov(*p.hotovo, p.maxx + 1, p.maxy + 1);
        zobrazGrafiku();
    }
}

} // namespace

int animaceKrokMs(int animace, int maxy) {
    if (animace > 0) return animace;
    const int radku = maxy > 0 ? maxy : 1;
    const int ms = (10000 + radku / 2) / radku;
    return ms > 0 ? ms : 1;
}

int animujKresbu(const mnohouhelnik *mn, int poc, int maxx, int maxy, kresba k, int krok_ms) {
    const int sirka = maxx + 1, vyska = maxy + 1;
    for (int y = 0; y < vyska; y++)
        if (!grafCelyRadek(y)) return 0;   // not the whole screen: nothing to show again
    std::vector<unsigned char> hotovo(static_cast<size_t>(sirka) * static_cast<size_t>(vyska));
    uloz(hotovo, sirka, vyska);
    for (int y = 0; y < vyska; y++) std::memset(grafCelyRadek(y), 0, static_cast<size_t>(sirka));
    zobrazGrafiku();

    prubeh p{maxx, maxy, krok_ms, tedMs(), false, &hotovo};
    pozorovatel pozor;
    pozor.data = &p;
    pozor.na_pixel = naPixel;
    if (k == kresba::zbuf) {
        // The row buffer the timed drawing had is free again; should it not be had
        // now, the lecture form has said so and had its key, and the finished
        // picture below is shown all the same.
        zbuf(mn, poc, maxx, maxy, pozor);
    } else {
        vid2(mn, poc, maxx, maxy, pozor);
    }
    // The screen ends as the timed drawing left it, whatever the animation did.
    obnov(hotovo, sirka, vyska);
    return p.dokonceno && grafZavreno() ? 1 : 0;
}
