// The command line's shared pieces, for the files that register the commands: exit
// codes, messages, the options several commands take (sizes parsed once, the turn,
// the renderer's form), reading a scene for drawing, the outputs and the progress bar.
#pragma once

#include <CLI/CLI.hpp>

#include <cstdint>
#include <string>
#include <vector>

#include "lab/lab.h"

// Exit codes: success, "ran, but found no polygon", a usage error or a file that
// cannot be read or written.
enum kod_konce { OK = 0, NE = 1, CHYBA = 2 };

// Ends a command's callback with its code: a code other than OK leaves the parse as
// a CLI::RuntimeError, which CLI11 turns into the exit code without a message.
void skonciPrikaz(int kod);

// A message on stderr, prefixed with the program's name.
void zprava(const std::string &t);

// ------------------------------------------------------------- options ----

struct velikost {
    int w = 640, h = 480;
};
constexpr int NEJVIC = 8192;   // the largest screen side the lab draws

// "WxH" with both sides 2..NEJVIC (plain digits, so nothing wraps): the renderers draw
// W-1 columns and H-1 rows, so a side of 1 leaves no pixel. false otherwise.
bool prectiVelikost(const std::string &t, velikost *v);
// "N" or "A..B" within nejmin..nejvic: the values a sweep takes. Every whole number
// when there are 16 or fewer, else 12 spread evenly on a log scale.
bool prectiRozsah(const std::string &t, int nejmin, int nejvic, std::vector<int> *v);


// Options whose text is parsed once, when it is given, into the value: a size, a
// size that may be given more than once, a comma-separated list of sizes. A text
// that is no size is a usage error naming the option.
CLI::Option *volbaVelikosti(CLI::App *a, const std::string &jmeno, velikost *v, const std::string &popis);
CLI::Option *volbaVelikosti(CLI::App *a, const std::string &jmeno, std::vector<velikost> *v,
                            const std::string &popis);
CLI::Option *volbaSeznamuVelikosti(CLI::App *a, const std::string &jmeno, std::vector<velikost> *v,
                                   const std::string &popis);
// The same for N or A..B within nejmin..nejvic, into the values a sweep takes
// (prectiRozsah); a text that is neither is a usage error naming the option.
CLI::Option *volbaRozsahu(CLI::App *a, const std::string &jmeno, int nejmin, int nejvic, std::vector<int> *v,
                          const std::string &popis);
// An option that takes one whole number within nejmin..nejvic (prectiCele), parsed
// once when it is given; any other text is a usage error naming the option, the
// text and the range. The value's default is shown in the help. A seed takes
// 0..2^32-1.
CLI::Option *volbaCisla(CLI::App *a, const std::string &jmeno, int *v, int nejmin, int nejvic,
                        const std::string &popis);
CLI::Option *volbaCisla(CLI::App *a, const std::string &jmeno, uint32_t *v, const std::string &popis);
// --turn YAW,PITCH, two decimal numbers; *dano tells whether it was given.
void volbaTurn(CLI::App *a, otoceni *turn, bool *dano);

// Which forms of the renderers a command draws with.
struct formy {
    bool prednaska = true, rychla = false;
};
// --form lecture|fast, and with s_both also "both".
void volbaFormy(CLI::App *a, formy *f, bool s_both);
// --threads N: the threads a picture's rows are drawn on, from 1 (drawn as one) to
// NEJVIC_VLAKEN; every processor the lab may use (vlakenLabu) unless given.
constexpr int NEJVIC_VLAKEN = 1024;
void volbaVlaken(CLI::App *a, int *vlaken);
// --overlap interpenetrate|stack|random.
void volbaPrekryti(CLI::App *a, prekryti *p, std::string *jmeno);

// ------------------------------------------------------------- scenes ----

// Reads a scene for drawing ("-" is standard input); the reader's reports and the
// turn's notes go to stderr. OK, NE when no polygon is left to draw, CHYBA when the
// file cannot be read.
int nactiKreslenou(const std::string &cesta, const otoceni *turn, scena_lab *s);
// The turn's notes on a scene read for drawing go to stderr. OK, or NE when no
// polygon is left to draw.
int kNakresleni(const scena_lab &s);
// Before a long run: every scene file can be opened, and standard input is named
// once at most. false after a message.
bool scenyKPrecteni(const std::vector<std::string> &cesty);

// ------------------------------------------------------------- outputs ----

// Before any drawing: each output named ("-" is standard output; "" is none) can be
// written, and no two of them name the same file. false after a message.
bool vystupyKZapsani(const std::vector<std::string> &cesty);
// Outputs written whole (see zapisCely); false after a message.
bool zapisText(const std::string &cesta, const std::string &text);
bool zapisObraz(const std::string &cesta, const std::vector<unsigned char> &pix, int w, int h,
                int meritko, const std::vector<unsigned int> &paleta);
// Two texts that belong together (a plot and its numbers) written both or neither:
// the one that is a file of its own is made whole first and put in place only after
// the other has been written, so a failure of either leaves neither. One message.
bool zapisOba(const std::string &cesta1, const std::string &text1, const std::string &cesta2,
              const std::string &text2);
// Data for standard output, which is checked once at the end of the run.
void vypis(const std::string &text);

// ------------------------------------------------------------ progress ----

// A bar on stderr, only when stderr is a terminal and the run has taken over a
// second. It moves by drawings done; smaz() takes it off the screen before the
// command's output.
struct postup {
    long celkem = 0, hotovo = 0;
    int64_t zacatek = 0, naposled = 0;
    bool ukazan = false;
    postup();
    void krok();
    void smaz();
    ~postup() { smaz(); }
};
// The bar's text after hotovo of celkem drawings.
std::string textPostupu(long hotovo, long celkem);

// -------------------------------------------------------------- the run ----

// The application's own options (--version gives verze; --lang en|cs, which every
// command takes too, with LANG's language by default) and footer, before the
// commands are registered.
void zalozLab(CLI::App &app, const std::string &verze);
// Parses and runs the command given; a command that is not one of the app's is a
// usage error that lists them. Standard output is checked at the end: data that
// could not be written fail the run with a message. The process's exit code.
int spustLab(CLI::App &app, int argc, char **argv);
