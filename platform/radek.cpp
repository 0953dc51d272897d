// The prompt's line editor: the pure editing of a line state, and the reader that
// feeds it keys from the console and draws the line.
#include "platform/radek.h"

#include <algorithm>

#include "platform/konzole.h"

namespace {

// TEMPORARY until the console's key enum arrives in konzole.h.
enum { KL_BACKSPACE = 8, KL_TAB = 9, KL_ENTER = 13, KL_HOME = 71, KL_NAHORU = 72, KL_VLEVO = 75,
       KL_VPRAVO = 77, KL_END = 79, KL_DOLU = 80, KL_DELETE = 83 };

// ------------------------------------------------------------ editing ----

void vloz(radek_stav *s, const std::string &co) {
    // What does not fit into the line is discarded, as typing beyond its end is.
    std::string v = co.substr(0, RADEK_MAX - s->text.size());
    s->text.insert(s->kurzor, v);
    s->kurzor += v.size();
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
        if (zbytek.empty()) return RK_NIC;
        size_t bylo = s->text.size();
        vloz(s, zbytek);
        return s->text.size() != bylo ? RK_ZMENA : RK_NIC;
    }

    // Several: first the part they all share; once nothing more is shared, the second
    // Tab in a row lists them (and so does every Tab after it).
    size_t spolecne = kandidati[0].jmeno.size();
    for (const radek_polozka &p : kandidati) {
        size_t i = 0;
        while (i < spolecne && i < p.jmeno.size() && p.jmeno[i] == kandidati[0].jmeno[i]) i++;
        spolecne = i;
    }
    if (spolecne > zacatek.size()) {
        size_t bylo = s->text.size();
        vloz(s, kandidati[0].jmeno.substr(zacatek.size(), spolecne - zacatek.size()));
        if (s->text.size() != bylo) return RK_ZMENA;
    }
    if (s->tabu < 2) return RK_NIC;
    s->nabidka.clear();
    for (const radek_polozka &p : kandidati) s->nabidka.push_back(p.jmeno + (p.slozka ? "/" : ""));
    return RK_NABIDKA;
}

radek_vysledek rozsirenaKlavesa(radek_stav *s, int scan) {
    switch (scan) {
    case KL_VLEVO:
        if (s->kurzor == 0) return RK_NIC;
        s->kurzor--;
        return RK_ZMENA;
    case KL_VPRAVO:
        if (s->kurzor == s->text.size()) return RK_NIC;
        s->kurzor++;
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
        s->text.erase(s->kurzor, 1);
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

radek_vysledek radekKlavesa(radek_stav *s, int kod, int scan) {
    s->tabu = kod == KL_TAB ? s->tabu + 1 : 0;
    if (kod == 0) return rozsirenaKlavesa(s, scan);
    switch (kod) {
    case KL_ENTER:
        radekDoHistorie(s->historie, s->text);
        if (s->historie) s->v_historii = s->historie->radky.size();
        return RK_HOTOVO;
    case KL_TAB:
        return dopln(s);
    case KL_BACKSPACE:
        if (s->kurzor == 0) return RK_NIC;
        s->text.erase(--s->kurzor, 1);
        return RK_ZMENA;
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
    // Every other control code, and the Escape, is no character of the line. Bytes
    // from 128 on are kept, as a name may have them.
    if (kod < 32 || kod == 127 || kod > 255 || s->text.size() >= RADEK_MAX) return RK_NIC;
    vloz(s, std::string(1, static_cast<char>(kod)));
    return RK_ZMENA;
}

void radekDoHistorie(radek_historie *h, const std::string &radek) {
    if (!h || radek.empty() || (!h->radky.empty() && h->radky.back() == radek)) return;
    if (h->radky.size() >= RADEK_HISTORIE_MAX) h->radky.erase(h->radky.begin());
    h->radky.push_back(radek);
}
