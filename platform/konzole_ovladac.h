// The console driver table and the text screen in memory, and the hooks tests use.
// Private to platform/ and the tests.
//
// The console API (platform/konzole.cpp) writes the text screen in memory and asks the
// active driver to show it; it takes the input bytes from the driver and decodes them
// into keys (platform/klavesy.h). Graphics covers the text screen while it is open
// and posts the keys typed into its window; the console knows nothing of it. A driver is one table, filled in one place in its
// own file:
//   konzole_terminal  the terminal the program runs in (platform/konz_terminal.cpp)
//   konzole_null      a scripted console (platform/konz_null.cpp, platform/bez_obrazovky.h)
//   konzole_web       the web page's terminal widget (platform/konz_web.cpp)
// Which one a run starts with is the build's choice, in its list of drivers
// (platform/ovladace_nativni.cpp, platform/ovladace_web.cpp).
#pragma once

#include <cstddef>
#include <string>

#include "platform/konzole.h"

// One cell of the text screen: one character of the text written. Text is UTF-8;
// each character (code point) takes one cell.
struct konzole_bunka {
    char32_t znak;         // the code point shown; 0 = erased (never written since a clear)
    unsigned char barva;   // text attribute: foreground in the low 4 bits, background in the high
};
constexpr unsigned char KONZ_BARVA = 0x07;   // light grey on black, the only colour written
// The cell of a byte that shows nothing or could act as a command on a device: a
// control byte (C0, DEL, C1) and every byte that is no part of a UTF-8 character.
// ASCII, so that it shows the same on a terminal of any character set.
constexpr char32_t ZNAK_NAHRADA = '?';

// The length of the UTF-8 character that lead byte b starts, 2 to 4; 1 for an ASCII
// byte, 0 for a byte that starts none.
inline size_t utf8Delka(unsigned char b) {
    return b < 0x80 ? 1 : b >= 0xc2 && b <= 0xdf ? 2 : b >= 0xe0 && b <= 0xef ? 3 : b >= 0xf0 && b <= 0xf4 ? 4 : 0;
}

// The character at s[0..n), n >= 1: its length in bytes, 1 to 4, and its code point
// in *kod. A byte that starts no whole, shortest-form UTF-8 sequence (a stray
// continuation byte, a sequence cut short, an overlong form, a surrogate, beyond
// U+10FFFF) is a character of its own, 1 byte long, with *kod = ZNAK_NAHRADA.
inline size_t utf8Znak(const char *s, size_t n, char32_t *kod) {
    const unsigned char b = static_cast<unsigned char>(s[0]);
    *kod = b;
    if (b < 0x80) return 1;
    size_t delka = utf8Delka(b);
    char32_t k = delka == 2 ? b & 0x1f : delka == 3 ? b & 0x0f : b & 0x07;
    bool platny = delka != 0 && delka <= n;
    for (size_t i = 1; platny && i < delka; i++) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        platny = (c & 0xc0) == 0x80;
        k = (k << 6) | (c & 0x3f);
    }
    // Shortest form only, no surrogates, nothing beyond U+10FFFF.
    if (platny && ((delka == 3 && (k < 0x800 || (k >= 0xd800 && k <= 0xdfff))) ||
                   (delka == 4 && (k < 0x10000 || k > 0x10ffff))))
        platny = false;
    if (!platny) {
        *kod = ZNAK_NAHRADA;
        return 1;
    }
    *kod = k;
    return delka;
}

// The UTF-8 bytes of code point kod, appended to s.
void pridejUtf8(std::string &s, char32_t kod);

struct konzole_obrazovka {
    konzole_bunka bunky[KONZ_RADKU][KONZ_SLOUPCU];
    int sloupec, radek;    // the cursor, 0-based
};

// Modes of a console's input: as found at start, or keys without echo or editing.
enum { KONZ_PUVODNI = 0, KONZ_KLAVESY = 1 };

// What a driver's cti gives besides a byte and BAJT_NIC / BAJT_KONEC (klavesy.h):
// the device's screen may hold anything now (a resize, or the process went on after a
// stop), so the screen must be shown again whole: the text screen, or the picture
// while graphics is open. The wait goes on after that.
constexpr int BAJT_ZMENA = -3;

struct konzole_ovladac {
    const char *jmeno;
    // The text as the program wrote it, '\f' for each clear; for a driver that keeps a
    // transcript, konzoleBezPrepisu for the others.
    void (*text)(const char *text, size_t delka);
    // Shows the screen. cele = 1: the device may hold anything, draw all of it;
    // cele = 0: the device shows what the last call showed, unless the driver knows
    // better (it may then still draw all).
    void (*zobraz)(const konzole_obrazovka *obrazovka, int cele);
    // Text for the error stream.
    void (*chyba)(const char *text, size_t delka);
    // The next input byte 0..255, waiting at most cekej_ms (0: only what is there,
    // -1: no limit) through the clock table; BAJT_NIC, BAJT_KONEC or BAJT_ZMENA.
    int (*cti)(int cekej_ms);
    // 1: the bytes are key codes as a key script writes them (zdroj_bajtu::kody_klaves).
    int kody_klaves;
    // Switches the input's mode (KONZ_KLAVESY while the program runs, KONZ_PUVODNI as
    // found at start); konzoleBezRezimu for a device with one mode only.
    void (*rezim)(int rezim);
};
// The entries of a driver that has nothing to do there: they do nothing.
void konzoleBezPrepisu(const char *text, size_t delka);
void konzoleBezRezimu(int rezim);

extern const konzole_ovladac konzole_terminal;   // native builds
extern const konzole_ovladac konzole_null;
extern const konzole_ovladac konzole_web;        // the web page's build
// The console a run starts with, in the build's list of drivers.
extern const konzole_ovladac *const konzole_vychozi;
// The active console; nullptr restores konzole_vychozi. Forgets every byte and key read
// ahead; the next wait shows the whole screen.
void nastavKonzoli(const konzole_ovladac *ovladac);
const konzole_ovladac *aktivniKonzole();

// The bytes a terminal is sent to show the screen, given what it shows now
// (na_terminalu, updated to the screen): only what changed, or, when cele is 1, all
// of it after clearing (the terminal may hold anything). The terminal driver writes
// them to its terminal, the web page's console to its terminal widget
// (platform/konz_kresba.cpp).
std::string kresbaTerminalu(const konzole_obrazovka *o, int cele,
                            konzole_bunka (*na_terminalu)[KONZ_SLOUPCU]);

// Next raw input byte of the active console, -1 when none came within cekej_ms (>= 0)
// or the input has ended: for a driver's query to its device (the terminal picture
// driver asks the terminal what it shows). Puts the console into key mode first (no
// echo, no line editing), so an answer arrives at once and is not shown. Bytes given
// back with konzoleVratBajty come first.
int konzoleCtiBajt(int cekej_ms);
// Puts bytes back in front of the input, in this order: the next konzoleCtiBajt,
// getch and ctiZnakRadku read them first (keys typed while a query was answered).
void konzoleVratBajty(const char *bajty, size_t delka);

// Ends the error stream's line when the last text written there left it open, so
// that whatever follows the process (a shell's prompt) starts on a line of its own.
// The end of the process calls it.
void konzoleDokonciChyby();

// Shows the text screen now (as before every wait), whole when cele is 1.
void konzoleZobraz(int cele);

// The cursor primitives the prompt's line editor draws with (platform/radek.cpp).
// The cursor is 0-based: column 0..79, row 0..24 (values outside are clamped).
void kpozice(int sloupec, int radek);
void kpoziceCti(int *sloupec, int *radek);
// Clears from the cursor to the end of the screen; the cursor stays.
void kvymazDoKonce();
// The line's echo onto the text screen at the cursor, as kprintf writes text but
// without formatting and without a mark in a driver's transcript: a transcript holds
// what the program wrote, as it did when a terminal echoed the line itself.
void konzoleOzvena(const char *text, size_t delka);

// Clears the screen in memory without a mark in a transcript (a new console starts
// empty); the next wait shows the whole screen.
void konzoleVymaz();

// ------------------------------------------- what graphics gives the console ----
// (platform/grafika.cpp)

// A picture covers the text screen from now on (graphics has opened): when the
// device's screen must be shown again whole (BAJT_ZMENA), ukaz shows the picture
// instead of the text screen. nullptr: the text screen is back (graphics has
// closed); the next wait shows it whole, and the keys posted while the picture
// covered it that were not read yet are dropped, as they were typed into the
// picture.
void konzolePrekryta(void (*ukaz)(void));
// Posts the codes of keys typed into the picture (its window's keys, an extended
// key as 0 and its scan code) to the key queue, behind the keys decoded already:
// getch gives them in this order.
void konzoleVlozKlavesy(const int *kody, int pocet);

// The number of the active console, new at every nastavKonzoli: the prompt's line
// editor forgets a line it holds that was typed into an earlier console.
unsigned konzoleCislo();

// Tests: the text screen as it stands.
konzole_bunka konzoleBunka(int sloupec, int radek);
// Row r's characters, erased cells as blanks, the erased cells at its end left off.
std::string konzoleRadek(int radek);
