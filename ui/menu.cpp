// The main menu and its load and drawing commands.
#include "ui/menu.h"

#include "platform/grafika.h"
#include "platform/konzole.h"
#include "platform/oznameni.h"
#include "render/obrazovka.h"
#include "render/render.h"
#include "scene/scena.h"
#include "texty/texty.h"
#include "ui/animace.h"
#include "ui/cekani.h"
#include "ui/napoveda_casy.h"

void menu(const renderery *kresli, int animace) {
    // Static, so that the active scene stays reachable until the process ends.
    static stav_menu stav;
    stav = stav_menu{};
    stav.kresli = kresli;
    stav.animace = animace;
    for (;;) menuKrok(&stav);
}

void menuKrok(stav_menu *st) {
    clrscr();
    kprintf("%s", zneni().menu_hlavicka);
    kprintf("%s", zneni().menu_polozky1);
    kprintf("%s", zneni().menu_polozky2);
    oznam({.co = udalost::menu});
    int znak = cekejNaKlavesu();
    switch (znak) {  // an extended key (0) is no command: the menu is drawn again
    case 'C': case 'c':
        oznam({.co = udalost::casy});  // the report's screen follows at once, then its key wait
        casy(st->start1, st->end1, st->start2, st->end2);
        break;
    case 'K': case 'k': ukonci(0);  // the menu stays on the screen
    case 'N': case 'n': napoveda(); break;
    case 'S': case 's': nactiScenu(st); break;
    case 'V': case 'v': kresliScenu(st, kresba::vid2); break;
    case 'Z': case 'z': kresliScenu(st, kresba::zbuf); break;
    default: break;  // not a command: the menu is drawn again
    }
}

void nactiScenu(stav_menu *st) {
    st->novy_soub = novySoubor(&st->s);
    if (st->novy_soub != 1) {
        konecPriKonciVstupu();  // the prompt gave up, as no name will come
        return;
    }
    st->poc2 = st->poc;
    int16_t n = nactiSoubor(st->s, st->mn2);
    if (n < 0) {  // reports were printed: the count goes below them
        n = static_cast<int16_t>(-n);
        vypisNacteni(n);
        kprintf("%s", zneni().stiskni);
        cekejNaKlavesu();
    }
    st->poc = n;
    if (st->poc > 0) {
        st->nacteny_data = 1;
        // The replaced scene's arrays, each once; mn2 shares the new arrays with mn
        // and is never freed through.
        for (int j = 0; j < st->poc2; j++) {
            uvolni(st->mn[j].pol);
            uvolni(st->mn[j].body);
        }
        for (int j = 0; j < st->poc; j++) st->mn[j] = st->mn2[j];
        st->start1 = st->end1 = st->start2 = st->end2 = 0;
        oznam({.co = udalost::scena_prijata, .soubor = st->s, .polygonu = st->poc});
        return;
    }
    // Nothing usable: the earlier scene stays active with its readings.
    st->poc = st->poc2;
    oznam({.co = udalost::scena_odmitnuta, .soubor = st->s});
    vypisZadny();
    kprintf("%s", zneni().stiskni);
    cekejNaKlavesu();
}

void kresliScenu(stav_menu *st, kresba k) {
    if (st->nacteny_data != 1) {
        clrscr();
        kprintf("%s", zneni().bez_souboru);
        kprintf("%s", zneni().stiskni);
        cekejNaKlavesu();
        return;
    }
    inicGraf();
    st->maxx = static_cast<int16_t>(getmaxx());
    st->maxy = static_cast<int16_t>(getmaxy());
    // Only the renderer lies between the two readings.
    int64_t start = hodiny();
    int nakresleno = 1;
    if (k == kresba::zbuf)
        nakresleno = st->kresli->zbuf(st->mn, st->poc, st->maxx, st->maxy);
    else
        st->kresli->vid2(st->mn, st->poc, st->maxx, st->maxy);
    int64_t konec = hodiny();
    if (k == kresba::zbuf) {
        // A z-buffer attempt that got no row buffer drew nothing, and its readings
        // would enclose the renderer's own key wait: the earlier readings stay.
        if (nakresleno) {
            st->start1 = start;
            st->end1 = konec;
        }
    } else {
        st->start2 = start;
        st->end2 = konec;
    }
    if (nakresleno) {  // after a failed attempt the renderer has had its key already
        // Shown again as it happens: the timed drawing is over and its readings are
        // taken, so the animation's waits are in neither. A window closed meanwhile
        // has closed the picture.
        int zavreno = 0;
        if (st->animace != ANIMACE_NE)
            zavreno = animujKresbu(st->mn, st->poc, st->maxx, st->maxy, k, animaceKrokMs(st->animace, st->maxy));
        zobrazGrafiku();
        oznam({.co = udalost::kresba, .algoritmus = k == kresba::zbuf ? "zbuf" : "vid2", .forma = st->kresli->jmeno,
               .sirka = st->maxx + 1, .vyska = st->maxy + 1});
        if (!zavreno) cekejNaKlavesu();
    } else {
        konecPriKonciVstupu();  // that key wait may have found the input's end
    }
    closegraph();
    clrscr();
}
