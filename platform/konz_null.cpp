// The null console: keys from a script, the screen kept as text, for tests.
#include <string>

#include "platform/bez_obrazovky.h"
#include "platform/klavesy.h"
#include "platform/konzole_ovladac.h"

namespace {

std::string skript;
size_t pozice = 0;
std::string obrazovka, prepis, chyby;

void null_text(const char *text, size_t delka) {
    for (size_t i = 0; i < delka; i++) {
        if (text[i] == '\f') obrazovka.clear();
        else obrazovka += text[i];
    }
    prepis.append(text, delka);
}

void null_zobraz(const konzole_obrazovka *, int) {}

void null_chyba(const char *text, size_t delka) { chyby.append(text, delka); }

// Never waits: the script is all there is.
int null_cti(int) {
    if (pozice >= skript.size()) return BAJT_KONEC;
    return static_cast<unsigned char>(skript[pozice++]);
}

} // namespace

const konzole_ovladac konzole_null = {
    "null", null_text, null_zobraz, null_chyba, null_cti, 1, konzoleBezRezimu,
};

namespace {

// The same console fed a terminal's bytes.
const konzole_ovladac konzole_null_terminal = {
    "null terminal", null_text, null_zobraz, null_chyba, null_cti, 0, konzoleBezRezimu,
};

void zacni(const konzole_ovladac *o, const std::string &s) {
    skript = s;
    pozice = 0;
    obrazovka.clear();
    prepis.clear();
    chyby.clear();
    nastavKonzoli(o);
    konzoleVymaz();
}

} // namespace

void nullKonzole(const std::string &s) { zacni(&konzole_null, s); }
void nullTerminal(const std::string &bajty) { zacni(&konzole_null_terminal, bajty); }
void realnaKonzole() { nastavKonzoli(nullptr); }
std::string nullObrazovka() { return obrazovka; }
std::string nullPrepis() { return prepis; }
std::string nullChyby() { return chyby; }
