// The prompt's line editor ("radek" = line): a line typed at a prompt is edited by
// the console itself, in key mode, the same in every console driver. Two halves:
//
// - a pure one: one key applied to a plain line state (the cursor keys, Home/End,
//   Backspace/Delete, the Ctrl keys of a shell's line, a history of earlier lines
//   and Tab completion over names that a function lists), which tests drive
//   with tables of keys;
// - the reader: reads keys from the console (getch), draws the line with the
//   console's cursor primitives, keeps the run's history and lists the current
//   directory.
//
// Private to platform/: above it, a prompt reads the finished line through
// ctiZnakRadku and zahodZbytekRadku of platform/konzole.h, which the reader defines
// (platform/radek.cpp).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// A line keeps at most this many bytes (the prompt's name buffer); what is typed
// beyond is discarded, never part of a character.
constexpr size_t RADEK_MAX = 511;
// The history keeps this many lines, the oldest going first.
constexpr size_t RADEK_HISTORIE_MAX = 1000;

// One entry of a folder, for completion.
struct radek_polozka {
    std::string jmeno;   // name within the folder, no '/'
    bool slozka;         // a folder (a link to one counts as one)
};
// Lists a folder for completion: `slozka` is the folder part of the typed name up to
// and including its last '/' ("" = the current directory, "sub/", "/etc/"). Any
// order; "." and ".." may be included (completion leaves them out). A folder that
// cannot be read gives an empty list.
typedef std::vector<radek_polozka> (*radek_vypis)(const std::string &slozka);

// Lines entered earlier, the oldest first ("historie" = history).
struct radek_historie {
    std::vector<std::string> radky;
};

// The state of one line being edited.
struct radek_stav {
    std::string text;                  // the line's bytes as typed, at most RADEK_MAX
    size_t kurzor = 0;                 // cursor: byte index into text, 0..text.size(),
                                       // always between two characters
    std::string rozepsany;             // the first bytes of a UTF-8 character being typed
    radek_historie *historie = nullptr;  // Up/Down move through it; Enter adds to it
    size_t v_historii = 0;             // the history line shown; radky.size(): the new line
    std::string novy;                  // the new line, kept while an older one is shown
    radek_vypis vypis = nullptr;       // lists folders for Tab; nullptr: no completion
    int tabu = 0;                      // Tabs pressed in a row, this one included
    std::vector<std::string> nabidka;  // after RK_NABIDKA: the names to list, sorted,
                                       // a folder's with '/' after it
};

// What a key did, so that the reader knows what to draw.
enum radek_vysledek {
    RK_NIC,      // nothing changed
    RK_ZMENA,    // the text or the cursor changed
    RK_NABIDKA,  // Tab again with several candidates: list `nabidka` under the line
    RK_HOTOVO,   // Enter: the line is finished (and added to the history)
};

// An empty line at the end of the history h (may be nullptr), completing through v
// (may be nullptr).
void radekZacni(radek_stav *s, radek_historie *h, radek_vypis v);
// Applies one key: kod as getch gives it and, when kod is 0, the extended key's
// scan code in scan (ignored otherwise). Keys that edit nothing, other control
// codes and unknown extended keys change nothing: they never become text. The line
// is edited by character: the cursor moves over, and Backspace and Delete remove,
// one UTF-8 character, or one byte that is no part of one (see utf8Znak); a
// character's bytes go into the line once it is whole.
radek_vysledek radekKlavesa(radek_stav *s, int kod, int scan);
// Adds a finished line to the history: not an empty one, nor one equal to the
// newest line (as a shell's history ignores repeats).
void radekDoHistorie(radek_historie *h, const std::string &radek);

// Tests: the reader lists folders for Tab through vypis (nullptr: the file system)
// and starts with an empty history of the run.
void nastavRadek(radek_vypis vypis);
