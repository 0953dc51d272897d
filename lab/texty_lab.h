// The lab's texts in one table per language (texty_lab_en.cpp, texty_lab_cs.cpp),
// keyed by the same names: the tables' headings, the plots' and maps' labels, the
// messages and the progress bar. The language is chosen once a run, by --lang or by
// LANG, and the program's own table (texty/) follows it, so the reader's reports
// come out in the same language.
//
// What stays English in every language: command and option names, and the data
// formats (CSV column names, JSON keys, the names of generated scenes), so that a
// script reads the same bytes whatever its user speaks.
//
// Texts that take arguments are printf formats (see sestav); every language takes
// the same conversions in the same order. Czech is written without diacritics, as
// the program's texts are.
#pragma once

#include <string>

// explain --pixel's text (its JSON keeps the English "why"): the lines in the order
// they are printed, then the reasons why the two colours differ. Polygons are given
// by their number (%d), every other number as text (%s) unless noted.
struct texty_pixelu {
    const char *hlavicka;        // %d, %d: the pixel; %s the scene
    const char *pohled;          // krok, Ox, Oy, the background's depth
    const char *nekresleno;
    const char *vid2;            // x, y
    const char *meze_y;          // %d polygon, %d..%d its y bounds
    const char *nehleda;
    const char *meze_x;          // %d..%d
    const char *nepokryva;
    const char *poloroviny;
    const char *hrana_plati;
    const char *hrana_neplati;
    const char *venku;
    const char *uvnitr;          // depth
    const char *bere;
    const char *nebere;
    const char *vid2_kresli;     // %d colour, depth
    const char *zbuf;            // %d cell, %d row, y
    const char *polozka;         // %d polygon
    const char *bez_radku;
    const char *bez_rozpeti;
    const char *rozpeti;         // x1, x2, first cell, %d samples and their noun (%s)
    const char *bunky;           // first and last cell
    const char *jina_bunka;
    const char *vzorek;          // x, depth
    const char *zapsana;
    const char *nezapsana;
    const char *zbuf_kresli;     // %d colour, depth
    const char *proc;            // the reason
    const char *shoda;           // %d colour

    const char *nenabidnut;      // %d
    const char *bez_rozpeti_proc;   // %d
    const char *zacatek;         // %d, x1, first cell
    const char *konec;           // %d, x1, %d samples, their noun, first and last cell, x2, %d cell, x
    const char *vzorek_zbuf;     // x, x1
    const char *mimo_y;          // %d
    const char *mimo_x;          // x, %d polygon, %d..%d, the sample
    const char *mimo_hranu;      // x, %d edge, %d polygon, the value, the sample
    const char *porovnani;       // %d, x, z, %d, x, z
    const char *remiza;
    const char *vid2_najde;      // x, %d, z, %d, z

    const char *vzorky[3];       // "samples" after a count, by tvar

    // Any other algorithm at the pixel (explain -a): the heading (%s the algorithm,
    // %d, %d the pixel, %s the scene), no event there, a depth compared that took the
    // pixel or did not (%d polygon, depth), a run that took it (%d polygon, %d..%d the
    // run's pixels, depth), and the colour (%d) with its polygon (%d) or the background.
    const char *obecny_hlavicka;
    const char *obecny_nic;
    const char *obecny_bere;
    const char *obecny_nebere;
    const char *obecny_usek;
    const char *obecny_barva;
    const char *obecny_pozadi;
};

// A work counter's heading for people, by its key in the CSV and JSON.
struct text_klice {
    const char *klic;
    const char *text;
};

// replay's state panel: the title (%s algorithm, %s step, %s of steps), "next:",
// the steps' kinds (in the order of druh_kroku), the cell axis, the legends of the
// current span, the current cell and a cleared cell, vid2's lines (%d polygon, %d
// column and row; the bounds; %d edge, %s its value; %s depth), the end, the work;
// the other algorithms' lines: the screen's outline (%d x %d), a depth compared at a
// pixel (%d polygon, %d,%d pixel, %s depth), a run (%d polygon, %d..%d columns, %d
// row, %s depth, %s its step), a pixel put (%d,%d, %d colour), a window (%d..%d
// columns, %d..%d rows, %d level, %s how it was decided: rozhodnuti, in the order of
// rozhodnuti_okna).
struct texty_prehravani {
    const char *nadpis;
    const char *dalsi;
    const char *kroky[16];
    const char *osa_bunek;
    const char *rozpeti;         // %d polygon, %s x1, %s x2, %s first cell
    const char *bunka;           // %s cell
    const char *vymazana;
    const char *test;            // %d polygon, %d, %d pixel
    const char *meze_y_ne;
    const char *meze_x_ne;
    const char *hrana_ne;        // %d edge, %s value
    const char *uvnitr;          // %s depth
    const char *bere;
    const char *nebere;
    const char *zatim;           // %d colour, %s depth: the nearest so far
    const char *konec;
    const char *prace;
    const char *obrazovka;
    const char *hloubka_pixelu;
    const char *usek;
    const char *pixel;
    const char *okno;
    const char *rozhodnuti[4];
};

// compare's table, and the sweeps of the table's algorithms (sweep -a,
// --depth-complexity): the scene's line (%s the scene, %d x %d the size, %d
// polygons), its complexity (%s the mean depth complexity, %d the largest, %ld the
// visible spans, %s the worst row over the mean row), the columns, the normalised
// group's heading (%s the base) and its columns; what a depth-complexity sweep's x
// axis counts (%s the size) and its label; the messages, --no-split's too.
struct texty_porovnani {
    const char *scena;
    const char *slozitost;
    const char *sloupce[4];
    const char *vuci;
    const char *sloupce_pomeru[3];
    const char *nad_hloubkou;
    const char *osa_hloubky;
    const char *sweep_forma;             // -a with --form
    const char *sweep_otoceni;           // --turn with more than 15 polygons, --depth-complexity or --coverage
    const char *sweep_hloubka_spolu;     // --depth-complexity with scenes or another range
    const char *sweep_hloubka_nedosazena;   // %d the depth complexity, %d the most polygons tried
    const char *sweep_json;              // --json without -a
    // --coverage: the title's x (%s the size, %s the coverage); the messages: a text
    // that is no coverage (%s), with what it cannot go with, a coverage not above the
    // frame's (%s the frame's, %s the size), one a point cannot reach (%d polygons,
    // %s the coverage, %s the nearest reached, %s the factor), and a polygon that
    // loses its shape scaled (%d its number, %s the factor, %d vertices).
    const char *nad_pokrytim;
    const char *neni_pokryti;
    const char *sweep_pokryti_spolu;
    const char *sweep_pokryti_ramec;
    const char *sweep_pokryti_nedosazeno;
    const char *zmeneny_polygon;
    const char *bez_deleni;              // %s the command: --no-split without the painter's picture
};

// exercise make's printed sheets. The question of each type, in the order of
// typ_otazky (visible, depth, covering: %d, %d the pixel; span: %d polygon, %d row;
// overwritten: %d row, %d polygon; less-work: %s, %s the algorithms; order: %d, %d
// the polygons), and the sheet's opening (%u seed, %zu questions, %s the tolerance),
// both the text sheet's and the HTML sheet's. The HTML sheet's own: its heading, the
// header's fields, a question's heading (%d), the polygons' legend and the colours'
// names by palette index, the picture's caption (%s algorithm, %d x %d the size; the
// outlines' reason, the pixel marked (%d, %d) and the row (%d)), the answer's fields
// of each type, the scenes' table (its heading and columns), and the message for
// --print with another ending (%s the file).
struct texty_cviceni {
    const char *otazky[7];
    const char *uvod;
    const char *nadpis;
    const char *zadani;
    const char *seed;
    const char *sceny;
    const char *velikost;
    const char *jmeno;
    const char *otazka;
    const char *polygony;
    const char *barvy[16];
    const char *kresba;            // %s, %d, %d
    const char *obrysy;            // %d, %d
    const char *obrysy_proc;       // why the outlines, not the drawing
    const char *pixel;             // %d, %d
    const char *radek;             // %d
    const char *odpoved;
    const char *pole_polygon;      // visible
    const char *pole_hloubka;      // depth
    const char *pole_pocet;        // covering
    const char *pole_prvni;        // span: the first cell, the last, none
    const char *pole_posledni;
    const char *pole_zadne;
    const char *pole_bunek;        // overwritten
    const char *pole_mene;         // less-work: the algorithm, the factor
    const char *pole_kolikrat;
    const char *pole_prvni_maluje; // order: which first, a polygon (%d), split
    const char *pole_ktery;        // %d
    const char *pole_rozdelit;
    const char *tabulka_scen;
    const char *sloupce_scen[3];   // polygon, colour, vertices
    const char *tisk_pripona;      // %s
};

struct texty_lab {
    // check: the table's column headings and the values of its last column (seen by
    // both renderers, by one only; why by none: hidden behind others (%s: the
    // phrase for them, then their ordinals), edge-on, cut by its bounds at every
    // pixel, between the pixels' points), the phrase for the polygons a polygon
    // hides behind and the polygons' noun, by tvar, and the line naming those after
    // the 15th stored one (the noun, the ordinals).
    const char *sloupce_kontroly[9];
    const char *videt_ano;
    const char *videt_jen_zbuf;
    const char *videt_jen_vid2;
    const char *videt_za;
    const char *videt_z_boku;
    const char *videt_mimo_meze;
    const char *videt_mezi_pixely;
    const char *za_mnohouhelniky[3];
    const char *mnohouhelniky[3];
    const char *za_patnactym;

    // diff's counts: pixels (%ld), differing (%ld, %.3f per cent), on a colour edge (%ld).
    const char *souhrn_rozdilu;

    // time's tables: the left columns, the fast form's name, the speed-up group, the
    // per-pixel group, the work group (%s: the algorithm) and the work counts'
    // headings in the order of the CSV's columns (zbuf's six, then vid2's four).
    const char *scena;
    const char *velikost;
    const char *forma_rychla;
    const char *forma_prednaska;      // the lecture form's column in the narrow table
    const char *median;               // the medians' heading there
    const char *prednaska_ku_rychle;
    const char *ns_na_pixel;
    const char *prace_kresleni;
    const char *pocty_prace[10];

    // sweep's plot: the titles (%s: what the x axis counts), the y axes, the work
    // series, the axes' log-scale note, what the x axis counts (%s: the size WxH)
    // and its label, and the series of generated scenes (%s: the overlap).
    const char *graf_casu;
    const char *osa_casu;
    const char *graf_prace;
    const char *osa_prace;
    const char *rada_bunek;
    const char *rada_polorovin;
    const char *log_meritko;
    const char *nad_velikosti;
    const char *nad_polygony;
    const char *nad_vrcholy;
    const char *osa_velikosti;
    const char *osa_polygonu;
    const char *osa_vrcholu;
    const char *rada_generovanych;
    const char *pohled_jeden;         // %d..%d, %d..%d: the bounds every point shares
    const char *pohled_ruzny;

    // explain --row's plot: the title (%d: the row, %s: its scene y, the scene, the
    // size), the title of the last row (%d, %s, %s), the depth axis, the strip's note,
    // the whole picture's note, a span's legend (%d: the polygon, %s: x1, x2, the
    // first cell, the samples and their noun), the buffer's legend and the cleared
    // cell's (%s).
    const char *nadpis_radku;
    const char *nadpis_posledniho;
    const char *osa_hloubky;
    const char *popis_pasu;
    const char *cely_obrazek;
    const char *legenda_rozpeti;
    const char *legenda_bufferu;
    const char *legenda_vymazane;

    // render --show's legend: the depth map (%s: the algorithm), vid2's and zbuf's
    // work maps, and the swatch of the background.
    const char *mapa_hloubky;
    const char *mapa_vid2;
    const char *mapa_zbuf;
    const char *bez_mnohouhelniku;
    // The windows map (warnock's quadtree): its title (%s: the algorithm), each
    // reason's swatch, and the message when the algorithm has no windows (%s).
    const char *mapa_oken;
    const char *okno_prazdne;
    const char *okno_obklopene;
    const char *okno_pixel;
    const char *bez_oken;

    // The progress bar's unit after "hotovo/celkem".
    const char *kresleni;

    // Messages on stderr (after "kreslostroj-lab: ").
    const char *neni_velikost;        // %s option, %s text, %d largest side
    const char *bez_pixelu;           // %s option, %s text: a side below 2
    const char *neni_rozsah;          // %s text, %d, %d: the bounds
    const char *neni_otoceni;         // %s text
    const char *neni_pixel;           // %s option, %s text, %d largest coordinate
    const char *neni_cislo;           // %s option, %s text, %s..%s: the range
    const char *neznamy_prikaz;       // %s word, %s the commands
    const char *nic_ke_kresleni;      // %s scene
    const char *hlaseni_ctecky;       // %s scene, %s the reports
    const char *vstup_jednou;
    const char *nelze_zapsat;         // %s file, %s reason
    const char *standardni_vystup;
    const char *standardni_vstup;     // in place of "-" in the messages
    const char *nikdo_necte;          // reason: a pipe nobody reads
    const char *kratky_zapis;         // reason: a short write
    const char *tentyz_soubor;        // %s, %s the two outputs
    const char *nelze_cist;           // %s file, %s reason
    const char *je_terminal;  // reason: a terminal, which is read only as "-"
    const char *nelze_cist_z_pameti;  // %s name, %s reason
    const char *mimo_rozsah;          // %d polygon (notes after a turn)
    const char *souradnice_mimo;      // %d polygon, %d vertex, %c axis, %.9g value (check)
    const char *souradnice_nekonecna; // %d polygon, %d vertex, %c axis: beyond a float
    const char *nekonvexni;           // %d polygon
    const char *z_boku;               // %d polygon
    const char *pamet_obrazovky;      // %d, %d: W and H
    const char *pamet_radku;          // %d: W
    const char *obraz_velky;          // %ld, %ld: the picture's size
    const char *zadny_polygon_vrcholu;  // %d vertices
    const char *scena_necela;
    const char *sweep_sceny_nebo_rozsah;
    const char *sweep_dva_rozsahy;
    const char *sweep_jedna_hodnota;  // %s option, %d its one value
    const char *sweep_nic;
    const char *sweep_prace_forma;
    const char *sweep_csv;
    const char *pixel_mimo;           // %s pixel, %s size, %d, %d: last column and row drawn
    const char *radek_mimo;           // %d row, %s size, %d: last row drawn
    const char *explain_co;
    const char *poloha_mimo;          // %s position, %s the run's range (replay)
    const char *od_po;                // %s --from, %s --to (replay)
    const char *neni_jednotka;        // %s text (replay --every)
    const char *rozpeti_jen_zbuf;
    const char *panel_soubor;

    // The algorithms beyond zbuf and vid2: no memory for the buffers (%s the
    // algorithm, %d x %d the screen), an algorithm without a fast form (%s), explain
    // --row for one but zbuf (%s), the generic work map's legend (%s), the headings of
    // the work counters (the keys without one are shown as they are) and of the
    // operations, and time's group of the operations.
    const char *pamet_bufferu;
    const char *bez_rychle_formy;
    const char *radek_jen_zbuf;
    const char *mapa_obecna;
    text_klice klice_prace[30];   // one for every key of the table's counters
    const char *operace;
    const char *operace_skupina;

    texty_pixelu pixel;
    texty_prehravani prehravani;
    texty_porovnani porovnani;
    texty_cviceni cviceni;
};
// The heading of the work counter klic in the run's language, or klic itself.
std::string textKlice(const char *klic);

extern const texty_lab texty_lab_en;
extern const texty_lab texty_lab_cs;

// The language by the one rule of the lab: jazyk when given ("en", "cs"), else "cs"
// when LANG starts with "cs", else "en".
std::string urciJazyk(const std::string &jazyk);

// The table of the language with this code; English for any other.
const texty_lab &textyLabu(const std::string &jazyk);

// Makes the language with this code the run's (urciJazyk's rule for ""): the lab's
// table and the program's, for the reader's reports.
void nastavJazykLabu(const std::string &jazyk);
// The run's language code and its table.
const std::string &jazykLabu();
const texty_lab &textyLabu();

// The form of a noun after the count n: tvary[0] after 1, tvary[1] after 2 to 4,
// tvary[2] after any other. Czech counts so; English gives the last two alike.
const char *tvar(const char *const tvary[3], long n);

// A printf format filled in, as a string.
std::string sestav(const char *format, ...) __attribute__((format(printf, 1, 2)));
