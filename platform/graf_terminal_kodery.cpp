// Encoders of a whole frame of palette indices into the bytes that draw it in a
// terminal: half-block cells, a sixel image, a kitty graphics image. Each frame is
// one string, written at once, so the terminal never shows half a picture.
#include "platform/graf_terminal_kodery.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/base64.h"
#include "platform/graf_ovladac.h"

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

// Sixel colour components are percentages.
int procenta(unsigned int slozka) { return static_cast<int>((slozka * 100 + 127) / 255); }

} // namespace

std::vector<unsigned char> vzorkujNaBunky(const unsigned char *pix, int sirka, int vyska,
                                          int sloupcu, int radku) {
    const int pulek = 2 * radku;
    std::vector<unsigned char> b(static_cast<size_t>(sloupcu) * static_cast<size_t>(pulek));
    // Half cell k spans screen rows k*vyska/pulek up to (k+1)*vyska/pulek: its centre
    // is (2k+1)*vyska/(2*pulek), and the same across.
    for (int k = 0; k < pulek; k++) {
        long long y = (2LL * k + 1) * vyska / (2LL * pulek);
        const unsigned char *radek = pix + y * sirka;
        for (int c = 0; c < sloupcu; c++)
            b[static_cast<size_t>(k) * static_cast<size_t>(sloupcu) + static_cast<size_t>(c)] =
                radek[(2LL * c + 1) * sirka / (2LL * sloupcu)];
    }
    return b;
}

rozvrh_bloku rozvrhniBloky(int sirka, int vyska, int sloupcu, int radku, int bunka_s, int bunka_v) {
    if (bunka_s <= 0 || bunka_v <= 0) {
        bunka_s = 1;
        bunka_v = 2;
    }
    // A half cell is bunka_s x bunka_v/2 pixels of the terminal: c cells across and r
    // rows down keep the proportions when c * bunka_s * vyska = r * bunka_v * sirka.
    auto zaokrouhli = [](long long citatel, long long jmenovatel) { return (citatel + jmenovatel / 2) / jmenovatel; };
    long long r = radku;
    long long c = zaokrouhli(r * bunka_v * sirka, static_cast<long long>(bunka_s) * vyska);
    if (c > sloupcu) {   // the width limits
        c = sloupcu;
        r = zaokrouhli(c * bunka_s * vyska, static_cast<long long>(bunka_v) * sirka);
    }
    if (c < 1) c = 1;
    if (r < 1) r = 1;
    if (r > radku) r = radku;
    rozvrh_bloku b;
    b.sloupcu = static_cast<int>(c);
    b.radku = static_cast<int>(r);
    b.sloupec = sloupcu > b.sloupcu ? (sloupcu - b.sloupcu) / 2 : 0;
    b.radek = radku > b.radku ? (radku - b.radku) / 2 : 0;
    return b;
}

std::string kodujBloky(const unsigned char *pix, int sirka, int vyska, int truecolor_, int od_sloupce,
                       int od_radku) {
    std::string s;
    s.reserve(static_cast<size_t>(sirka) * static_cast<size_t>((vyska + 1) / 2) * 8 + 64);
    int popredi = -1, pozadi = -1;   // colours set so far; -1 = not known
    for (int r = 0; 2 * r < vyska; r++) {
        // Each cell row is placed by the cursor, never by a line feed that could
        // scroll the screen after the bottom row.
        s += "\x1b[";
        pridejCislo(s, od_radku + r + 1);
        s += ';';
        pridejCislo(s, od_sloupce + 1);
        s += 'H';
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
            auto bitySloupce = [&](int x) {
                int bity = 0;
                for (int k = 0; k < radku_pasu; k++)
                    if (b[k][x] == c) bity |= 1 << k;
                return bity;
            };
            int konec = w;   // nothing of this colour at the line's end: leave it out
            while (konec > 0 && bitySloupce(konec - 1) == 0) konec--;
            int x = 0;
            while (x < konec) {
                int bity = bitySloupce(x);
                int opak = 1;
                while (x + opak < konec && bitySloupce(x + opak) == bity) opak++;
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
