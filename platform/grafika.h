// The 16-colour graphics screen: the classic PC graphics operations over an
// in-memory framebuffer of palette indices, shown by one of a list of drivers tried in
// order at initgraph (a window when a display is there, else the terminal itself).
// putpixel only writes a byte; a driver sees the picture when zobrazGrafiku() hands
// it the whole framebuffer.
#pragma once

// Error codes of graphresult().
enum {
    grOk = 0,
    grNotDetected = -2,    // no driver could start
    grNoLoadMem = -5,      // no memory for the framebuffer
};

struct graf_ovladac {
    const char *jmeno;                                   // shown in messages
    int (*otevri)(int *sirka, int *vyska);               // 0 = ok, else an error code
    void (*zobraz)(const unsigned char *pix, int sirka, int vyska); // indices 0..15, rows top first
    int (*klavesa)(void);  // next key code (0 then scan code), -1 none; nullptr: keys come from the console
    void (*zavri)(void);
};

// graphdriver 0 = automatic detection (the first driver of the list that opens);
// graphmode is set to 0; the path is ignored.
void initgraph(int *graphdriver, int *graphmode, const char *pathtodriver);
int graphresult();                       // grOk after a successful start
const char *grapherrormsg(int errorcode);
int getmaxx();                           // largest column number
int getmaxy();                           // largest row number
void setviewport(int left, int top, int right, int bottom, int clip);
void closegraph();                       // the text console is back

// The framebuffer's pixel: a palette index 0..15. Its own type, not unsigned char,
// so that a store into the framebuffer cannot alias the drawing state below and the
// compiler keeps that state in registers across a row of putpixel calls.
enum class graf_pixel : unsigned char {};

// What putpixel needs, in one place: the framebuffer and the clipping rectangle in
// viewport coordinates (the viewport with clipping on, the screen always). Kept by
// initgraph, setviewport and closegraph; nothing else writes it.
struct graf_platno {
    graf_pixel *pix;        // the framebuffer, rows top first; nullptr while closed
    long long rozestup;     // pixels from one row to the next (the screen's width)
    long long pocatek;      // index of the viewport origin: top * rozestup + left
    long long x0, y0;       // the clipping rectangle's top-left corner, from the origin
    unsigned long long dx, dy;   // its width and height less one; x0 is beyond any
                                 // int when the rectangle is empty
};
extern graf_platno graf_kresba;

// Colour of the pixel at column x, row y of the viewport; points outside the
// clipping rectangle are dropped, and nothing is ever written outside the screen.
// Only the palette index (color & 15) is kept. One unsigned comparison per axis
// tests both sides of the rectangle.
inline void putpixel(int x, int y, int color) {
    const graf_platno &p = graf_kresba;
    unsigned long long ox = static_cast<unsigned long long>(x - p.x0);
    unsigned long long oy = static_cast<unsigned long long>(y - p.y0);
    if (ox > p.dx || oy > p.dy) return;
    p.pix[y * p.rozestup + x + p.pocatek] = static_cast<graf_pixel>(color & 15);
}

// Row y (0 at the top) of the framebuffer as getmaxx()+1 bytes that a renderer may
// write as one copy (palette indices 0..15), when the viewport is the whole screen
// with clipping on; nullptr otherwise, or when y is not a row of the screen.
unsigned char *grafCelyRadek(int y);

// Shows the framebuffer through the open driver (after drawing, before the key wait).
void zobrazGrafiku();
// For the console's key wait: a key from the open graphics driver, -1 none.
int grafKlavesa();
// 1 while graphics is open.
int grafOtevrena();

// Tests: the framebuffer as it stands (nullptr while closed).
const unsigned char *grafSnimek(int *sirka, int *vyska);
// Tests: the drivers tried by initgraph, in order; nullptr/0 restores the default list.
void nastavGrafiku(const graf_ovladac *const *seznam, int pocet);
// The memory screen: opens with the size given here (640x480 by default).
extern const graf_ovladac graf_pamet;
void grafPametVelikost(int sirka, int vyska);

// ------------------------------------------------------------ the drivers ----

#include <cstddef>
#include <string>

// A window through SDL2, 640x480, when a display is there.
extern const graf_ovladac graf_okno;
// The terminal itself: a kitty or sixel image of 640x480, or half-block cells
// (columns x 2*rows pixels), when standard output is a terminal (half blocks when
// standard input is not, as the terminal's answer to the query could not be read).
extern const graf_ovladac graf_terminal;
// For a driver's otevri: why it cannot open ("no display", ...); grapherrormsg of
// a failed automatic detection lists these reasons.
void grafDuvod(const char *duvod);

// The 16-colour default palette as 0xRRGGBB.
extern const unsigned int graf_paleta[16];

// What the terminal can show, from its answer to the start-up query (the bytes read
// up to and including the device attributes answer).
enum { obrazBloky = 0, obrazSixel = 1, obrazKitty = 2 };
int terminalDruhObrazu(const char *odpoved, size_t delka);
// The answer's own bytes taken out: what the user typed meanwhile, in order.
std::string terminalBezOdpovedi(const char *odpoved, size_t delka);

// Encoders of a whole frame (indices 0..15, rows top first) into one string that
// draws it from the top-left cell. Half blocks: two rows of pixels per cell row (an
// odd last row is paired with black); SGR 16 colours, or 24-bit when truecolor is 1.
std::string kodujBloky(const unsigned char *pix, int sirka, int vyska, int truecolor);
// Sixel, scaled (nearest neighbour) to cil_sirka x cil_vyska pixels.
std::string kodujSixel(const unsigned char *pix, int sirka, int vyska, int cil_sirka,
                       int cil_vyska);
// Kitty graphics protocol, 24-bit RGB; sloupcu/radku > 0 scale the image to that many
// cells, 0 leaves it at its pixel size.
std::string kodujKitty(const unsigned char *pix, int sirka, int vyska, int sloupcu, int radku);

// Tests: forget what the terminal told at its one query of the run, so that the
// terminal driver's next opening asks again.
void terminalZapomenOdpoved();
