// The clock, heap and process-end driver tables and what tests do with them.
// Private to platform/ and the tests; above platform/ only konzole.h is used.
#pragma once

#include <cstddef>
#include <cstdint>

// ------------------------------------------------------------------ clock ----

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
// Waits at most cekej_ms (-1: no limit) for fd to become readable, through the active
// clock: 1 readable, 0 not (time out, or interrupted by a signal).
int cekejNaVstup(int fd, int cekej_ms);

// ------------------------------------------------------------------- heap ----

struct pamet_ovladac {
    const char *jmeno;
    void *(*pridel)(size_t pocet, size_t velikost);   // zero-filled, nullptr when short
    void (*uvolni)(void *blok);
};
// Tests: a heap that counts or fails; nullptr restores calloc/free.
void nastavPamet(const pamet_ovladac *ovladac);

// ---------------------------------------------------------------- process ----

// Tests: the last step of ukonci (it must not return, e.g. it throws); nullptr
// restores exit().
void nastavKonec(void (*konec)(int kod));
