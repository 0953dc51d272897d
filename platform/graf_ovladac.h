// Inside the graphics layer: the driver table that shows the framebuffer, the
// drivers initgraph tries, and what the end of the process and the tests ask of the
// open screen. Only platform/ and the tests include this; the renderers and the menu
// see platform/grafika.h alone.
#pragma once

#include <string>

#include "platform/grafika.h"

// One way of showing the screen, filled in by the driver's own file.
struct graf_ovladac {
    const char *jmeno;                                   // shown in messages
    // Starts the driver: 0 = ok with the screen's size in *sirka x *vyska, else an
    // error code after grafDuvod has said why.
    int (*otevri)(int *sirka, int *vyska);
    // Shows the whole screen (indices 0..15, rows top first); grafZmeneneRadky tells
    // which rows changed since the last showing, for a driver that can show just those.
    void (*zobraz)(const unsigned char *pix, int sirka, int vyska);
    // Takes the events that have come (without waiting) and gives the next key code
    // typed into the picture (0 then scan code), -1 none; nullptr: the driver has no
    // keys, they come from the console. While it is open, graphics posts these keys
    // to the console's queue whenever the console waits for input.
    int (*klavesa)(void);
    void (*zavri)(void);
};

// The drivers of automatic detection, in the order tried: the build's list, in
// platform/ovladace_nativni.cpp or platform/ovladace_web.cpp.
extern const graf_ovladac *const graf_vychozi[];
extern const int graf_vychozich;

// A window through SDL2, 640x480, when a display is there (platform/graf_okno.cpp).
extern const graf_ovladac graf_okno;
// Tests: the window driver's start of SDL's video, 0 when it started, e.g. one that
// fails as a busy display does; nullptr restores SDL's own (oknoStartVidea). SDL's
// video left running by an earlier window is ended, so the next window starts it
// through this one. Not while graphics is open.
void nastavStartVidea(int (*start)(void));
int oknoStartVidea(void);
// The terminal itself, 640x480 shown as a kitty or sixel image or in half-block
// cells, when standard output is a terminal (platform/graf_terminal.cpp).
extern const graf_ovladac graf_terminal;
// The web page's 640x480 canvas (platform/graf_web.cpp).
extern const graf_ovladac graf_web;
// The memory screen: shows nothing; opens with the size given here (640x480 by
// default), any size, for the tests and for drawing into memory
// (platform/graf_pamet.cpp).
extern const graf_ovladac graf_pamet;
void grafPametVelikost(int sirka, int vyska);

// For a driver's otevri: what it tried and why it cannot open ("window: no
// display ..."); grapherrormsg of a failed automatic detection lists these.
void grafDuvod(const char *duvod);
// For the otevri of a driver with keys: the descriptor that becomes readable when
// its events come (a display's connection), so that a wait for input ends at once
// when a key is typed into the picture. Without it the keys are taken every 10 ms.
void grafUdalostiNa(int fd);
// The same for a failure the user would not expect (a display that is there but
// could not be used): when a later driver shows the picture instead, the reason is
// kept for grafOhlaseni, so the fallback is not silent.
void grafDuvodKOhlaseni(const char *duvod);
// What the user is told when the process ends, once ("" when nothing): why the
// pictures of the run were not shown by the driver they would expect. Written at
// the end, on the error stream, so that no screen of the program changes.
std::string grafOhlaseni();

// For a driver with keys: its window was closed (or destroyed by another program),
// which it posts as Escape; grafZavreno tells it apart from a key until the next
// initgraph.
void grafZavrenoOknem();

// Inside a driver's zobraz: the rows that changed since the last showing, od..po-1;
// 0..vyska unless the showing came from zobrazGrafikuRadky.
void grafZmeneneRadky(int *od, int *po);

// A key from the open graphics driver, -1 none: what graphics posts to the console.
int grafKlavesa();
// 1 while graphics is open.
int grafOtevrena();

// Tests: the drivers tried by initgraph, in order; nullptr/0 restores the default list.
void nastavGrafiku(const graf_ovladac *const *seznam, int pocet);
