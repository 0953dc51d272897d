// Platform services for everything above platform/: the text console and keyboard,
// and with them the platform's other services (platform/sluzby.h): scene files, the
// clock, the heap and the end of the process. Behind the console is a driver table
// (platform/konzole_ovladac.h) so that tests can swap in a scripted console; the
// default is the terminal the program runs in. Running the core without a screen:
// platform/bez_obrazovky.h.
#pragma once

#include "platform/sluzby.h"

// --------------------------------------------------------------- key codes ----

// The codes getch gives. Ordinary keys are their character code (Ctrl-letters their
// ASCII control code: Ctrl-A 1, Ctrl-E 5, Ctrl-K 11, Ctrl-U 21); an extended key is 0
// followed by one of the scan codes below on the next call.
enum kod_klavesy {
    KL_BACKSPACE = 8, KL_TAB = 9, KL_ENTER = 13, KL_ESCAPE = 27,
    // Scan codes, the second code after a 0.
    KL_CTRL_ZAVINAC = 3,   // Ctrl-@ ("zavinac" = the at sign)
    KL_F1 = 59, KL_F2, KL_F3, KL_F4, KL_F5, KL_F6, KL_F7, KL_F8, KL_F9, KL_F10 = 68,
    KL_HOME = 71, KL_NAHORU = 72, KL_PGUP = 73, KL_VLEVO = 75, KL_VPRAVO = 77,
    KL_END = 79, KL_DOLU = 80, KL_PGDN = 81, KL_INSERT = 82, KL_DELETE = 83,
    KL_F11 = 133, KL_F12 = 134,
    // No key: the input has ended (a closed pipe, the end of a key script). Every
    // wait after it gives it again at once; what it means for the run is for the
    // menu to decide (the program ends as on quit).
    KL_KONEC_VSTUPU = -1,
};

// ---------------------------------------------------------------- console ----
// (platform/konzole.cpp; the prompt's line in platform/radek.cpp)

// The text screen is 80 columns by 25 rows, kept in memory and shown by the active
// console driver. Text goes in at the cursor: a line feed starts the next row, a
// character written into the last column moves the cursor to the start of the next
// row, and a new row below the last one scrolls the screen up by one.
constexpr int KONZ_SLOUPCU = 80, KONZ_RADKU = 25;

// Clears the text screen; the cursor stands at the top-left corner.
void clrscr();
// Formatted text at the cursor ('\n' starts a new line), as printf.
int kprintf(const char *format, ...) __attribute__((format(printf, 1, 2)));
// The text and a line break, as puts.
int kputs(const char *text);
// Formatted text on the error stream, as fprintf(stderr, ...).
void kchyba(const char *format, ...) __attribute__((format(printf, 1, 2)));

// Non-zero when a key is waiting; does not consume it. Waits a short while for one
// (tens of milliseconds) so that a poll loop around it leaves the core idle. While
// graphics is open, keys typed into its window count too. Non-zero also once the
// input has ended, so that the getch after it gives KL_KONEC_VSTUPU instead of the
// loop spinning.
int kbhit();
// kbhit with its wait chosen: non-zero when a key is waiting or comes within
// cekej_ms (0: only what is there now), through the active clock; does not consume
// it. For a wait that a key cuts short (the rows of an animated drawing).
int kbhitZa(int cekej_ms);
// The next key without echo (see kod_klavesy): an ordinary key gives its code (Enter
// 13, also for a line feed; Backspace 8, also for DEL 127; Escape 27 when nothing
// follows it at once), an extended key gives 0 and its scan code on the next call;
// an escape sequence that is no known key is one extended key with scan code 0, and
// Alt with a key too. KL_KONEC_VSTUPU once the input has ended.
int getch();
// The one form of every key wait: polls kbhit until a key is waiting, reads it with
// getch and, when that gave 0, reads the extended key's second code too. Returns
// the first code (0 for an extended key), or KL_KONEC_VSTUPU.
int cekejNaStisk();
// 1 once the input has ended and every key before its end has been read: the next
// wait gives KL_KONEC_VSTUPU (and a prompt's line -1).
int konecVstupu();

// The next character of a line typed at a prompt, as getc(stdin): the console echoes
// and edits the line itself in key mode (cursor keys, history, Tab completion);
// '\n' ends it (Enter, a CR or an LF; an LF right after a CR belongs to that line
// end). -1 at the end of the input. Keys and lines come from the one input in the
// order they were typed.
int ctiZnakRadku();
// Throws away what is left of the typed line, its '\n' included.
void zahodZbytekRadku();
