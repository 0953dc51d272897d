// The 16-colour graphics screen: BGI-style operations over an in-memory framebuffer
// of palette indices, shown by one of a list of drivers tried in order at initgraph
// (a window when a display is there, else the terminal itself).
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
void putpixel(int x, int y, int color);  // clipped to the viewport
void closegraph();                       // the text console is back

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
