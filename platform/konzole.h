// Platform services for everything above platform/: the text console and keyboard,
// the clock, the heap and the end of the process. Each service goes through a small
// driver table so that tests can swap in a scripted console, a clock they move and a
// heap they count; the defaults are the real terminal, the monotonic clock and
// calloc/free.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// ---------------------------------------------------------------- console ----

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
// graphics is open, keys of its window count too (the wait then goes in ~10 ms
// slices so that the window stays served). Non-zero also once the input has ended,
// so that the getch after it ends the process instead of the loop spinning.
int kbhit();
// The next key without echo: an ordinary key gives its code (Enter 13, also for a
// line feed; Backspace 8, also for DEL 127; Escape 27 when nothing follows within
// 50 ms), an extended key gives 0 and its scan code on the next call (Up 72, Down 80,
// Left 75, Right 77, Home 71, End 79, PgUp 73, PgDn 81, Insert 82, Delete 83,
// F1..F10 59..68, F11 133, F12 134; any other escape sequence is one key with scan
// code 0, and Alt with a key too). When the input has ended (a closed pipe, the end
// of a key file) the process ends as on quit.
int getch();
// The one form of every key wait: polls kbhit until a key is waiting, reads it with
// getch and, when that gave 0, reads the extended key's second code too. Returns
// the first code (0 for an extended key).
int cekejNaStisk();

// The next character of a line typed at a prompt, as getc(stdin): the console echoes
// and edits the line; '\n' ends it (a CR is given as '\n' too). -1 at the end of the
// input. Keys and lines come from the one input in the order they were typed.
int ctiZnakRadku();
// Throws away what is left of the typed line, its '\n' included.
void zahodZbytekRadku();
// Puts a terminal into line mode (echo and editing) ahead of a prompt, so that a
// name typed while the prompt is drawn is echoed too; ctiZnakRadku does it itself.
void pripravRadek();

// Null console for tests: what is written is collected, keys and typed lines come
// from the script. Each byte of the script is one getch() result ("\0H" is Up), and
// ctiZnakRadku() takes the following bytes of the same script up to a '\n'.
// When the script runs out, getch ends the process as on quit.
void nullKonzole(const std::string &skript);
// Back to the real console.
void realnaKonzole();
// Text written since the last clrscr (the screen as it stands, without wrapping).
std::string nullObrazovka();
// Everything written since nullKonzole, each clrscr shown as '\f'.
std::string nullPrepis();
// Everything written to the error stream since nullKonzole.
std::string nullChyby();

// Tests: keys and lines from this descriptor instead of standard input (a pipe or a
// pseudo-terminal); forgets every byte and key read ahead.
void konzoleVstup(int fd);

// Raw access to the terminal, for the graphics drivers that draw into it.
int terminalJe();                                       // 1 when stdin and stdout are terminals
void terminalVelikost(int *sloupcu, int *radku);        // cells; 80x25 when unknown
void terminalPis(const char *bajty, size_t delka);      // raw bytes to the terminal, flushed
// Next raw input byte, -1 when none came within cekej_ms (>= 0) or the input has
// ended. Puts the terminal into key mode first (no echo, no line editing), so a
// terminal's answer to a query arrives at once and is not shown. Bytes given back
// with terminalVratBajty come first.
int terminalCtiBajt(int cekej_ms);
// Puts bytes back in front of the input, in this order: the next terminalCtiBajt,
// getch and ctiZnakRadku read them first (keys typed while a query was answered).
void terminalVratBajty(const char *bajty, size_t delka);
// What a picture drawn into the terminal needs when the process is interrupted: the
// bytes that give the text screen back (`konec`: leave the alternate screen, show
// the cursor), written when a signal ends or stops the process while they are set,
// and the bytes that set the picture's screen up again (`pokracovani`), written when
// the stopped process goes on; the next key wait then shows the framebuffer again.
// At most 63 bytes each; nullptr clears them.
void terminalPriPreruseni(const char *konec, const char *pokracovani);

// ------------------------------------------------------------------ clock ----

struct hodiny_ovladac {
    const char *jmeno;
    int64_t (*cti)(void);        // ticks since start; a real reading is never 0
    double tiku_za_sekundu;      // the clock's own rate
};
// One clock reading ("hodiny" = clock); 0 is never returned, it means "not timed".
int64_t hodiny();
// Ticks per second of the active clock.
double tikuZaSekundu();
// Tests: a clock they move; nullptr restores the monotonic clock.
void nastavHodiny(const hodiny_ovladac *ovladac);

// ------------------------------------------------------------------- heap ----

struct pamet_ovladac {
    const char *jmeno;
    void *(*pridel)(size_t pocet, size_t velikost);   // zero-filled, nullptr when short
    void (*uvolni)(void *blok);
};
// Zero-filled block of pocet * velikost bytes ("pridel" = allocate), or nullptr.
void *pridel(size_t pocet, size_t velikost);
// Gives a block from pridel back ("uvolni" = release); nullptr is ignored.
void uvolni(void *blok);
// Tests: a heap that counts or fails; nullptr restores calloc/free.
void nastavPamet(const pamet_ovladac *ovladac);

// ---------------------------------------------------------------- process ----

// Ends the process with the code: closes graphics, gives the terminal back exactly
// as it was found, flushes output, exits. Quit uses 0, fatal errors non-zero.
[[noreturn]] void ukonci(int kod);
// Tests: the last step of ukonci (it must not return, e.g. it throws); nullptr
// restores exit().
void nastavKonec(void (*konec)(int kod));

// ------------------------------------------------ input: answers, line ends ----
// Besides keys, getch's input carries the terminal's answers to queries when they
// come late (after the asking driver stopped waiting): control strings (ESC _, ESC P,
// ESC ], ESC ^, ESC X up to ESC \ or BEL), device attributes (CSI ? ... c,
// CSI > ... c), size reports (CSI ... t) and CSI ? ... R. They are read whole and
// give no key at all. In ctiZnakRadku a CR followed directly by an LF is one line end.
