// Pseudo-terminal harness: runs the built program in a pseudo-terminal of a given
// size and reads the screen back through a terminal emulator (libvterm), as a person
// would see it. The emulator answers the program's terminal queries (device
// attributes, cursor position) through the same pseudo-terminal.
//
//   spusteni s;
//   s.cwd = adresar;
//   s.prostredi = {"DISPLAY"};   // unset
//   pty_terminal t = spust(s);
//   ASSERT_TRUE(t.cekejNaText("<K> - konec programu"));
//   t.posli("k");
//   EXPECT_EQ(t.cekejNaKonec(), 0);
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <sys/types.h>
#include <termios.h>

struct VTerm;

// How to start the program.
struct spusteni {
    std::string cwd = ".";                 // working directory of the program
    int sloupcu = 80, radku = 25;          // terminal size
    // Environment changes: "NAME=value" sets, "NAME" alone unsets (e.g. "DISPLAY").
    std::vector<std::string> prostredi;
    // Program and arguments; empty: the built kreslostroj (KRESLO_BIN) alone.
    std::vector<std::string> argv;
    // When set, standard input is a pipe fed with these bytes and then closed, and
    // only standard output and the error stream go to the terminal.
    bool vstup_z_roury = false;
    std::string vstup;
    // With vstup_z_roury: the pipe stays open after vstup, for posliDoRoury, until
    // zavriRouru (or the end of the pty_terminal).
    bool roura_otevrena = false;
};

// One cell of the emulated screen.
struct pty_bunka {
    std::string znak;                  // UTF-8; "" for a cell never written since a clear
    int popredi = -1, pozadi = -1;     // palette index 0..255, -1 for the default colour
    uint8_t r = 0, g = 0, b = 0;       // foreground as RGB (default colour resolved)
    uint8_t pr = 0, pg = 0, pb = 0;    // background as RGB
    bool tucne = false;                // bold
};

struct pty_terminal {
    pid_t pid = -1;          // the program's process
    int master = -1;         // our side of the pseudo-terminal
    VTerm *vt = nullptr;
    int sloupcu = 80, radku = 25;
    termios na_zacatku{};    // the terminal settings the program was started with
    int kod = -2;            // exit status once collected (see cekejNaKonec)
    int roura = -1;          // our end of the input pipe while it stays open

    pty_terminal() = default;
    pty_terminal(const pty_terminal &) = delete;
    pty_terminal &operator=(const pty_terminal &) = delete;
    pty_terminal(pty_terminal &&o) noexcept;
    // Takes o's program; what this one held goes with o.
    pty_terminal &operator=(pty_terminal &&o) noexcept;
    ~pty_terminal();         // kills a program still running and frees everything

    // Sends raw bytes as typed keys ("\x1b[A" is Up, "\r" Enter).
    void posli(const std::string &bajty);
    // More bytes into the input pipe (roura_otevrena), and its end.
    void posliDoRoury(const std::string &bajty);
    void zavriRouru();
    // Reads what the program wrote for about ms milliseconds.
    void cti(int ms);
    // Waits at most ms for the text to appear anywhere on the screen; true when it did.
    bool cekejNaText(const std::string &text, int ms = 5000);
    // Waits until the screen has not changed for klid_ms (at most ms in all).
    void cekejNaKlid(int klid_ms = 150, int ms = 3000);
    // Row r (0 at the top): written cells, erased cells inside as blanks, the
    // erased cells at its end left off. A written trailing blank is kept.
    std::string radek(int r) const;
    // All rows joined with '\n', each as radek().
    std::string obrazovka() const;
    pty_bunka bunka(int r, int s) const;
    void kurzor(int *r, int *s) const;
    // The terminal's settings now (as tcgetattr on the program's side).
    termios nastaveni() const;
    // Waits at most ms for the program to end: its exit code, 128 + the signal when
    // a signal ended it, -1 when it still runs.
    int cekejNaKonec(int ms = 5000);
    // Sends a signal to the program.
    void zabij(int sig);
    // Resizes the terminal: the emulator's screen (cells beyond the new size are
    // lost, as in a terminal without reflow) and the kernel's, which sends the
    // program SIGWINCH.
    void zmenVelikost(int sloupcu, int radku);
};

// Starts the program as said in s.
pty_terminal spust(const spusteni &s = spusteni());
// Readable picture of a screen for failure messages: row numbers and texts.
std::string vypisObrazovky(const pty_terminal &t);
