// The terminal picture driver: graphics drawn into the terminal the program writes
// to, for when there is no display (over SSH, on a text console). One bounded query,
// the first time the driver opens, finds what the terminal can show: a kitty graphics
// image, a sixel image, or else half-block cells, two pixels to a cell. When the keys
// do not come from a terminal the answer could not be read, so nothing is asked and
// the picture is drawn in half blocks. Every frame is built as one string and written
// at once, so the terminal never shows half a picture.
#include <sys/ioctl.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/grafika.h"
#include "platform/konzole.h"
#include "platform/system.h"
#include "platform/terminal.h"

namespace {

// SGR codes of the 16 palette colours: foreground; the background is 10 more.
const int sgr_popredi[16] = {30, 34, 32, 36, 31, 35, 33, 37, 90, 94, 92, 96, 91, 95, 93, 97};

void pridejCislo(std::string &s, long n) {
    char b[24];
    int k = snprintf(b, sizeof b, "%ld", n);
    s.append(b, static_cast<size_t>(k));
}

void pridejRgb(std::string &s, unsigned int rgb) {
    pridejCislo(s, (rgb >> 16) & 255);
    s += ';';
    pridejCislo(s, (rgb >> 8) & 255);
    s += ';';
    pridejCislo(s, rgb & 255);
}

// A complete primary device attributes answer ESC [ ? p1 ; p2 ... c in s from pos.
// Returns its length, 0 when there is none at pos.
size_t delkaDA(const char *s, size_t n, size_t pos) {
    if (pos + 2 >= n || s[pos] != '\x1b' || s[pos + 1] != '[' || s[pos + 2] != '?') return 0;
    for (size_t i = pos + 3; i < n; i++) {
        char c = s[i];
        if (c == 'c') return i + 1 - pos;
        if (!((c >= '0' && c <= '9') || c == ';')) return 0;
    }
    return 0;
}

// An APC answer ESC _ ... ESC \ (the kitty graphics reply) at pos; its length or 0.
size_t delkaAPC(const char *s, size_t n, size_t pos) {
    if (pos + 1 >= n || s[pos] != '\x1b' || s[pos + 1] != '_') return 0;
    for (size_t i = pos + 2; i + 1 < n; i++)
        if (s[i] == '\x1b' && s[i + 1] == '\\') return i + 2 - pos;
    return 0;
}

// The cell size report ESC [ 6 ; height ; width t at pos; its length or 0.
size_t delkaVelikostiBunky(const char *s, size_t n, size_t pos, int *vyska, int *sirka) {
    if (pos + 3 >= n || s[pos] != '\x1b' || s[pos + 1] != '[' || s[pos + 2] != '6' ||
        s[pos + 3] != ';')
        return 0;
    long cisla[2] = {0, 0};
    int k = 0;
    for (size_t i = pos + 4; i < n; i++) {
        char c = s[i];
        if (c >= '0' && c <= '9') {
            if (cisla[k] < 100000) cisla[k] = cisla[k] * 10 + (c - '0');
        } else if (c == ';' && k == 0) {
            k = 1;
        } else if (c == 't' && k == 1) {
            if (vyska) *vyska = static_cast<int>(cisla[0]);
            if (sirka) *sirka = static_cast<int>(cisla[1]);
            return i + 1 - pos;
        } else {
            return 0;
        }
    }
    return 0;
}

// --- the open terminal picture.
int druh = obrazBloky;
int sloupcu = 80, radku = 25;
int cil_sirka = 640, cil_vyska = 480;   // sixel: the picture fitted to the cells
int kitty_radku = 0;                    // kitty: rows to scale to, 0 = pixel size
int truecolor = 0;

int64_t ted_ms() { return casMs(); }

// What the terminal told in its answer, kept for the whole run: it is asked only
// once, so a terminal that never answers costs its wait once, not at every drawing.
bool zeptano = false;
int odpoved_druh = obrazBloky;
int odpoved_bunka_s = 0, odpoved_bunka_v = 0;   // cell size from the answer, 0 = not told

// Sends the query and reads the answer with a bounded wait; keys typed meanwhile
// are given back to the input.
void zeptejSe() {
    // One query, answered in order: the kitty graphics query (a 1x1 image that is
    // only checked, never shown), the cell size in pixels, and the primary device
    // attributes, which every terminal answers, so its answer ends the wait.
    static const char dotaz[] = "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\\x1b[16t\x1b[c";
    terminalPis(dotaz, sizeof dotaz - 1);
    std::string odpoved;
    const int64_t konec = ted_ms() + 500;   // a terminal that never answers: ~0.5 s
    bool konecDA = false;
    while (!konecDA) {
        int64_t zbyva = konec - ted_ms();
        if (zbyva <= 0) break;
        int b = terminalCtiBajt(static_cast<int>(zbyva));
        if (b < 0) break;
        odpoved += static_cast<char>(b);
        for (size_t i = 0; i < odpoved.size(); i++)
            if (delkaDA(odpoved.data(), odpoved.size(), i)) konecDA = true;
    }
    // Keys the user typed while we waited stay for the program.
    std::string klavesy = terminalBezOdpovedi(odpoved.data(), odpoved.size());
    if (!klavesy.empty()) terminalVratBajty(klavesy.data(), klavesy.size());

    odpoved_druh = terminalDruhObrazu(odpoved.data(), odpoved.size());
    odpoved_bunka_s = odpoved_bunka_v = 0;
    for (size_t i = 0; i < odpoved.size(); i++)
        if (delkaVelikostiBunky(odpoved.data(), odpoved.size(), i, &odpoved_bunka_v, &odpoved_bunka_s)) break;
    zeptano = true;
}

int term_otevri(int *s, int *v) {
    // Only the output has to be a terminal: the picture is written there. Keys may
    // come from anywhere (a script through a pipe too).
    if (!isatty(STDOUT_FILENO)) {
        grafDuvod("no terminal to draw in: standard output is not a terminal");
        return grNotDetected;
    }
    // The size is read at every opening: the window may have changed since.
    terminalVelikost(&sloupcu, &radku);
    if (sloupcu < 1) sloupcu = 80;
    if (radku < 1) radku = 25;
    const char *ct = getenv("COLORTERM");
    truecolor = ct && (strcmp(ct, "truecolor") == 0 || strcmp(ct, "24bit") == 0);

    // The alternate screen keeps the text screen as it was; the cursor is hidden.
    static const char zacatek[] = "\x1b[?1049h\x1b[?25l\x1b[H\x1b[2J";
    terminalPis(zacatek, sizeof zacatek - 1);
    // A signal that ends or stops the process meanwhile gives the text screen back
    // the same way closegraph does; going on after a stop sets the picture's screen
    // up again.
    terminalPriPreruseni("\x1b[0m\x1b[?25h\x1b[?1049l", "\x1b[?1049h\x1b[?25l\x1b[H\x1b[2J");

    // The terminal is asked when its answer can be read, that is when the keys come
    // from a terminal too; otherwise, and until then, half blocks, which every
    // terminal shows.
    if (!zeptano && terminalJe()) zeptejSe();
    druh = zeptano ? odpoved_druh : obrazBloky;

    // Cell size in pixels: from the kernel when the terminal tells it (read now, as
    // the font may have changed), else from the answer.
    int bunka_s = 0, bunka_v = 0;
    winsize ws{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_xpixel > 0 && ws.ws_ypixel > 0 &&
        ws.ws_col > 0 && ws.ws_row > 0) {
        bunka_s = ws.ws_xpixel / ws.ws_col;
        bunka_v = ws.ws_ypixel / ws.ws_row;
    }
    if (bunka_s <= 0 || bunka_v <= 0) {
        bunka_s = odpoved_bunka_s;
        bunka_v = odpoved_bunka_v;
    }
    bool znama = bunka_s > 0 && bunka_v > 0;
    // A sixel image is as many pixels high as it is drawn: with the cell size
    // unknown, any guess may be taller than the screen and scroll it, so half blocks
    // are the safe choice. Kitty scales the image to a number of rows itself.
    if (druh == obrazSixel && !znama) druh = obrazBloky;
    if (druh == obrazBloky) {
        *s = sloupcu;
        *v = 2 * radku;
        return grOk;
    }

    // The last row stays free: an image that reaches the bottom row would scroll the
    // screen when the terminal moves the cursor below it.
    long misto_s = znama ? static_cast<long>(sloupcu) * bunka_s : 0;
    long misto_v = znama ? static_cast<long>(radku - 1 > 0 ? radku - 1 : 1) * bunka_v : 0;
    if (druh == obrazSixel) {
        cil_sirka = 640;
        cil_vyska = 480;
        if (misto_s * 480 < misto_v * 640) {   // width limits
            if (misto_s < 640) {
                cil_sirka = static_cast<int>(misto_s);
                cil_vyska = static_cast<int>(misto_s * 480 / 640);
            }
        } else if (misto_v < 480) {
            cil_vyska = static_cast<int>(misto_v);
            cil_sirka = static_cast<int>(misto_v * 640 / 480);
        }
        if (cil_sirka < 1) cil_sirka = 1;
        if (cil_vyska < 1) cil_vyska = 1;
    } else {
        // Kitty: we ask for a number of rows when the picture would not fit, or when
        // the cell size is unknown.
        kitty_radku = 0;
        if (!znama || misto_s < 640 || misto_v < 480) kitty_radku = radku - 1 > 0 ? radku - 1 : 1;
    }
    *s = 640;
    *v = 480;
    return grOk;
}

void term_zobraz(const unsigned char *pix, int s, int v) {
    std::string ram;
    if (druh == obrazKitty)
        ram = kodujKitty(pix, s, v, 0, kitty_radku);
    else if (druh == obrazSixel)
        ram = kodujSixel(pix, s, v, cil_sirka, cil_vyska);
    else
        ram = kodujBloky(pix, s, v, truecolor);
    terminalPis(ram.data(), ram.size());
}

void term_zavri() {
    std::string konec;
    if (druh == obrazKitty) konec += "\x1b_Ga=d,d=A,q=2\x1b\\";   // the image goes too
    // Colours back to normal, cursor shown, the text screen back as it was.
    konec += "\x1b[0m\x1b[?25h\x1b[?1049l";
    terminalPis(konec.data(), konec.size());
    terminalPriPreruseni(nullptr, nullptr);
}

const char base64_znaky[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string base64(const unsigned char *d, size_t n) {
    std::string s;
    s.reserve((n + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 2 < n; i += 3) {
        uint32_t w = (uint32_t{d[i]} << 16) | (uint32_t{d[i + 1]} << 8) | d[i + 2];
        s += base64_znaky[(w >> 18) & 63];
        s += base64_znaky[(w >> 12) & 63];
        s += base64_znaky[(w >> 6) & 63];
        s += base64_znaky[w & 63];
    }
    if (i < n) {
        uint32_t w = uint32_t{d[i]} << 16;
        if (i + 1 < n) w |= uint32_t{d[i + 1]} << 8;
        s += base64_znaky[(w >> 18) & 63];
        s += base64_znaky[(w >> 12) & 63];
        s += i + 1 < n ? base64_znaky[(w >> 6) & 63] : '=';
        s += '=';
    }
    return s;
}

// Sixel colour components are percentages.
int procenta(unsigned int slozka) { return static_cast<int>((slozka * 100 + 127) / 255); }

} // namespace

const graf_ovladac graf_terminal = {"terminal", term_otevri, term_zobraz, nullptr, term_zavri};

void terminalZapomenOdpoved() {
    zeptano = false;
    odpoved_druh = obrazBloky;
    odpoved_bunka_s = odpoved_bunka_v = 0;
}

int terminalDruhObrazu(const char *odpoved, size_t delka) {
    bool kitty = false, sixel = false;
    for (size_t i = 0; i < delka; i++) {
        if (size_t n = delkaAPC(odpoved, delka, i)) {
            // ESC _ G i=31 ; OK ESC \ : the terminal took the test image.
            std::string apc(odpoved + i + 2, n - 4);
            if (apc.size() > 0 && apc[0] == 'G' && apc.find(";OK") != std::string::npos) kitty = true;
            i += n - 1;
        } else if (size_t m = delkaDA(odpoved, delka, i)) {
            // Parameters after the first list the extensions; 4 is sixel graphics.
            std::string p(odpoved + i + 3, m - 4);
            size_t zac = p.find(';');
            while (zac != std::string::npos) {
                size_t dal = p.find(';', zac + 1);
                std::string cislo = p.substr(zac + 1, dal == std::string::npos ? std::string::npos : dal - zac - 1);
                if (cislo == "4") sixel = true;
                zac = dal;
            }
            i += m - 1;
        }
    }
    if (kitty) return obrazKitty;
    if (sixel) return obrazSixel;
    return obrazBloky;
}

std::string terminalBezOdpovedi(const char *odpoved, size_t delka) {
    std::string klavesy;
    for (size_t i = 0; i < delka;) {
        size_t n = delkaAPC(odpoved, delka, i);
        if (!n) n = delkaDA(odpoved, delka, i);
        if (!n) n = delkaVelikostiBunky(odpoved, delka, i, nullptr, nullptr);
        if (n) {
            i += n;
        } else {
            klavesy += odpoved[i];
            i++;
        }
    }
    return klavesy;
}

std::string kodujBloky(const unsigned char *pix, int sirka, int vyska, int truecolor_) {
    std::string s;
    s.reserve(static_cast<size_t>(sirka) * static_cast<size_t>((vyska + 1) / 2) * 8 + 64);
    int popredi = -1, pozadi = -1;   // colours set so far; -1 = not known
    for (int r = 0; 2 * r < vyska; r++) {
        // Each cell row is placed by the cursor, never by a line feed that could
        // scroll the screen after the bottom row.
        s += "\x1b[";
        pridejCislo(s, r + 1);
        s += ";1H";
        const unsigned char *horni = pix + static_cast<size_t>(2 * r) * static_cast<size_t>(sirka);
        const unsigned char *dolni = 2 * r + 1 < vyska ? horni + sirka : nullptr;
        for (int x = 0; x < sirka; x++) {
            int h = horni[x] & 15;
            int d = dolni ? dolni[x] & 15 : 0;
            // The upper half block: its foreground is the upper pixel, its
            // background the lower one. Only colours that change are set again.
            if (h != popredi || d != pozadi) {
                s += "\x1b[";
                if (truecolor_) {
                    if (h != popredi) {
                        s += "38;2;";
                        pridejRgb(s, graf_paleta[h]);
                    }
                    if (h != popredi && d != pozadi) s += ';';
                    if (d != pozadi) {
                        s += "48;2;";
                        pridejRgb(s, graf_paleta[d]);
                    }
                } else {
                    if (h != popredi) pridejCislo(s, sgr_popredi[h]);
                    if (h != popredi && d != pozadi) s += ';';
                    if (d != pozadi) pridejCislo(s, sgr_popredi[d] + 10);
                }
                s += 'm';
                popredi = h;
                pozadi = d;
            }
            s += "\xe2\x96\x80";   // U+2580 upper half block
        }
    }
    s += "\x1b[0m";
    return s;
}

std::string kodujSixel(const unsigned char *pix, int sirka, int vyska, int cs, int cv) {
    std::string s = "\x1b[H\x1bP0;0;0q\"1;1;";   // 1:1 pixels, painted in every colour
    pridejCislo(s, cs);
    s += ';';
    pridejCislo(s, cv);
    for (int c = 0; c < 16; c++) {
        s += '#';
        pridejCislo(s, c);
        s += ";2;";
        pridejCislo(s, procenta((graf_paleta[c] >> 16) & 255));
        s += ';';
        pridejCislo(s, procenta((graf_paleta[c] >> 8) & 255));
        s += ';';
        pridejCislo(s, procenta(graf_paleta[c] & 255));
    }
    // Nearest neighbour: target pixel (x, y) shows source pixel (x*sirka/cs, y*vyska/cv).
    for (int pas = 0; pas * 6 < cv; pas++) {
        if (pas > 0) s += '-';   // next band of six rows
        // The band's pixels as indices, six rows of cs.
        unsigned char b[6][4096];
        int w = cs < 4096 ? cs : 4096;
        int radku_pasu = cv - pas * 6 < 6 ? cv - pas * 6 : 6;
        unsigned short pouzite = 0;
        for (int k = 0; k < radku_pasu; k++) {
            long sy = static_cast<long>(pas * 6 + k) * vyska / cv;
            for (int x = 0; x < w; x++) {
                long sx = static_cast<long>(x) * sirka / cs;
                b[k][x] = pix[sy * sirka + sx] & 15;
                pouzite = static_cast<unsigned short>(pouzite | (1u << b[k][x]));
            }
        }
        bool prvni = true;
        for (int c = 0; c < 16; c++) {
            if (!(pouzite & (1u << c))) continue;
            if (!prvni) s += '$';   // back to the band's start for the next colour
            prvni = false;
            s += '#';
            pridejCislo(s, c);
            // Each character carries six vertical bits, the top row in bit 0, coded
            // as 63 + bits; repeats of four or more go as !count.
            int konec = w;
            while (konec > 0) {
                int bity = 0;
                for (int k = 0; k < radku_pasu; k++)
                    if (b[k][konec - 1] == c) bity |= 1 << k;
                if (bity) break;
                konec--;   // nothing of this colour at the line's end: leave it out
            }
            int x = 0;
            while (x < konec) {
                int bity = 0;
                for (int k = 0; k < radku_pasu; k++)
                    if (b[k][x] == c) bity |= 1 << k;
                int opak = 1;
                while (x + opak < konec) {
                    int dalsi = 0;
                    for (int k = 0; k < radku_pasu; k++)
                        if (b[k][x + opak] == c) dalsi |= 1 << k;
                    if (dalsi != bity) break;
                    opak++;
                }
                char znak = static_cast<char>(63 + bity);
                if (opak >= 4) {
                    s += '!';
                    pridejCislo(s, opak);
                    s += znak;
                } else {
                    s.append(static_cast<size_t>(opak), znak);
                }
                x += opak;
            }
        }
    }
    s += "\x1b\\";
    return s;
}

std::string kodujKitty(const unsigned char *pix, int sirka, int vyska, int sl, int ra) {
    std::string rgb(static_cast<size_t>(sirka) * static_cast<size_t>(vyska) * 3, '\0');
    for (size_t i = 0; i < static_cast<size_t>(sirka) * static_cast<size_t>(vyska); i++) {
        unsigned int c = graf_paleta[pix[i] & 15];
        rgb[3 * i] = static_cast<char>((c >> 16) & 255);
        rgb[3 * i + 1] = static_cast<char>((c >> 8) & 255);
        rgb[3 * i + 2] = static_cast<char>(c & 255);
    }
    std::string data = base64(reinterpret_cast<const unsigned char *>(rgb.data()), rgb.size());
    // Transmit and show at the top-left cell, the cursor stays (C=1) so nothing
    // scrolls, and no reply (q=2). The data goes in chunks of 4096 bytes, m=1 on all
    // but the last.
    std::string s = "\x1b[H\x1b_Ga=T,f=24,s=";
    pridejCislo(s, sirka);
    s += ",v=";
    pridejCislo(s, vyska);
    if (sl > 0) {
        s += ",c=";
        pridejCislo(s, sl);
    }
    if (ra > 0) {
        s += ",r=";
        pridejCislo(s, ra);
    }
    s += ",C=1,q=2";
    const size_t kus = 4096;
    size_t pos = 0;
    bool prvni = true;
    do {
        size_t n = data.size() - pos < kus ? data.size() - pos : kus;
        bool posledni = pos + n >= data.size();
        if (!prvni) s += "\x1b_G";
        s += prvni ? ",m=" : "m=";
        s += posledni ? '0' : '1';
        s += ';';
        s.append(data, pos, n);
        s += "\x1b\\";
        pos += n;
        prvni = false;
    } while (pos < data.size());
    return s;
}
