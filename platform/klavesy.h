// The key decoder and the grammar of terminal answers, shared by every console
// driver and by the terminal picture driver's start-up query. Private to platform/.
//
// A console driver delivers bytes; the decoder turns them into the codes getch gives:
// ordinary keys as their code, extended keys (cursor and function keys, Alt with a
// key) as 0 and a scan code (kod_klavesy in platform/konzole.h). A terminal's answers
// to queries (device attributes, window reports, control strings) are no keys: the
// decoder recognises them with odpovedTerminalu and throws them away.
#pragma once

#include <cstddef>

// ------------------------------------------------------------ answer grammar ----

enum { ODP_NENI = 0, ODP_NEUPLNA = 1, ODP_CELA = 2 };
// Classifies the bytes at b[0..n): ODP_NENI when they do not start a terminal answer,
// ODP_NEUPLNA when they are the start of one that needs more bytes, ODP_CELA when
// they start with a whole answer of *delka bytes (*delka is written only then).
// Answers: the control strings ESC _ (APC), ESC P (DCS), ESC ] (OSC), ESC ^ (PM) and
// ESC X (SOS) up to ST (ESC \) or BEL, or up to an Escape that starts something else
// (a string cut short: the answer then ends before that Escape); the device
// attributes CSI ? ... c and CSI > ... c; window and cell size reports CSI ... t; the
// cursor position with the DEC prefix CSI ? ... R (without the prefix it is also
// Shift-F3's form, so that one stays a key).
int odpovedTerminalu(const char *b, size_t n, size_t *delka);

// ------------------------------------------------------------------ decoder ----

// Results of a byte source besides a byte 0..255.
constexpr int BAJT_NIC = -1, BAJT_KONEC = -2;

// Where the decoder takes its bytes from.
struct zdroj_bajtu {
    // The next byte, waiting at most cekej_ms (0: only what is there; -1: no limit);
    // BAJT_NIC when none came, BAJT_KONEC when the input has ended.
    int (*cti)(int cekej_ms);
    // Puts a byte back in front of the input (the next cti gives it first).
    void (*vrat)(int bajt);
    // 1: the bytes are key codes already, as a key script writes them (0 followed by
    // a scan code is one extended key); only line ends are decoded. 0: a terminal's
    // bytes, with escape sequences.
    int kody_klaves;
};

// Waits of the decoder, in milliseconds of the clock table (platform/hodiny.h).
constexpr int CEKANI_SEKVENCE_MS = 50;   // a lone Escape is one that nothing follows within this
constexpr int CEKANI_UVNITR_MS = 250;    // bytes inside a begun sequence (a slow link splits it)
constexpr int CEKANI_RETEZCE_MS = 1000;  // a control string that never ends is given up after this

// Decodes one key. Returns BAJT_NIC when no byte came within cekej_ms, BAJT_KONEC when
// the input has ended, otherwise the number of codes written to kody: 1 (an ordinary
// key), 2 (0 and a scan code) or 0 (the bytes read were a terminal's answer, or the
// LF of a CR LF). CR and LF both give 13 (Enter); an LF that directly follows a CR
// gives nothing. DEL gives 8 (Backspace). An Escape that nothing follows within
// CEKANI_SEKVENCE_MS is 27; any escape sequence that is not a known key is one
// extended key with scan code 0, and so is Alt with a key; NUL from a terminal is
// Ctrl-@, the PC keyboard's scan code 3.
int dekodujKlavesu(const zdroj_bajtu &z, int cekej_ms, int kody[2]);
// Forgets that the last byte decoded was a CR (a new input starts).
void dekoderZnovu();
