// The terminal the program runs in, raw: for the terminal picture driver that draws
// into it and for tests. Private to platform/ and the tests. The console driver over
// it is konzole_terminal (platform/konzole_ovladac.h).
#pragma once

#include <cstddef>

int terminalJe();                                       // 1 when the input and stdout are terminals
void terminalVelikost(int *sloupcu, int *radku);        // cells; 80x25 when unknown
void terminalBunka(int *sirka, int *vyska);             // a cell in pixels; 0x0 when not told
void terminalPis(const char *bajty, size_t delka);      // raw bytes to the terminal, flushed
// Next raw input byte of the active console, -1 when none came within cekej_ms (>= 0)
// or the input has ended. Puts the terminal into key mode first (no echo, no line
// editing), so a terminal's answer to a query arrives at once and is not shown.
// Bytes given back with terminalVratBajty come first.
int terminalCtiBajt(int cekej_ms);
// Puts bytes back in front of the input, in this order: the next terminalCtiBajt,
// getch and ctiZnakRadku read them first (keys typed while a query was answered).
void terminalVratBajty(const char *bajty, size_t delka);
// What a picture drawn into the terminal needs when the process is interrupted: the
// bytes that give the text screen back (`konec`: leave the alternate screen, show
// the cursor), written when a signal ends or stops the process while they are set,
// and the bytes that set the picture's screen up again (`pokracovani`), written when
// the stopped process goes on; the next key wait then shows the framebuffer again
// (as it does after the terminal was resized). At most 63 bytes each; nullptr clears
// them.
void terminalPriPreruseni(const char *konec, const char *pokracovani);

// Tests: keys and lines from this descriptor instead of standard input (a pipe or a
// pseudo-terminal); makes the terminal the active console and forgets every byte
// and key read ahead.
void konzoleVstup(int fd);
