// The end of the process: the one place that knows both the console and graphics,
// as it gives the terminal back from either.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/bez_obrazovky.h"
#include "platform/graf_ovladac.h"
#include "platform/grafika.h"
#include "platform/konzole_ovladac.h"
#include "platform/sluzby.h"

namespace {

void (*konec_procesu)(int) = nullptr;

} // namespace

void ukonci(int kod) {
    if (grafOtevrena()) closegraph();
    konzoleZobraz(0);  // what was written last stays on the screen
    aktivniKonzole()->rezim(KONZ_PUVODNI);
    konzoleDokonciChyby();
    std::string ohlaseni = grafOhlaseni();
    if (!ohlaseni.empty()) aktivniKonzole()->chyba(ohlaseni.data(), ohlaseni.size());
    fflush(stdout);
    fflush(stderr);
    if (konec_procesu) konec_procesu(kod);
    exit(kod);
}
void nastavKonec(void (*konec)(int)) { konec_procesu = konec; }
