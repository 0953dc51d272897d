// The key wait of the menu and of every screen below it.
#include "ui/cekani.h"

#include "platform/konzole.h"

int cekejNaKlavesu() {
    int k = cekejNaStisk();
    if (k == KL_KONEC_VSTUPU) ukonci(0);  // as on quit
    return k;
}

void konecPriKonciVstupu() {
    if (konecVstupu()) ukonci(0);
}
