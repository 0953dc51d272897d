// The scene file prompt.
#include <cstdio>

#include "platform/konzole.h"
#include "scene/scena.h"
#include "texty/texty.h"

namespace {

// fopen also opens a directory here, and reading it then fails. A stream whose first
// read fails counts as a file that cannot be opened; otherwise the byte is put back
// and the stream stands at the start as if untouched.
FILE *otevriKeCteni(const char *jmeno) {
    FILE *f = otevriSoubor(jmeno);  // a terminal counts as a file that cannot be opened
    if (!f) return nullptr;
    int c = getc(f);
    if (c == EOF && ferror(f)) {
        fclose(f);
        return nullptr;
    }
    if (c != EOF) ungetc(c, f);
    else clearerr(f);  // an empty file: its end is for the reader to find
    return f;
}

} // namespace

int16_t novySoubor(FILE **data) {
    char retezec[512];
    for (;;) {
        clrscr();
        kprintf("%s", zneni().vyzva);
        int i = 0;
        for (;;) {
            int znak = ctiZnakRadku();
            if (znak == -1) {
                if (i == 0) ukonci(0);  // the input has ended: as on quit
                break;                  // a last line without its line feed
            }
            if (znak == '\n') break;
            if (i == 511) {
                // The 512th character is not part of the name. The rest of the line is
                // thrown away so that the next prompt does not start with it.
                zahodZbytekRadku();
                break;
            }
            if (znak == '*') {
                zahodZbytekRadku();  // so '*' and Enter do not leave an empty line behind
                return 0;
            }
            retezec[i++] = static_cast<char>(znak);
        }
        retezec[i] = '\0';

        FILE *novy = otevriKeCteni(retezec);
        if (novy) {
            if (*data) fclose(*data);  // only now that the new file is open
            *data = novy;
            return 1;
        }

        clrscr();
        kprintf(zneni().nelze_otevrit, retezec);
        kprintf("%s", zneni().vyzva_zpet);
        kprintf("%s", zneni().vyzva_znovu);
        for (;;) {
            int znak = cekejNaStisk();
            if (znak == KL_ENTER) break;               // a new name
            if (znak == 'q' || znak == 'Q') return 0;  // back to the menu
        }
    }
}
