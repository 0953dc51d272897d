// The terminal the program runs in, raw, as its console driver file
// (platform/konz_terminal.cpp) provides it: for the terminal picture driver that
// draws into it and for tests. Private to platform/ and the tests. The console
// driver over it is konzole_terminal (platform/konzole_ovladac.h).
#pragma once

#include <cstddef>

int terminalJe();                                       // 1 when the input and stdout are terminals
void terminalVelikost(int *sloupcu, int *radku);        // cells; 80x25 when unknown
void terminalBunka(int *sirka, int *vyska);             // a cell in pixels; 0x0 when not told
void terminalPis(const char *bajty, size_t delka);      // raw bytes to the terminal, flushed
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
