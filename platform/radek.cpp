// The prompt's line editor: the pure editing of a line state, and the reader that
// feeds it keys from the console and draws the line.
#include "platform/radek.h"

#include <algorithm>

#include <dirent.h>
#include <sys/stat.h>

#include "platform/konzole.h"
#include "platform/konzole_ovladac.h"

namespace {

// ------------------------------------------------------------ editing ----

// The line is bytes as they were typed, edited by character: a UTF-8 character is
// one step of the cursor and one cell, and so is each byte that is no part of one
// (utf8Znak). The cursor always stands between two characters.

size_t dalsiZnak(const std::string &t, size_t i) {
    char32_t kod;
    return i + utf8Znak(t.data() + i, t.size() - i, &kod);
}

// The start of the last character that starts before i (0 when i is 0).
size_t predchoziZnak(const std::string &t, size_t i) {
    size_t pred = 0;
    for (size_t j = 0; j < i; j = dalsiZnak(t, j)) pred = j;
    return pred;
}

// The first character boundary at or after i.
size_t naHranici(const std::string &t, size_t i) {
    size_t j = 0;
    while (j < i) j = dalsiZnak(t, j);
    return j;
}

// The last character boundary of t at or before n: t's first n bytes without the
// part of a character that they cut.
size_t celeZnaky(const std::string &t, size_t n) {
    size_t j = 0;
    while (j < t.size() && dalsiZnak(t, j) <= n) j = dalsiZnak(t, j);
    return j;
}

// Inserts at the cursor; RK_ZMENA when anything went in. What does not fit into the
// line is discarded, as typing beyond its end is; never part of a character.
radek_vysledek vloz(radek_stav *s, const std::string &co) {
    size_t delka = celeZnaky(co, RADEK_MAX - s->text.size());
    s->text.insert(s->kurzor, co, 0, delka);
    s->kurzor += delka;
    return delka == 0 ? RK_NIC : RK_ZMENA;
}

// Whether the bytes p (from 128 on) are the first bytes of a UTF-8 character that
// more bytes can still complete.
bool zacatekZnaku(const std::string &p) {
    const unsigned char b = static_cast<unsigned char>(p[0]);
    if (p.size() >= utf8Delka(b)) return false;
    for (size_t i = 1; i < p.size(); i++) {
        const unsigned char c = static_cast<unsigned char>(p[i]);
        // The second byte's range excludes overlong forms, surrogates and what lies
        // beyond U+10FFFF.
        unsigned char od = i == 1 && b == 0xe0 ? 0xa0 : i == 1 && b == 0xf0 ? 0x90 : 0x80;
        unsigned char az = i == 1 && b == 0xed ? 0x9f : i == 1 && b == 0xf4 ? 0x8f : 0xbf;
        if (c < od || c > az) return false;
    }
    return true;
}

// A key comes one byte at a time: a UTF-8 character's bytes wait in `rozepsany`
// until it is whole and then go in together. Bytes that can start or continue no
// character go in one by one as typed, as do the waiting ones when another key
// comes first: a name's bytes are what was typed.
radek_vysledek vlozBajt(radek_stav *s, int bajt) {
    radek_vysledek v = RK_NIC;
    s->rozepsany += static_cast<char>(bajt);
    while (!s->rozepsany.empty()) {
        if (dalsiZnak(s->rozepsany, 0) == s->rozepsany.size() && s->rozepsany.size() > 1) {
            if (vloz(s, s->rozepsany) == RK_ZMENA) v = RK_ZMENA;
            s->rozepsany.clear();
        } else if (zacatekZnaku(s->rozepsany)) {
            break;
        } else {
            if (vloz(s, s->rozepsany.substr(0, 1)) == RK_ZMENA) v = RK_ZMENA;
            s->rozepsany.erase(0, 1);
        }
    }
    return v;
}

// The waiting bytes go in as they are when another key comes first: they start a
// character but make none, so each is a character of its own.
radek_vysledek vlozRozepsany(radek_stav *s) {
    radek_vysledek v = vloz(s, s->rozepsany);
    s->rozepsany.clear();
    return v;
}

// Shows history line i (radky.size(): the new line) with the cursor at its end.
void ukazHistorii(radek_stav *s, size_t i) {
    if (s->v_historii == s->historie->radky.size()) s->novy = s->text;  // leaving the new line
    s->v_historii = i;
    s->text = i == s->historie->radky.size() ? s->novy : s->historie->radky[i];
    s->kurzor = s->text.size();
}

// A name that completion may put into the line: one without control bytes, which
// could neither be typed nor shown.
bool lzeVlozit(const std::string &jmeno) {
    if (jmeno.empty()) return false;
    for (unsigned char c : jmeno)
        if (c < 32 || c == 127) return false;
    return true;
}

// Tab: completes the name before the cursor from the entries of its folder.
radek_vysledek dopln(radek_stav *s) {
    if (!s->vypis) return RK_NIC;
    std::string pred = s->text.substr(0, s->kurzor);
    size_t lomitko = pred.rfind('/');
    std::string slozka = lomitko == std::string::npos ? std::string() : pred.substr(0, lomitko + 1);
    std::string zacatek = pred.substr(slozka.size());

    std::vector<radek_polozka> kandidati;
    for (radek_polozka &p : s->vypis(slozka)) {
        if (p.jmeno == "." || p.jmeno == ".." || !lzeVlozit(p.jmeno)) continue;
        // Hidden entries only when the typed part asks for them with its dot, as a
        // shell completes.
        if (p.jmeno[0] == '.' && zacatek.empty()) continue;
        if (p.jmeno.compare(0, zacatek.size(), zacatek) != 0) continue;
        kandidati.push_back(std::move(p));
    }
    if (kandidati.empty()) return RK_NIC;
    std::sort(kandidati.begin(), kandidati.end(),
              [](const radek_polozka &a, const radek_polozka &b) { return a.jmeno < b.jmeno; });

    if (kandidati.size() == 1) {
        // The rest of the one name; a folder gets its '/', so that the next Tab goes
        // on inside it. A file gets nothing after it: a blank would be part of the name.
        std::string zbytek = kandidati[0].jmeno.substr(zacatek.size());
        if (kandidati[0].slozka) zbytek += '/';
        return vloz(s, zbytek);
    }

    // Several: first the part they all share; once nothing more is shared, the second
    // Tab in a row lists them (and so does every Tab after it).
    size_t spolecne = kandidati[0].jmeno.size();
    for (const radek_polozka &p : kandidati) {
        size_t i = 0;
        while (i < spolecne && i < p.jmeno.size() && p.jmeno[i] == kandidati[0].jmeno[i]) i++;
        spolecne = i;
    }
    // Never half a character: names that differ inside one share only its start.
    spolecne = celeZnaky(kandidati[0].jmeno, spolecne);
    if (spolecne > zacatek.size() &&
        vloz(s, kandidati[0].jmeno.substr(zacatek.size(), spolecne - zacatek.size())) == RK_ZMENA)
        return RK_ZMENA;
    if (s->tabu < 2) return RK_NIC;
    s->nabidka.clear();
    for (const radek_polozka &p : kandidati) s->nabidka.push_back(p.jmeno + (p.slozka ? "/" : ""));
    return RK_NABIDKA;
}

radek_vysledek rozsirenaKlavesa(radek_stav *s, int scan) {
    switch (scan) {
    case KL_VLEVO:
        if (s->kurzor == 0) return RK_NIC;
        s->kurzor = predchoziZnak(s->text, s->kurzor);
        return RK_ZMENA;
    case KL_VPRAVO:
        if (s->kurzor == s->text.size()) return RK_NIC;
        s->kurzor = dalsiZnak(s->text, s->kurzor);
        return RK_ZMENA;
    case KL_HOME:
        if (s->kurzor == 0) return RK_NIC;
        s->kurzor = 0;
        return RK_ZMENA;
    case KL_END:
        if (s->kurzor == s->text.size()) return RK_NIC;
        s->kurzor = s->text.size();
        return RK_ZMENA;
    case KL_DELETE:
        if (s->kurzor == s->text.size()) return RK_NIC;
        s->text.erase(s->kurzor, dalsiZnak(s->text, s->kurzor) - s->kurzor);
        return RK_ZMENA;
    case KL_NAHORU:
        if (!s->historie || s->v_historii == 0) return RK_NIC;
        ukazHistorii(s, s->v_historii - 1);
        return RK_ZMENA;
    case KL_DOLU:
        if (!s->historie || s->v_historii >= s->historie->radky.size()) return RK_NIC;
        ukazHistorii(s, s->v_historii + 1);
        return RK_ZMENA;
    default:
        return RK_NIC;
    }
}

constexpr int CTRL_A = 1, CTRL_E = 5, CTRL_K = 11, CTRL_U = 21;

} // namespace

void radekZacni(radek_stav *s, radek_historie *h, radek_vypis v) {
    *s = radek_stav{};
    s->historie = h;
    s->v_historii = h ? h->radky.size() : 0;
    s->vypis = v;
}

namespace {

radek_vysledek klavesa(radek_stav *s, int kod, int scan) {
    if (kod == 0) return rozsirenaKlavesa(s, scan);
    switch (kod) {
    case KL_ENTER:
        radekDoHistorie(s->historie, s->text);
        if (s->historie) s->v_historii = s->historie->radky.size();
        return RK_HOTOVO;
    case KL_TAB:
        return dopln(s);
    case KL_BACKSPACE: {
        if (s->kurzor == 0) return RK_NIC;
        size_t od = predchoziZnak(s->text, s->kurzor);
        s->text.erase(od, s->kurzor - od);
        s->kurzor = od;
        return RK_ZMENA;
    }
    case CTRL_A:
        return rozsirenaKlavesa(s, KL_HOME);
    case CTRL_E:
        return rozsirenaKlavesa(s, KL_END);
    case CTRL_U:  // from the cursor back to the start
        if (s->kurzor == 0) return RK_NIC;
        s->text.erase(0, s->kurzor);
        s->kurzor = 0;
        return RK_ZMENA;
    case CTRL_K:  // from the cursor to the end
        if (s->kurzor == s->text.size()) return RK_NIC;
        s->text.erase(s->kurzor);
        return RK_ZMENA;
    default:
        break;
    }
    // Every other control code, and the Escape, is no character of the line.
    if (kod < 32 || kod == 127 || kod > 255) return RK_NIC;
    return vloz(s, std::string(1, static_cast<char>(kod)));
}

} // namespace

radek_vysledek radekKlavesa(radek_stav *s, int kod, int scan) {
    s->tabu = kod == KL_TAB ? s->tabu + 1 : 0;
    radek_vysledek v;
    if (kod >= 128 && kod <= 255) {
        // Bytes from 128 on are kept, as a name may have them; they gather into UTF-8
        // characters.
        v = vlozBajt(s, kod);
    } else {
        radek_vysledek r = vlozRozepsany(s);
        radek_vysledek k = klavesa(s, kod, scan);
        v = k == RK_NIC ? r : k;
    }
    // An edit may have joined bytes into one character around the cursor (a byte
    // inserted that completes a UTF-8 character with the bytes before and after it,
    // or an invalid byte deleted between such a character's first and last bytes):
    // the cursor goes to the end of that character.
    s->kurzor = naHranici(s->text, s->kurzor);
    return v;
}

void radekDoHistorie(radek_historie *h, const std::string &radek) {
    if (!h || radek.empty() || (!h->radky.empty() && h->radky.back() == radek)) return;
    if (h->radky.size() >= RADEK_HISTORIE_MAX) h->radky.erase(h->radky.begin());
    h->radky.push_back(radek);
}

// ------------------------------------------------------------- reader ----

namespace {

constexpr int SLOUPCU = KONZ_SLOUPCU;

radek_historie historie_behu;  // the lines entered at prompts during this run
radek_vypis vypis_behu = nullptr;  // a test's listing of folders; nullptr: the file system's

// Where the line starts on the screen; moves up when the screen scrolls under it.
struct umisteni {
    int sloupec, radek;
};

// Cells of t's first `do_` bytes: one for each character.
size_t bunek(const std::string &t, size_t do_) {
    size_t n = 0;
    for (size_t j = 0; j < do_; j = dalsiZnak(t, j)) n++;
    return n;
}

// The cursor to the cell of the line's i-th character.
void naZnak(const umisteni &u, size_t i) {
    size_t od = static_cast<size_t>(u.sloupec) + i;
    kpozice(static_cast<int>(od % SLOUPCU), u.radek + static_cast<int>(od / SLOUPCU));
}

// Draws the whole line from its start (the console writes only the cells that
// changed), clears what an older, longer text left behind, and puts the cursor in
// place. A long line wraps over rows; when it reaches the bottom the screen scrolls,
// and the start row is then read back from where the text ended.
void nakresli(umisteni *u, const radek_stav &s) {
    kpozice(u->sloupec, u->radek);
    konzoleOzvena(s.text.data(), s.text.size());
    int sloupec, radek;
    kpoziceCti(&sloupec, &radek);
    u->radek = radek - (u->sloupec + static_cast<int>(bunek(s.text, s.text.size()))) / SLOUPCU;
    kvymazDoKonce();
    naZnak(*u, bunek(s.text, s.kurzor));
}

// Moves below the line: the next output starts at the beginning of the row after it.
void podRadek(const umisteni &u, const radek_stav &s) {
    naZnak(u, bunek(s.text, s.text.size()));
    int sloupec, radek;
    kpoziceCti(&sloupec, &radek);
    // A line that filled its last row exactly has the cursor at the next row already.
    if (sloupec != 0 || s.text.empty()) konzoleOzvena("\n", 1);
}

// The candidates under the line in columns, down first and then across, as a shell
// lists them.
void vypisNabidku(const std::vector<std::string> &nabidka) {
    size_t sirka = 0;
    for (const std::string &j : nabidka) sirka = std::max(sirka, bunek(j, j.size()) + 2);
    // A row stays short of the last column, so that it never wraps by itself.
    size_t sloupcu = std::max<size_t>(1, (SLOUPCU - 1 + 2) / sirka);
    size_t radku = (nabidka.size() + sloupcu - 1) / sloupcu;
    for (size_t r = 0; r < radku; r++) {
        std::string radek;
        size_t zabrano = 0;   // cells of the row so far
        for (size_t c = 0; c < sloupcu; c++) {
            size_t i = c * radku + r;
            if (i >= nabidka.size()) break;
            if (c > 0) {
                radek.append(c * sirka - zabrano, ' ');
                zabrano = c * sirka;
            }
            radek += nabidka[i];
            zabrano += bunek(nabidka[i], nabidka[i].size());
        }
        radek += '\n';
        konzoleOzvena(radek.data(), radek.size());
    }
}

// More candidates than this are listed only when the user says so, as a shell asks
// before a list that would scroll the line away.
constexpr size_t NABIDKA_BEZ_DOTAZU = 100;

// Asks whether to list n candidates: 1 yes (y, Y or space), 0 no (n, N, Backspace,
// Escape, Ctrl-G, Ctrl-C), -1 when the input ended; other keys are ignored. The
// question and its answer stay on the screen, the cursor goes to the next row.
int zeptejSe(size_t n) {
    std::string otazka = "Display all " + std::to_string(n) + " possibilities? (y or n)";
    konzoleOzvena(otazka.data(), otazka.size());
    for (;;) {
        int kod = getch();
        if (kod == 0 && getch() < 0) return -1;
        if (kod < 0) return -1;
        int ano;
        if (kod == 'y' || kod == 'Y' || kod == ' ')
            ano = 1;
        else if (kod == 'n' || kod == 'N' || kod == KL_BACKSPACE || kod == KL_ESCAPE || kod == 7 || kod == 3)
            ano = 0;
        else
            continue;
        konzoleOzvena("\n", 1);
        return ano;
    }
}

// Lists a folder of the file system for completion.
std::vector<radek_polozka> radekSlozka(const std::string &slozka) {
    std::vector<radek_polozka> v;
    std::string cesta = slozka.empty() ? std::string(".") : slozka;
    DIR *d = opendir(cesta.c_str());
    if (!d) return v;
    while (dirent *e = readdir(d)) {
        radek_polozka p{e->d_name, false};
        // stat, not the entry's type: a link to a folder completes as a folder.
        struct stat st{};
        if (stat((cesta + "/" + p.jmeno).c_str(), &st) == 0) p.slozka = S_ISDIR(st.st_mode);
        v.push_back(std::move(p));
    }
    closedir(d);
    return v;
}

// Reads one edited line from the console: the line is drawn from the cursor on,
// wrapping over rows as long as it is; Enter ends it and moves the cursor to the
// start of the next row. The line goes to the run's history. Returns 1 when Enter
// ended the line, 0 when the input ended first (*radek then holds what was typed).
int radekCti(std::string *radek) {
    radek_stav s;
    radekZacni(&s, &historie_behu, vypis_behu ? vypis_behu : radekSlozka);
    umisteni u{};
    kpoziceCti(&u.sloupec, &u.radek);
    for (;;) {
        int kod = getch();
        int scan = kod == 0 ? getch() : 0;
        if (kod < 0 || scan < 0) {
            if (vlozRozepsany(&s) == RK_ZMENA) nakresli(&u, s);
            *radek = s.text;
            if (!s.text.empty()) podRadek(u, s);
            return 0;
        }
        switch (radekKlavesa(&s, kod, scan)) {
        case RK_NIC:
            break;
        case RK_ZMENA:
            nakresli(&u, s);
            break;
        case RK_NABIDKA: {
            podRadek(u, s);
            int odpoved = NABIDKA_BEZ_DOTAZU < s.nabidka.size() ? zeptejSe(s.nabidka.size()) : 1;
            if (odpoved < 0) {   // the input ended at the question
                *radek = s.text;
                return 0;
            }
            if (odpoved) vypisNabidku(s.nabidka);
            kpoziceCti(&u.sloupec, &u.radek);
            nakresli(&u, s);
            break;
        }
        case RK_HOTOVO:
            podRadek(u, s);
            *radek = s.text;
            return 1;
        }
    }
}

// The line handed out by ctiZnakRadku, character by character: a line edited with
// radekCti and its '\n' (none when the input ended in the line), typed into the
// console of that number.
std::string hotovy;
size_t vydano = 0;
unsigned z_konzole = 0;

} // namespace

int ctiZnakRadku() {
    // A new console comes with new input: the rest of a line typed into the one
    // before is no part of it.
    if (z_konzole != konzoleCislo()) zahodZbytekRadku();
    if (vydano >= hotovy.size()) {
        std::string r;
        int enter = radekCti(&r);
        hotovy = enter ? r + '\n' : r;
        vydano = 0;
        if (hotovy.empty()) return -1;  // the input has ended
    }
    return static_cast<unsigned char>(hotovy[vydano++]);
}

void zahodZbytekRadku() {
    hotovy.clear();
    vydano = 0;
    z_konzole = konzoleCislo();
}

void nastavRadek(radek_vypis vypis) {
    historie_behu = radek_historie{};
    vypis_behu = vypis;
}
