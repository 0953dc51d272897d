// The clock and the waits for input: the clock's driver table, the time limits of
// waits, and the one wait for input that every console driver's read goes through.
// Private to platform/ and the tests; above platform/ the clock's readings are used
// through platform/sluzby.h.
#pragma once

#include <cstdint>

// The clock of drawings (ticks at its own rate) and of waits (milliseconds), and the
// one way to wait for input: a test's clock moves time itself instead of sleeping.
struct hodiny_ovladac {
    const char *jmeno;
    int64_t (*cti)(void);        // ticks since start; a real reading is never 0
    double tiku_za_sekundu;      // the clock's own rate
    // Milliseconds for waits; nullptr: the monotonic clock's. A table that only fixes
    // the readings of drawings leaves this and cekej nullptr, so waits stay real.
    int64_t (*ms)(void);
    // Waits at most cekej_ms (-1: no limit) for fd to have bytes to read: 1 when it
    // has, 0 when the time ran out or a signal came in between; nullptr: poll().
    int (*cekej)(int fd, int cekej_ms);
};
// Tests: a clock they move; nullptr restores the monotonic clock.
void nastavHodiny(const hodiny_ovladac *ovladac);

// Milliseconds of the active clock, for waits and time limits.
int64_t casMs();

// The end of a wait of at most cekej_ms from now (-1: no limit), on the active clock
// ("lhuta" = time limit). A wait made of several reads keeps one, so that each read
// waits only for what is left.
struct lhuta {
    int64_t do_kdy;   // casMs() at its end
    bool bez_konce;   // no limit: it never runs out
};
lhuta lhutaZa(int cekej_ms);
// What is left of it in milliseconds, as a read's wait takes it: -1 without a
// limit, else 0 or more (0 once it has run out).
int lhutaZbyva(const lhuta &l);
// True once it has run out; never without a limit.
bool lhutaVyprsela(const lhuta &l);

// What cekejNaVstup gives.
enum {
    VSTUP_NIC = 0,      // the time ran out, or a signal came in between
    VSTUP_JE = 1,       // fd has bytes to read
    VSTUP_UDALOST = 2,  // the second input (below) brought something: the wait ends
                        // early, so that what it brought is taken at once
};
// Waits at most cekej_ms (-1: no limit) for fd to become readable, through the active
// clock, and serves the second input meanwhile.
int cekejNaVstup(int fd, int cekej_ms);

// A second input that every wait for input serves besides its own descriptor: the
// events of the window a picture is shown in, which bring its keys. obsluz takes
// what has come (without waiting) and gives 1 when that was something for the
// program (a key now waits in the console's queue): the wait then ends with
// VSTUP_UDALOST. It is called at the start of every wait, because events may have
// been read ahead into a library's queue, where no descriptor shows them, and again
// whenever fd becomes readable. fd -1 (no descriptor known), or a test's clock that
// waits itself: the wait goes in slices of DRUHY_VSTUP_PLATEK_MS and serves it after
// each. obsluz nullptr: no second input.
void nastavDruhyVstup(int fd, int (*obsluz)(void));
constexpr int DRUHY_VSTUP_PLATEK_MS = 10;
