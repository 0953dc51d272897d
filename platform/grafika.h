// The 16-colour graphics screen: the classic PC graphics operations over an
// in-memory framebuffer of palette indices, 640x480 whichever driver shows it (a
// window when a display is there, else the terminal itself), so a drawing is the
// same work everywhere. putpixel only writes a byte; the driver sees the picture
// when zobrazGrafiku() hands it the framebuffer.
#pragma once

// Error codes of graphresult().
enum {
    grOk = 0,
    grNotDetected = -2,    // no driver could start
    grNoLoadMem = -5,      // no memory for the framebuffer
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
// The same after only rows od..po-1 changed since the last showing (a drawing shown
// as it happens): a driver that can shows just those rows, the others the whole.
void zobrazGrafikuRadky(int od, int po);

// 1 once the picture's window was closed since initgraph (its Escape came from the
// window's close, not from a key): a wait for the picture is over.
int grafZavreno();

// The 16-colour default palette as 0xRRGGBB, for the framebuffer's indices.
extern const unsigned int graf_paleta[16];
