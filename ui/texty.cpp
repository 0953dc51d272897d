// The help pages and the timing report.
#include <cstdint>

#include "platform/konzole.h"
#include "ui/menu.h"

namespace {

// Page: program and controls. One puts per entry.
const char *const strana1[] = {
    "**********************************KRESLOSTROJ**********************************\n",
    "Program slouzi k promitani rovinnych mnohouhelniku v prostoru do roviny 0xy.",
    "K zobrazeni je pouzita perspektiva s pozorovatelem v nekonecnu kladne osy z.",
    "Pri tomto promitani jsou vykresleny jen viditelne casti mnohouhelniku.",
    "\n\nOvladani\n",
    "V menu lze vybrat jednu z polozek pomoci klavesy uvedene u dane volby.",
    "<S> - je pozadovano jmeno souboru. Z tohoto souboru jsou nacteny souradnice.",
    "<Z>, <V> - pokud byl zadan soubor se souradnicemi, jsou vykresleny mnoho-",
    "uhelniky pomoci prislusneho algoritmu (viz. algoritmy vypoctu).",
    "Po vykresleni se stiskem libovolne klavesy lze vratit do menu.",
    "<C> - pokud jiz bylo provedeno vykresleni, jsou zobrazeny casy potrebne pro",
    "vypocet a nasledne vykresleni.",
    "\n\n\n<A> - algoritmy vypoctu",
    "<M> - mnohouhelniky (omezeni, zpusob zadavani)",
    "<ENTER> - konec napovedy",
};
// Page: algorithms. One puts per entry.
const char *const strana2[] = {
    "ALGORITMY VYPOCTU\n",
    "Pro vypocet lze pouzit jeden ze dvou algoritmu:",
    "Modifikace z-bufferu: modifikace algoritmu spociva vjeho y-nasobnem pouziti",
    "      (kde y je pocet radku obrazovky). Pro kazdy radek je pouzit buffer,",
    "      do ktereho jsou ukladany hodnoty z-tove souradnice a barva. Pro",
    "      vsechny mnohouhelniky jsou urcene pixely radku, do kterych se mnoho-",
    "      uhelniky zobrazi a podle hodnoty z-tove souradnice je pripadne",
    "      modifikavana barva daneho pixelu. Nasledne je radek vykreslen",
    "      a algoritmus se opakuje.",
    "      Nevyhoda algoritmu: pro buffer je potreba alokovat x*6 bytu pameti ",
    "      (kde x je pocet pixelu na radku).",
    "Vypocet po jednotlivych pixelech: postupne jsou pro kazdy pixel prochazeny",
    "      vsechny mnohouhelniky. Pokud se ma mnohouhelnik promitnout do daneho",
    "      pixelu je jeho z-souradnice porovnana se z-souradnicemi ostatnich",
    "      takovychto mnohouhelniku. Pixel je nasledne vykreslen barvou prislusnou",
    "      mnohouhelniku s nejvetsi z-tovou souradnici.",
    "      Nevohoda algoritmu: algoritmus je znacne pomalejsi nez drive popsany.",
    "\n<N> - popis programu a ovladani",
    "<M> - mnohouhelniky (omezeni, zpusob zadavani)",
    "<ENTER> - konec napovedy",
};
// Page: polygons and the file format. One puts per entry.
const char *const strana3[] = {
    "MNOHOUHELNIKY\n",
    "Program zobrazuje maximalne 15 mnohouhelniku. Ty jsou zadavany pomoci souboru.",
    "Pocet vrcholu mnohouhelnika neni omezen, ale vsechny musi lezet v jedne rovi-",
    "ne. Mnohouhelnik musi byt konvexni (vsechny vnitrni uhly musi byt ostre).",
    "Zobrazeny nemohou byt mnohouhelniky lezici v rovine kolme na rovinu 0xy,",
    "protoze nani definovana tloustka roviny. Kazdemu mnohouhelniku je prirazena",
    "barva, kterou je vykreslen.",
    "\n\nFormat souboru\n",
    "Soubor se souradnicemi musi byt textovy. Privni radek obsahuje pocet vrcholu",
    "prvniho mnohouhelnika. Na dalsich radcich jsou potom souradnice bodu. Na",
    "kazdem radku jsou ulozeny vsechny 3 souradnice daneho vrcholu. Vrcholy ulozene",
    "v radcich pod sebou musi mit spolecnou hranu. Na dalsim radku po vsech sourad-",
    "nicich vrcholu je pocet vrcholu dalsiho mnohouhelnika. Toto se opakuje pro vse-",
    "chny mnohouhelniky.",
    "\n\n<N> - popis programu a ovladani",
    "<A> - algoritmy vypoctu",
    "<ENTER> - konec napovedy",
};

// One help page as a pointer to its lines plus their number. The pointer alone loses the array's
// length, and the pages differ in length, so the two must always be set together. The lines are
// string literals with static lifetime: nothing here owns or frees them.
struct stranka_t {
    const char *const *radky;
    int pocet;
};
// The order is tied to the keys in napoveda: index 0 is shown for N, 1 for A, 2 for M. Each count
// comes from sizeof on the array itself, so a line added to a page is counted without further
// change; strana1 has 15 entries and gives 15. This works because strana1 to strana3 are real
// arrays here; on a pointer such as radky the same division would not give the length.
const stranka_t stranky[3] = {
    {strana1, sizeof strana1 / sizeof *strana1},
    {strana2, sizeof strana2 / sizeof *strana2},
    {strana3, sizeof strana3 / sizeof *strana3},
};

} // namespace

// The page number is the one thing kept between keys, and every pass redraws the whole page from
// it. For example A, X, ENTER shows page 1, page 2, page 2 again, then returns. Besides ENTER, the
// end of the input also stops the loop: cekejNaKlavesu then ends the run and does not come back.
void napoveda() {
    int stranka = 1;
    for (;;) {
        // Pages have 15, 20 and 17 entries, so without clearing, the new page would be mixed with
        // what the previous one left.
        clrscr();
        // Pages count from 1, the table from 0. The switch below assigns just 1, 2 or 3, which
        // keeps the index within 0..2 without a check; a fourth page needs a table entry as well
        // as a key.
        const stranka_t &p = stranky[stranka - 1];
        for (int i = 0; i < p.pocet; i++) kputs(p.radky[i]);
        // A break here leaves the switch and not the loop, so control goes round to draw the
        // chosen page; leaving the help takes the return.
        switch (cekejNaKlavesu()) {  // an extended key (0): the same page again
        case KL_ENTER: return;
        case 'N': case 'n': stranka = 1; break;
        case 'A': case 'a': stranka = 2; break;
        case 'M': case 'm': stranka = 3; break;
        default: break;  // Escape included: only ENTER leaves
        }
    }
}

// Each time is the tick difference over the ticks per second: at 10000000 ticks a second, readings
// 5000000 and 7500000 print 0.250000 s. The subtraction is done in 64-bit integers and converted
// afterwards, so large readings lose no low digits before it and the division keeps its fraction.
void casy(int64_t start1, int64_t end1, int64_t start2, int64_t end2) {
    clrscr();
    // Only the start reading tells "not yet done"; equal readings are 0.000000 s.
    if (start1 != 0)
        kprintf("Cas potrebny pro vypocet modifikovanym algoritmem z-buffer: %8.6f s\n\n",
                static_cast<double>(end1 - start1) / tikuZaSekundu());
    else
        kprintf("Vypocet modifikovanym algoritmem z-buffer dosud nebyl proveden!\n\n");
    // Judged apart from the first pair: after a Z drawing alone, the report has a time above and
    // the "not yet done" sentence here.
    if (start2 != 0)
        kprintf("Cas potrebny pro vypocet po jednotlivych pixelech: %8.6f s\n\n\n\n",
                static_cast<double>(end2 - start2) / tikuZaSekundu());
    else
        kprintf("Vypocet po jednotlivych pixelech dosud nebyl proveden!\n\n\n\n");
    kprintf("Stiskni cokoliv pro navrat do menu.");
    // Holds the report on the screen, as the menu clears it on its next pass. Which key came does
    // not matter, but the wait must take both codes of an extended key, or the second would be
    // read as a menu command.
    cekejNaKlavesu();
}
