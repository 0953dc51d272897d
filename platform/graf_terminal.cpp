// The terminal picture driver: the 640x480 screen drawn into the terminal the
// program writes to, for when there is no display (over SSH, on a text console). As
// a kitty graphics image or a sixel image when the terminal told it shows them
// (platform/graf_terminal_dotaz.cpp asks), both at full resolution fitted to the terminal;
// else in half-block cells, the screen scaled down to two pixels a cell with its
// proportions kept, centred. Each presentation reads the terminal's size anew, so a
// picture shown again after the window was resized fits the new size.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/graf_ovladac.h"
#include "platform/grafika.h"
#include "platform/graf_terminal_dotaz.h"
#include "platform/graf_terminal_kodery.h"
#include "platform/hodiny.h"
#include "platform/konz_terminal.h"

namespace {

constexpr int SIRKA = 640, VYSKA = 480;

// The picture's screen: the alternate screen keeps the text screen as it was, the
// cursor is hidden. Its end: colours back to normal, the cursor shown, the text
// screen back as it was. A kitty image stays until it is deleted.
constexpr char ZACATEK[] = "\x1b[?1049h\x1b[?25l\x1b[H\x1b[2J";
constexpr char KONEC[] = "\x1b[0m\x1b[?25h\x1b[?1049l";
constexpr char SMAZ_KITTY[] = "\x1b_Ga=d,d=A,q=2\x1b\\";

// --- the open terminal picture.
terminal_obraz umi;               // what the terminal told, read at opening
int truecolor = 0;
int ukazany_druh = -1;            // what the last presentation drew, -1 none yet
int ukazano_sloupcu = 0, ukazano_radku = 0;   // the terminal's size then

// How one presentation draws the picture, for the terminal's size now.
struct rozvrh {
    int druh = obrazBloky;
    int sloupcu = 80, radku = 25;
    int cil_sirka = SIRKA, cil_vyska = VYSKA;   // sixel: the picture fitted to the cells
    int kitty_radku = 0;                        // kitty: rows to scale to, 0 = pixel size
    rozvrh_bloku bloky{};                       // half blocks: where, in cells
};

rozvrh naplanuj() {
    rozvrh r;
    r.druh = umi.druh;
    terminalVelikost(&r.sloupcu, &r.radku);

    // Cell size in pixels: from the kernel when the terminal tells it (read now, as
    // the font may have changed), else from the answer.
    int bunka_s, bunka_v;
    terminalBunka(&bunka_s, &bunka_v);
    if (bunka_s <= 0 || bunka_v <= 0) {
        bunka_s = umi.bunka_s;
        bunka_v = umi.bunka_v;
    }
    bool znama = bunka_s > 0 && bunka_v > 0;
    // A sixel image is as many pixels high as it is drawn: with the cell size
    // unknown, any guess may be taller than the screen and scroll it, so half blocks
    // are the safe choice. Kitty scales the image to a number of rows itself.
    if (r.druh == obrazSixel && !znama) r.druh = obrazBloky;
    if (r.druh == obrazBloky) {
        r.bloky = rozvrhniBloky(SIRKA, VYSKA, r.sloupcu, r.radku, bunka_s, bunka_v);
        return r;
    }

    // The last row stays free: an image that reaches the bottom row would scroll the
    // screen when the terminal moves the cursor below it.
    int radku_obrazu = r.radku - 1 > 0 ? r.radku - 1 : 1;
    long misto_s = znama ? static_cast<long>(r.sloupcu) * bunka_s : 0;
    long misto_v = znama ? static_cast<long>(radku_obrazu) * bunka_v : 0;
    if (r.druh == obrazSixel) {
        // Fitted to the room with its shape kept, never enlarged.
        if (misto_s * VYSKA < misto_v * SIRKA) {   // width limits
            if (misto_s < SIRKA) {
                r.cil_sirka = static_cast<int>(misto_s);
                r.cil_vyska = static_cast<int>(misto_s * VYSKA / SIRKA);
            }
        } else if (misto_v < VYSKA) {
            r.cil_vyska = static_cast<int>(misto_v);
            r.cil_sirka = static_cast<int>(misto_v * SIRKA / VYSKA);
        }
        if (r.cil_sirka < 1) r.cil_sirka = 1;
        if (r.cil_vyska < 1) r.cil_vyska = 1;
    } else if (!znama || misto_s < SIRKA || misto_v < VYSKA) {
        // Kitty: we ask for a number of rows when the picture would not fit, or when
        // the cell size is unknown.
        r.kitty_radku = radku_obrazu;
    }
    return r;
}

int term_otevri(int *s, int *v) {
    // Only the output has to be a terminal: the picture is written there. Keys may
    // come from anywhere (a script through a pipe too).
    if (!isatty(STDOUT_FILENO)) {
        grafDuvod("terminal: standard output is not a terminal");
        return grNotDetected;
    }
    const char *ct = getenv("COLORTERM");
    truecolor = ct && (strcmp(ct, "truecolor") == 0 || strcmp(ct, "24bit") == 0);

    terminalPis(ZACATEK, sizeof ZACATEK - 1);
    // A signal that ends or stops the process meanwhile gives the text screen back
    // the same way closegraph does; going on after a stop sets the picture's screen
    // up again.
    terminalPriPreruseni(KONEC, ZACATEK);

    umi = terminalCoUmi();
    ukazany_druh = -1;
    ukazano_sloupcu = ukazano_radku = 0;
    *s = SIRKA;
    *v = VYSKA;
    return grOk;
}

// A drawing shown as it happens (zobrazGrafikuRadky) changes a few rows at a time.
// Half blocks redraw only the cell rows those rows are sampled into. An image is
// always the whole picture, hundreds of kilobytes: while rows change, one goes at
// most every OBRAZ_PO_MS, and the whole showing at the drawing's end brings the rest.
constexpr int64_t OBRAZ_PO_MS = 200;
int64_t obraz_ms = 0;             // casMs() of the last image written

// The half-block cell rows of layout b whose samples lie in screen rows od..po-1
// (vzorkujNaBunky takes one screen row for each half cell): *r0..*r1-1.
void bunkyRadku(const rozvrh_bloku &b, int v, int od, int po, int *r0, int *r1) {
    const int pulek = 2 * b.radku;
    *r0 = b.radku;
    *r1 = 0;
    for (int k = 0; k < pulek; k++) {
        long long y = (2LL * k + 1) * v / (2LL * pulek);
        if (y < od || y >= po) continue;
        if (k / 2 < *r0) *r0 = k / 2;
        if (k / 2 + 1 > *r1) *r1 = k / 2 + 1;
    }
}

void term_zobraz(const unsigned char *pix, int s, int v) {
    rozvrh r = naplanuj();
    int od, po;
    grafZmeneneRadky(&od, &po);
    const bool cast = (od > 0 || po < v) && ukazany_druh == r.druh && r.sloupcu == ukazano_sloupcu &&
                      r.radku == ukazano_radku;
    if (cast && r.druh == obrazBloky) {
        const rozvrh_bloku &b = r.bloky;
        int r0, r1;
        bunkyRadku(b, v, od, po, &r0, &r1);
        if (r1 <= r0) return;
        std::vector<unsigned char> bunky = vzorkujNaBunky(pix, s, v, b.sloupcu, b.radku);
        std::string ram = kodujBloky(bunky.data() + static_cast<size_t>(2 * r0) * static_cast<size_t>(b.sloupcu),
                                     b.sloupcu, 2 * (r1 - r0), truecolor, b.sloupec, b.radek + r0);
        terminalPis(ram.data(), ram.size());
        return;
    }
    if (cast && casMs() - obraz_ms < OBRAZ_PO_MS) return;
    std::string ram;
    // The kitty image shown before goes first. At a new size the old picture's
    // remains are cleared away.
    if (ukazany_druh == obrazKitty) ram += SMAZ_KITTY;
    if (ukazany_druh >= 0 && (r.sloupcu != ukazano_sloupcu || r.radku != ukazano_radku))
        ram += "\x1b[0m\x1b[2J";
    if (r.druh == obrazKitty) {
        ram += kodujKitty(pix, s, v, 0, r.kitty_radku);
    } else if (r.druh == obrazSixel) {
        ram += kodujSixel(pix, s, v, r.cil_sirka, r.cil_vyska);
    } else {
        // The screen's proportions kept, centred: a circle stays round.
        const rozvrh_bloku &b = r.bloky;
        std::vector<unsigned char> bunky = vzorkujNaBunky(pix, s, v, b.sloupcu, b.radku);
        ram += kodujBloky(bunky.data(), b.sloupcu, 2 * b.radku, truecolor, b.sloupec, b.radek);
    }
    terminalPis(ram.data(), ram.size());
    obraz_ms = casMs();
    ukazany_druh = r.druh;
    ukazano_sloupcu = r.sloupcu;
    ukazano_radku = r.radku;
}

void term_zavri() {
    std::string konec = ukazany_druh == obrazKitty ? SMAZ_KITTY : "";   // the image goes too
    konec += KONEC;
    terminalPis(konec.data(), konec.size());
    terminalPriPreruseni(nullptr, nullptr);
    ukazany_druh = -1;
}

} // namespace

const graf_ovladac graf_terminal = {"terminal", term_otevri, term_zobraz, nullptr, term_zavri};
