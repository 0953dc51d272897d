// The platform's services besides the console, each defined in a file of its own
// (named at its section): scene files, the clock, the heap and the end of the
// process. Behind the clock and the heap is a driver table (platform/hodiny.h,
// platform/pamet.h) so that tests can swap in a clock they move and a heap they
// count; the defaults are the monotonic clock and calloc/free. Above platform/ they
// come with the console's header, platform/konzole.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

// ------------------------------------------------------------------ files ----
// (platform/soubory.cpp)

// Opens a scene file for reading in text mode ("r"), standing at its start; nullptr
// when it cannot be opened. The one way every part of the program opens a scene
// file, as it never waits and refuses what cannot be read as one:
// - a terminal (a name such as /dev/tty): reading it would wait for keys that are
//   meant for the program;
// - a FIFO that no program writes: opening it the usual way would wait for a writer
//   for ever. A FIFO with a writer is read as a pipe is, waiting for its bytes;
// - a directory, or anything else whose first read fails.
FILE *otevriSoubor(const char *jmeno);

// ------------------------------------------------------------------ clock ----
// (platform/hodiny.cpp)

// One clock reading ("hodiny" = clock); 0 is never returned, it means "not timed".
int64_t hodiny();
// Ticks per second of the active clock.
double tikuZaSekundu();

// ------------------------------------------------------------------- heap ----
// (platform/pamet.cpp)

// Zero-filled block of pocet * velikost bytes ("pridel" = allocate), or nullptr.
void *pridel(size_t pocet, size_t velikost);
// Gives a block from pridel back ("uvolni" = release); nullptr is ignored.
void uvolni(void *blok);

// ---------------------------------------------------------------- process ----
// (platform/konec.cpp)

// Ends the process with the code: closes graphics, gives the terminal back exactly
// as it was found, ends an open line of the error stream, tells there why pictures
// were not shown where the user would expect (a display that was set but could
// not be used), flushes output, exits. Quit and the end of the input use 0, fatal
// errors non-zero.
[[noreturn]] void ukonci(int kod);
