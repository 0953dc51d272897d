// The help pages and the timing report.
#include "ui/napoveda_casy.h"

#include "platform/konzole.h"
#include "texty/texty.h"
#include "ui/cekani.h"

namespace {

struct stranka_t {
    const char *const *radky;
    int pocet;
};
// Page 1, 2 or 3 of the active language, one puts per line.
stranka_t strana(int cislo) {
    const texty &t = zneni();
    switch (cislo) {
    case 1: return {t.strana1, sizeof t.strana1 / sizeof *t.strana1};
    case 2: return {t.strana2, sizeof t.strana2 / sizeof *t.strana2};
    default: return {t.strana3, sizeof t.strana3 / sizeof *t.strana3};
    }
}

} // namespace

void napoveda() {
    int stranka = 1;
    for (;;) {
        clrscr();
        const stranka_t p = strana(stranka);
        for (int i = 0; i < p.pocet; i++) kputs(p.radky[i]);
        switch (cekejNaKlavesu()) {  // an extended key (0): the same page again
        case KL_ENTER: return;
        case 'N': case 'n': stranka = 1; break;
        case 'A': case 'a': stranka = 2; break;
        case 'M': case 'm': stranka = 3; break;
        default: break;  // Escape included: only ENTER leaves
        }
    }
}

void casy(int64_t start1, int64_t end1, int64_t start2, int64_t end2) {
    clrscr();
    // Only the start reading tells "not yet done"; equal readings are 0.000000 s.
    if (start1 != 0)
        kprintf(zneni().cas_zbuf,
                static_cast<double>(end1 - start1) / tikuZaSekundu());
    else
        kprintf("%s", zneni().zbuf_neproveden);
    if (start2 != 0)
        kprintf(zneni().cas_pixely,
                static_cast<double>(end2 - start2) / tikuZaSekundu());
    else
        kprintf("%s", zneni().pixely_neproveden);
    kprintf("%s", zneni().stiskni_navrat);
    cekejNaKlavesu();
}
