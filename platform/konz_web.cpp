// The console driver of the web page: the page's terminal widget (80x25) is sent the
// bytes a terminal is sent, and its typed bytes go to the shared key decoder as a
// terminal's do. A wait for input yields to the browser (web_cekej in
// web/knihovna.js) until a byte is typed or the time is up. A prompt's line is edited
// by the console itself, as in every driver, so the widget is only ever in key mode.
#include <string>

#include "platform/klavesy.h"
#include "platform/konzole_ovladac.h"

extern "C" {
// In web/knihovna.js.
void web_pis(const char *bajty, int delka);
void web_chyba(const char *bajty, int delka);
int web_bajt(void);
int web_cekej(int ms);
}

namespace {

konzole_bunka na_strance[KONZ_RADKU][KONZ_SLOUPCU];   // what the widget shows
bool neplatna = true;          // what the widget shows is not known: draw all

void pis(const std::string &s) { web_pis(s.data(), static_cast<int>(s.size())); }

void web_zobraz(const konzole_obrazovka *o, int cele) {
    pis(kresbaTerminalu(o, cele || neplatna, na_strance));
    neplatna = false;
}

void web_chyba_(const char *text, size_t delka) { web_chyba(text, static_cast<int>(delka)); }

// The next typed byte within cekej_ms (0: only what is there, -1: no limit).
int web_cti(int cekej_ms) {
    int b = web_bajt();
    if (b < 0 && cekej_ms != 0 && web_cekej(cekej_ms)) b = web_bajt();
    return b >= 0 ? b : BAJT_NIC;
}

} // namespace

const konzole_ovladac konzole_web = {
    "web", konzoleBezPrepisu, web_zobraz, web_chyba_, web_cti, 0, konzoleBezRezimu,
};
