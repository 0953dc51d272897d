// Running the core without a screen: for the lab, the web page's explanations and
// the tests, which read scenes and draw them as the program does but show nothing.
// The console is a null one (keys from a script, what is written kept as text), the
// graphics screen lives in memory at any size, and the end of the process can be
// taken over, so that a fatal error of the core does not end the caller unasked.
// The rest of the core is used as the program uses it (platform/konzole.h,
// platform/grafika.h).
#pragma once

#include <string>

// ----------------------------------------------------------- null console ----
// (platform/konz_null.cpp)

// The null console: what is written is collected, keys and typed lines come from
// the script. Each byte of the script is one getch() result ("\0H" is Up; a CR or
// an LF is Enter, 13, and an LF right after a CR belongs to it), and ctiZnakRadku()
// takes the following bytes of the same script up to a '\n'. When the script runs
// out, getch gives KL_KONEC_VSTUPU. Clears the screen.
void nullKonzole(const std::string &skript);
// The same with a terminal's bytes instead of key codes: escape sequences and
// answers are decoded as from a terminal, and nothing ever waits (the bytes are all
// there, then the input ends).
void nullTerminal(const std::string &bajty);
// Back to the real console.
void realnaKonzole();
// Text written since the last clrscr (the screen as it stands, without wrapping).
std::string nullObrazovka();
// Everything written since nullKonzole, each clrscr shown as '\f'.
std::string nullPrepis();
// Everything written to the error stream since nullKonzole.
std::string nullChyby();

// --------------------------------------------------------- memory screen ----
// (platform/graf_pamet.cpp, platform/grafika.cpp)

// From now on initgraph opens a screen in memory of sirka x vyska pixels that shows
// nothing, and no other.
void pametovaObrazovka(int sirka, int vyska);
// Back to the build's drivers (a window, the terminal, the page's canvas).
void realnaGrafika();
// The framebuffer as it stands: sirka x vyska palette indices (graf_paleta in
// platform/grafika.h), rows top first; nullptr while graphics is closed.
const unsigned char *grafSnimek(int *sirka, int *vyska);

// ------------------------------------------------------ end of the process ----
// (platform/konec.cpp)

// The last step of ukonci in place of exit(): it must not return (it exits, or
// throws); nullptr restores exit().
void nastavKonec(void (*konec)(int kod));
