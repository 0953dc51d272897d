// An exercise's files: the sheet and the key as JSON, the printable sheet, and the
// reading back of a sheet and of a student's answers (a small JSON reader: objects,
// arrays, strings, numbers, true, false, null; nothing the files do not use is lost,
// and anything else is a message naming where the text went wrong).
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "lab/cviceni.h"
#include "lab/radka.h"
#include "lab/vyklad.h"
#include "render/algoritmy.h"

namespace {

const char *T(const char *en, const char *cs) { return jazykLabu() == "cs" ? cs : en; }

// ------------------------------------------------------------ the reader ----

struct hodnota {
    enum druh_hodnoty { NIC, PRAVDA, CISLO, RETEZEC, POLE, OBJEKT } druh = NIC;
    bool ano = false;
    double cislo = 0;
    std::string text;
    std::vector<hodnota> prvky;
    // An object's members: keys and values side by side (a vector of the type
    // itself may be declared inside it, a pair of it may not).
    std::vector<std::string> klice;
    std::vector<hodnota> cleny;
    const hodnota *clen(const std::string &k) const {
        for (size_t i = 0; i < klice.size(); i++)
            if (klice[i] == k) return &cleny[i];
        return nullptr;
    }
};

struct cteni {
    const std::string &t;
    size_t i = 0;
    std::string chyba;
    int hloubka = 0;
    void mezery() {
        while (i < t.size() && (t[i] == ' ' || t[i] == '\n' || t[i] == '\r' || t[i] == '\t')) i++;
    }
    bool spatne(const char *co) {
        if (chyba.empty())
            chyba = sestav(T("%s at byte %zu", "%s na bajtu %zu"), co, i + 1);
        return false;
    }
    bool retezec(std::string *r) {
        if (i >= t.size() || t[i] != '"') return spatne(T("a string expected", "ocekavan retezec"));
        i++;
        while (i < t.size() && t[i] != '"') {
            char c = t[i++];
            if (c != '\\') {
                *r += c;
                continue;
            }
            if (i >= t.size()) break;
            c = t[i++];
            switch (c) {
            case 'n': *r += '\n'; break;
            case 't': *r += '\t'; break;
            case 'r': *r += '\r'; break;
            case 'b': *r += '\b'; break;
            case 'f': *r += '\f'; break;
            case 'u': {
                if (i + 4 > t.size()) return spatne(T("a bad \\u escape", "spatna sekvence \\u"));
                const unsigned long u = std::strtoul(t.substr(i, 4).c_str(), nullptr, 16);
                i += 4;
                // UTF-8 of one code unit (the files' own escapes are control characters and U+FFFD).
                if (u < 0x80) {
                    *r += static_cast<char>(u);
                } else if (u < 0x800) {
                    *r += static_cast<char>(0xC0 | (u >> 6));
                    *r += static_cast<char>(0x80 | (u & 0x3F));
                } else {
                    *r += static_cast<char>(0xE0 | (u >> 12));
                    *r += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
                    *r += static_cast<char>(0x80 | (u & 0x3F));
                }
                break;
            }
            default: *r += c;
            }
        }
        if (i >= t.size()) return spatne(T("a string without its end", "retezec bez konce"));
        i++;
        return true;
    }
    bool precti(hodnota *h) {
        if (++hloubka > 64) return spatne(T("nested too deep", "prilis hluboko vnoreno"));
        mezery();
        if (i >= t.size()) return spatne(T("a value expected", "ocekavana hodnota"));
        const char c = t[i];
        bool ok = true;
        if (c == '{') {
            h->druh = hodnota::OBJEKT;
            i++;
            mezery();
            if (i < t.size() && t[i] == '}') {
                i++;
            } else {
                for (;;) {
                    mezery();
                    std::string klic;
                    if (!retezec(&klic)) return false;
                    mezery();
                    if (i >= t.size() || t[i] != ':') return spatne(T("':' expected", "ocekavana ':'"));
                    i++;
                    h->klice.push_back(klic);
                    h->cleny.emplace_back();
                    if (!precti(&h->cleny.back())) return false;
                    mezery();
                    if (i < t.size() && t[i] == ',') { i++; continue; }
                    if (i < t.size() && t[i] == '}') { i++; break; }
                    return spatne(T("',' or '}' expected", "ocekavana ',' nebo '}'"));
                }
            }
        } else if (c == '[') {
            h->druh = hodnota::POLE;
            i++;
            mezery();
            if (i < t.size() && t[i] == ']') {
                i++;
            } else {
                for (;;) {
                    h->prvky.emplace_back();
                    if (!precti(&h->prvky.back())) return false;
                    mezery();
                    if (i < t.size() && t[i] == ',') { i++; continue; }
                    if (i < t.size() && t[i] == ']') { i++; break; }
                    return spatne(T("',' or ']' expected", "ocekavana ',' nebo ']'"));
                }
            }
        } else if (c == '"') {
            h->druh = hodnota::RETEZEC;
            ok = retezec(&h->text);
        } else if (t.compare(i, 4, "true") == 0 || t.compare(i, 5, "false") == 0) {
            h->druh = hodnota::PRAVDA;
            h->ano = t[i] == 't';
            i += h->ano ? 4 : 5;
        } else if (t.compare(i, 4, "null") == 0) {
            i += 4;
        } else {
            const char *z = t.c_str() + i;
            char *k = nullptr;
            h->cislo = std::strtod(z, &k);
            if (k == z || !std::isfinite(h->cislo)) return spatne(T("a value expected", "ocekavana hodnota"));
            h->druh = hodnota::CISLO;
            i += static_cast<size_t>(k - z);
        }
        hloubka--;
        return ok;
    }
};

bool prectiJson(const std::string &text, hodnota *h, std::string *chyba) {
    cteni c{text, 0, {}, 0};
    if (!c.precti(h)) {
        *chyba = c.chyba;
        return false;
    }
    c.mezery();
    if (c.i != text.size()) {
        c.spatne(T("text after the end", "text za koncem"));
        *chyba = c.chyba;
        return false;
    }
    return true;
}

bool celeCislo(const hodnota *h, long long nejmin, long long nejvic, long long *v) {
    if (!h || h->druh != hodnota::CISLO || h->cislo != std::floor(h->cislo) || h->cislo < static_cast<double>(nejmin) ||
        h->cislo > static_cast<double>(nejvic))
        return false;
    *v = static_cast<long long>(h->cislo);
    return true;
}

// ----------------------------------------------------------- the writers ----

std::string K(double v) { return kratceVykladu(v); }

} // namespace

std::string jsonListu(const list_cviceni &l) {
    std::string r = "{\n  \"seed\": " + std::to_string(l.seed) + ",\n  \"tolerance\": " + K(l.tolerance) +
                    ",\n  \"language\": " + jsonRetezec(l.jazyk.empty() ? jazykLabu() : l.jazyk) + ",\n  \"scenes\": [";
    for (size_t i = 0; i < l.sceny.size(); i++)
        r += std::string(i ? "," : "") + "\n    {\"name\": " + jsonRetezec(l.sceny[i].jmeno) +
             ", \"text\": " + jsonRetezec(l.sceny[i].text) + "}";
    r += "\n  ],\n  \"questions\": [";
    for (size_t i = 0; i < l.otazky.size(); i++) {
        const otazka &q = l.otazky[i];
        r += std::string(i ? "," : "") + "\n    {\"id\": " + std::to_string(q.id) + ", \"type\": " +
             jsonRetezec(jmenoTypu(q.typ)) + ", \"scene\": " + jsonRetezec(l.sceny[static_cast<size_t>(q.scena)].jmeno) +
             ", \"algorithm\": " + jsonRetezec(jmenoAlgoritmu(q.a)) + ", \"size\": [" + std::to_string(q.w) + ", " +
             std::to_string(q.h) + "]";
        if (q.typ == OT_ORDER)
            r += ", \"polygons\": [" + std::to_string(q.polygon) + ", " + std::to_string(q.polygon2) + "]";
        else if (q.typ == OT_LESS_WORK)
            r += ", \"versus\": " + jsonRetezec(jmenoAlgoritmu(q.b));
        else if (q.typ == OT_SPAN || q.typ == OT_OVERWRITTEN)
            r += ", \"row\": " + std::to_string(q.y) + ", \"polygon\": " + std::to_string(q.polygon);
        else
            r += ", \"pixel\": [" + std::to_string(q.x) + ", " + std::to_string(q.y) + "]";
        r += "}";
    }
    return r + "\n  ]\n}\n";
}

std::string jsonKlice(const list_cviceni &l, const std::vector<odpoved> &klic) {
    std::string r = "{\"answers\": [";
    for (size_t i = 0; i < l.otazky.size(); i++)
        r += std::string(i ? "," : "") + "\n  {\"id\": " + std::to_string(l.otazky[i].id) +
             ", \"value\": " + jsonOdpovedi(klic[i]) + "}";
    return r + "\n]}\n";
}

std::string jazykListu(const list_cviceni &l) { return l.jazyk.empty() ? jazykLabu() : l.jazyk; }

std::string vetaOtazky(const list_cviceni &l, const otazka &q) {
    const char *f = textyLabu(jazykListu(l)).cviceni.otazky[q.typ];
    switch (q.typ) {
    case OT_VISIBLE:
    case OT_DEPTH:
    case OT_COVERING: return sestav(f, q.x, q.y);
    case OT_SPAN: return sestav(f, q.polygon, q.y);
    case OT_OVERWRITTEN: return sestav(f, q.y, q.polygon);
    case OT_LESS_WORK: return sestav(f, jmenoAlgoritmu(q.a), jmenoAlgoritmu(q.b));
    default: return sestav(f, q.polygon, q.polygon2);
    }
}

std::string textListu(const list_cviceni &l) {
    std::string r = sestav(textyLabu(jazykListu(l)).cviceni.uvod, l.seed, l.otazky.size(), K(l.tolerance).c_str());
    for (const otazka &q : l.otazky) {
        r += sestav("\n%d. %s, %dx%d, %s: ", q.id, l.sceny[static_cast<size_t>(q.scena)].jmeno.c_str(), q.w, q.h,
                    jmenoAlgoritmu(q.a));
        r += vetaOtazky(l, q) + "\n   ____________\n";
    }
    return r;
}

bool prectiList(const std::string &text, list_cviceni *l, std::string *chyba) {
    *l = list_cviceni{};
    hodnota h;
    if (!prectiJson(text, &h, chyba)) return false;
    const hodnota *sceny = h.clen("scenes"), *otazky = h.clen("questions");
    auto chybne = [&](const std::string &co) {
        *chyba = co;
        return false;
    };
    if (h.druh != hodnota::OBJEKT || !sceny || sceny->druh != hodnota::POLE || !otazky ||
        otazky->druh != hodnota::POLE)
        return chybne(T("no exercise sheet: \"scenes\" and \"questions\" are missing",
                        "neni list cviceni: chybi \"scenes\" a \"questions\""));
    long long v = 0;
    if (celeCislo(h.clen("seed"), 0, UINT32_MAX, &v)) l->seed = static_cast<uint32_t>(v);
    if (const hodnota *t = h.clen("tolerance"); t && t->druh == hodnota::CISLO && t->cislo >= 0) l->tolerance = t->cislo;
    if (const hodnota *j = h.clen("language"); j && j->druh == hodnota::RETEZEC) l->jazyk = j->text;
    for (const hodnota &s : sceny->prvky) {
        const hodnota *n = s.clen("name"), *t = s.clen("text");
        if (!n || !t || n->druh != hodnota::RETEZEC || t->druh != hodnota::RETEZEC)
            return chybne(T("a scene of the sheet without its name and text", "scena listu bez jmena a textu"));
        l->sceny.push_back({n->text, t->text});
    }
    for (const hodnota &o : otazky->prvky) {
        otazka q;
        long long id = 0, w = 0, hh = 0, x = 0, y = 0, k = 0;
        const hodnota *typ = o.clen("type"), *sc = o.clen("scene"), *alg = o.clen("algorithm"),
                      *size = o.clen("size"), *px = o.clen("pixel");
        const std::string kde = sestav(T("question %zu of the sheet", "otazka %zu listu"), l->otazky.size() + 1);
        if (!celeCislo(o.clen("id"), 0, INT32_MAX, &id) || !typ || typ->druh != hodnota::RETEZEC ||
            najdiTyp(typ->text) < 0 || !sc || sc->druh != hodnota::RETEZEC || !alg ||
            alg->druh != hodnota::RETEZEC || najdiAlgoritmus(alg->text.c_str()) < 0 || !size ||
            size->druh != hodnota::POLE || size->prvky.size() != 2 || !celeCislo(&size->prvky[0], 2, NEJVIC, &w) ||
            !celeCislo(&size->prvky[1], 2, NEJVIC, &hh))
            return chybne(kde + T(": needs id, type, scene, algorithm and size", ": potrebuje id, type, scene, "
                                                                                  "algorithm a size"));
        q.id = static_cast<int>(id);
        q.typ = static_cast<typ_otazky>(najdiTyp(typ->text));
        q.a = static_cast<algoritmus>(najdiAlgoritmus(alg->text.c_str()));
        q.w = static_cast<int>(w);
        q.h = static_cast<int>(hh);
        q.scena = -1;
        for (size_t i = 0; i < l->sceny.size(); i++)
            if (l->sceny[i].jmeno == sc->text) q.scena = static_cast<int>(i);
        if (q.scena < 0) return chybne(kde + T(": its scene is not among the sheet's", ": jeji scena neni mezi scenami listu"));
        if (q.typ == OT_ORDER) {
            const hodnota *p = o.clen("polygons");
            long long k2 = 0;
            if (!p || p->druh != hodnota::POLE || p->prvky.size() != 2 || !celeCislo(&p->prvky[0], 1, 1 << 20, &k) ||
                !celeCislo(&p->prvky[1], 1, 1 << 20, &k2) || k == k2)
                return chybne(kde + T(": needs two polygons", ": potrebuje dva polygony"));
            q.polygon = static_cast<int>(k);
            q.polygon2 = static_cast<int>(k2);
        } else if (q.typ == OT_LESS_WORK) {
            const hodnota *b = o.clen("versus");
            if (!b || b->druh != hodnota::RETEZEC || najdiAlgoritmus(b->text.c_str()) < 0)
                return chybne(kde + T(": needs the algorithm it is weighed against (versus)",
                                      ": potrebuje algoritmus, se kterym se porovnava (versus)"));
            q.b = static_cast<algoritmus>(najdiAlgoritmus(b->text.c_str()));
        } else if (q.typ == OT_SPAN || q.typ == OT_OVERWRITTEN) {
            if (!celeCislo(o.clen("row"), 0, q.h - 2, &y) || !celeCislo(o.clen("polygon"), 1, 1 << 20, &k))
                return chybne(kde + T(": needs a row on the screen and a polygon", ": potrebuje radek na obrazovce a "
                                                                                  "polygon"));
            q.polygon = static_cast<int>(k);
        } else if (!px || px->druh != hodnota::POLE || px->prvky.size() != 2 ||
                   !celeCislo(&px->prvky[0], 0, q.w - 2, &x) || !celeCislo(&px->prvky[1], 0, q.h - 2, &y)) {
            return chybne(kde + T(": needs a pixel on the screen", ": potrebuje pixel na obrazovce"));
        }
        q.x = static_cast<int>(x);
        q.y = static_cast<int>(y);
        if (q.typ == OT_LESS_WORK || q.typ == OT_ORDER) q.x = q.y = -1;
        else if (q.typ != OT_SPAN && q.typ != OT_OVERWRITTEN) q.polygon = 0;
        else q.x = -1;
        l->otazky.push_back(q);
    }
    return true;
}

bool prectiOdpovedi(const std::string &text, std::map<int, odpoved> *o, std::string *chyba) {
    o->clear();
    hodnota h;
    if (!prectiJson(text, &h, chyba)) return false;
    const hodnota *a = h.clen("answers");
    if (h.druh != hodnota::OBJEKT || !a || a->druh != hodnota::POLE) {
        *chyba = T("no answers: \"answers\" is missing", "nejsou odpovedi: chybi \"answers\"");
        return false;
    }
    for (const hodnota &p : a->prvky) {
        long long id = 0;
        if (!celeCislo(p.clen("id"), 0, INT32_MAX, &id)) {
            *chyba = sestav(T("answer %zu has no id", "odpoved %zu nema id"), o->size() + 1);
            return false;
        }
        odpoved d;
        const hodnota *v = p.clen("value");
        long long c1 = 0, c2 = 0;
        if (!v || v->druh == hodnota::NIC) {
            d.druh = odpoved::CHYBI;
        } else if (v->druh == hodnota::CISLO) {
            d.druh = odpoved::CISLO;
            d.cislo = v->cislo;
        } else if (const hodnota *alg = v->clen("algorithm"), *f = v->clen("factor");
                   v->druh == hodnota::OBJEKT && alg && alg->druh == hodnota::RETEZEC &&
                   najdiAlgoritmus(alg->text.c_str()) >= 0 && f && f->druh == hodnota::CISLO) {
            d.druh = odpoved::ALGORITMUS;
            d.a = najdiAlgoritmus(alg->text.c_str());
            d.cislo = f->cislo;
        } else if (v->druh == hodnota::RETEZEC && (v->text == "split" || v->text == "rozdelit")) {
            d.druh = odpoved::ROZDELENI;
        } else if (v->druh == hodnota::RETEZEC && (v->text == "none" || v->text == "zadne")) {
            d.druh = odpoved::ZADNE;
        } else if (v->druh == hodnota::POLE && v->prvky.size() == 2 &&
                   celeCislo(&v->prvky[0], -(1LL << 40), 1LL << 40, &c1) &&
                   celeCislo(&v->prvky[1], -(1LL << 40), 1LL << 40, &c2)) {
            d.druh = odpoved::DVOJICE;
            d.a = c1;
            d.b = c2;
        } else {
            d.druh = odpoved::JINE;
        }
        (*o)[static_cast<int>(id)] = d;
    }
    return true;
}
