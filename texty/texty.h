// The texts of the interactive program in one table per language ("texty" = texts):
// the menu, the help pages, the timing report, the reader's reports, the file
// prompt and the fatal messages. They are taken from the active table, chosen once
// at start; Czech is the default.
//
// The tables depend on nothing and live below the libraries that print them
// (geometry, scene, render and ui), so each of them can reach its texts without a
// cycle. platform/, which those libraries build on, does not link them: the few
// texts it writes itself are fixed English in every language (the line editor's
// question before a long list of completions, and the graphics layer's reports on
// the error stream). A language is one file that fills a `texty` (texty_cs.cpp,
// texty_en.cpp) and one line in the list of texty.cpp.
//
// A language keeps the Czech screens' layout: the same lines with the same line
// breaks, each row at most 79 columns, plain ASCII. The keys are the same letters in
// every language. Texts that take arguments take the same conversions in the same
// order.
#pragma once

// One language's texts. Every field is set; the comment gives what the text is and,
// where a format is printed, its arguments.
struct texty {
    // Main menu: the banner and an empty row, then the items S C Z and V N K.
    const char *menu_hlavicka;
    const char *menu_polozky1;
    const char *menu_polozky2;

    // Help pages, one puts per line: program and controls, algorithms, polygons and
    // the file format.
    const char *strana1[15];
    const char *strana2[20];
    const char *strana3[17];

    // Timing report: a time (%8.6f, seconds) or "not yet done" for each algorithm,
    // then the request for a key, without a line break.
    const char *cas_zbuf;
    const char *zbuf_neproveden;
    const char *cas_pixely;
    const char *pixely_neproveden;
    const char *stiskni_navrat;

    // The short request for a key, and Z or V without a scene.
    const char *stiskni;
    const char *bez_souboru;

    // The reader's reports: the reason for the result codes 0 to 3, the report's
    // first line (%d: the polygon's ordinal), and the load command's lines below
    // them (%d: polygons stored; no usable polygon).
    const char *hlasky[4];
    const char *spatne_zadan;
    const char *nacteno;
    const char *zadny;

    // File prompt, and its screen for a file that cannot be opened (%s: the name).
    const char *vyzva;
    const char *nelze_otevrit;
    const char *vyzva_zpet;
    const char *vyzva_znovu;

    // Fatal and out-of-memory texts on the error stream: no memory for a polygon's
    // arrays, no memory for the row z-buffer.
    const char *malo_pameti;
    const char *pamet_vypocet;
};

extern const texty texty_cs;
extern const texty texty_en;

// A language the program offers: its code on the command line and its table.
struct jazyk {
    const char *kod;
    const texty *t;
};
// Czech first: the default.
extern const jazyk jazyky[];
extern const int pocet_jazyku;

// The table of the language with this code ("cs", "en"), nullptr for none.
const texty *najdiJazyk(const char *kod);

// Makes t the active table; nullptr goes back to Czech.
void nastavJazyk(const texty *t);

// The active table ("zneni" = wording).
const texty &zneni();
