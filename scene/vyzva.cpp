// The scene file prompt.
#include <cstdio>

#include "platform/konzole.h"
#include "scene/scena.h"

int16_t novySoubor(FILE **data) {
    char retezec[512];
    for (;;) {
        clrscr();
        kprintf("Zadej jmeno souboru se souradnicemi (<*> - zpet do menu):\n");
        int i = 0;
        for (;;) {
            int znak = ctiZnakRadku();
            if (znak == -1) {
                // The input has ended: with nothing typed, back to the menu, which
                // ends the run; else a last line without its line feed.
                if (i == 0) return 0;
                break;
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

        FILE *novy = otevriSoubor(retezec);
        if (novy) {
            if (*data) fclose(*data);  // only now that the new file is open
            *data = novy;
            return 1;
        }

        clrscr();
        kprintf("Soubor \"%s\" nelze otevrit.\n", retezec);
        kprintf("<Q> - navrat do menu\n");
        kprintf("<ENTER> - zadat nove jmeno\n");
        for (;;) {
            int znak = cekejNaStisk();
            if (znak == KL_ENTER) break;               // a new name
            if (znak == 'q' || znak == 'Q') return 0;  // back to the menu
            if (znak == KL_KONEC_VSTUPU) return 0;     // no key will come: the menu ends the run
        }
    }
}
