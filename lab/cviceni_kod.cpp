// The result code: a student's answers to a sheet packed into one short line to read
// out or paste, with no server. Its bytes: a version, the sheet's hash (so that a
// code is read only against the sheet it was made for), each question's answer in
// the sheet's order, and a CRC-32 of all before it, written in Crockford's base32
// (digits and capitals without I, L, O, U; read case-blind, I and L as 1, O as 0,
// dashes and spaces skipped). A mistyped character changes the CRC: the code is
// rejected, never read as other answers.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "lab/cviceni.h"
#include "lab/radka.h"
#include "render/algoritmy.h"

namespace {

const char *T(const char *en, const char *cs) { return jazykLabu() == "cs" ? cs : en; }

constexpr unsigned char VERZE = 1;
const char ABECEDA[] = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";

// An answer's kind in the code.
enum znacka : unsigned char { Z_CHYBI = 0, Z_CELE, Z_CISLO, Z_DVOJICE, Z_ZADNE, Z_JINE, Z_ROZDELENI, Z_ALGORITMUS };

uint32_t crc32(const std::vector<unsigned char> &b, size_t n) {
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; i++) {
        c ^= b[i];
        for (int k = 0; k < 8; k++) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

// The sheet's hash: FNV-1a of the sheet as jsonListu writes it, so that the same
// sheet read from a file laid out otherwise gives the same hash.
uint32_t hashListu(const list_cviceni &l) {
    uint32_t h = 2166136261u;
    for (unsigned char c : jsonListu(l)) h = (h ^ c) * 16777619u;
    return h;
}

void pridej32(std::vector<unsigned char> *b, uint32_t v) {
    for (int k = 3; k >= 0; k--) b->push_back(static_cast<unsigned char>(v >> (8 * k)));
}
// A signed integer as a zigzag varint: small numbers take one byte.
void pridejCele(std::vector<unsigned char> *b, int64_t v) {
    uint64_t u = (static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63);
    while (u >= 0x80) {
        b->push_back(static_cast<unsigned char>(u | 0x80));
        u >>= 7;
    }
    b->push_back(static_cast<unsigned char>(u));
}
void pridejFloat(std::vector<unsigned char> *b, double v) {
    const float f = static_cast<float>(v);
    uint32_t u = 0;
    std::memcpy(&u, &f, sizeof u);
    pridej32(b, u);
}

struct cteni_kodu {
    const std::vector<unsigned char> &b;
    size_t i, konec;
    bool cti32(uint32_t *v) {
        if (i + 4 > konec) return false;
        *v = 0;
        for (int k = 0; k < 4; k++) *v = (*v << 8) | b[i++];
        return true;
    }
    bool ctiCele(int64_t *v) {
        uint64_t u = 0;
        for (int s = 0; s < 64; s += 7) {
            if (i >= konec) return false;
            const unsigned char c = b[i++];
            u |= static_cast<uint64_t>(c & 0x7F) << s;
            if (!(c & 0x80)) {
                *v = static_cast<int64_t>(u >> 1) ^ -static_cast<int64_t>(u & 1);
                return true;
            }
        }
        return false;
    }
    bool ctiFloat(double *v) {
        uint32_t u = 0;
        if (!cti32(&u)) return false;
        float f = 0;
        std::memcpy(&f, &u, sizeof f);
        if (!std::isfinite(f)) return false;
        *v = f;
        return true;
    }
};

std::string base32(const std::vector<unsigned char> &b) {
    std::string r;
    uint32_t buf = 0;
    int bitu = 0;
    for (unsigned char c : b) {
        buf = (buf << 8) | c;
        bitu += 8;
        while (bitu >= 5) {
            r += ABECEDA[(buf >> (bitu - 5)) & 31];
            bitu -= 5;
        }
    }
    if (bitu > 0) r += ABECEDA[(buf << (5 - bitu)) & 31];
    // In groups of four, to be read out.
    std::string g;
    for (size_t i = 0; i < r.size(); i++) g += std::string(i && i % 4 == 0 ? "-" : "") + r[i];
    return g;
}

// false for a character that is no digit of the code.
bool zBase32(const std::string &t, std::vector<unsigned char> *b) {
    uint32_t buf = 0;
    int bitu = 0;
    for (char c : t) {
        if (c == '-' || c == ' ') continue;
        char u = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
        if (u == 'I' || u == 'L') u = '1';
        if (u == 'O') u = '0';
        const char *p = std::strchr(ABECEDA, u);
        if (u == 0 || p == nullptr) return false;
        buf = (buf << 5) | static_cast<uint32_t>(p - ABECEDA);
        bitu += 5;
        if (bitu >= 8) {
            b->push_back(static_cast<unsigned char>(buf >> (bitu - 8)));
            bitu -= 8;
        }
    }
    // As the code is written: fewer than five bits left over, all zero.
    return bitu < 5 && (buf & ((1u << bitu) - 1)) == 0;
}

} // namespace

std::string kodVysledku(const list_cviceni &l, const std::map<int, odpoved> &odpovedi) {
    std::vector<unsigned char> b{VERZE};
    pridej32(&b, hashListu(l));
    for (const otazka &q : l.otazky) {
        const auto n = odpovedi.find(q.id);
        const odpoved o = n == odpovedi.end() ? odpoved{} : n->second;
        switch (o.druh) {
        case odpoved::CISLO:
            if (o.cislo == std::floor(o.cislo) && std::fabs(o.cislo) < 1e15) {
                b.push_back(Z_CELE);
                pridejCele(&b, static_cast<int64_t>(o.cislo));
            } else {
                b.push_back(Z_CISLO);
                pridejFloat(&b, o.cislo);
            }
            break;
        case odpoved::DVOJICE:
            b.push_back(Z_DVOJICE);
            pridejCele(&b, o.a);
            pridejCele(&b, o.b);
            break;
        case odpoved::ZADNE: b.push_back(Z_ZADNE); break;
        case odpoved::JINE: b.push_back(Z_JINE); break;
        case odpoved::ROZDELENI: b.push_back(Z_ROZDELENI); break;
        case odpoved::ALGORITMUS:
            b.push_back(Z_ALGORITMUS);
            pridejCele(&b, o.a);
            pridejFloat(&b, o.cislo);
            break;
        default: b.push_back(Z_CHYBI);
        }
    }
    pridej32(&b, crc32(b, b.size()));
    return base32(b);
}

bool prectiKod(const list_cviceni &l, const std::string &kod, std::map<int, odpoved> *odpovedi, std::string *chyba) {
    odpovedi->clear();
    std::vector<unsigned char> b;
    uint32_t crc = 0, hash = 0;
    const bool znaky = zBase32(kod, &b);
    cteni_kodu c{b, 0, b.size() < 4 ? 0 : b.size() - 4};
    cteni_kodu konec{b, c.konec, b.size()};
    if (!znaky || b.size() < 9 || !konec.cti32(&crc) || crc != crc32(b, c.konec)) {
        *chyba = T("not a result code: a character is mistyped, missing or extra",
                   "neni kod vysledku: znak je spatne opsany, chybi nebo prebyva");
        return false;
    }
    c.i = 1;
    if (b[0] != VERZE || !c.cti32(&hash) || hash != hashListu(l)) {
        *chyba = T("the code was made for another sheet", "kod byl vytvoren pro jiny list");
        return false;
    }
    for (const otazka &q : l.otazky) {
        odpoved o;
        if (c.i >= c.konec) break;
        const unsigned char z = b[c.i++];
        int64_t v = 0;
        bool ok = true;
        switch (z) {
        case Z_CHYBI: break;
        case Z_CELE:
            o.druh = odpoved::CISLO;
            ok = c.ctiCele(&v);
            o.cislo = static_cast<double>(v);
            break;
        case Z_CISLO:
            o.druh = odpoved::CISLO;
            ok = c.ctiFloat(&o.cislo);
            break;
        case Z_DVOJICE:
            o.druh = odpoved::DVOJICE;
            ok = c.ctiCele(&o.a) && c.ctiCele(&o.b);
            break;
        case Z_ZADNE: o.druh = odpoved::ZADNE; break;
        case Z_JINE: o.druh = odpoved::JINE; break;
        case Z_ROZDELENI: o.druh = odpoved::ROZDELENI; break;
        case Z_ALGORITMUS:
            o.druh = odpoved::ALGORITMUS;
            ok = c.ctiCele(&o.a) && o.a >= 0 && o.a < pocet_algoritmu_zakryti && c.ctiFloat(&o.cislo);
            break;
        default: ok = false;
        }
        if (!ok) {
            *chyba = T("the code does not hold this sheet's answers", "kod neobsahuje odpovedi tohoto listu");
            return false;
        }
        (*odpovedi)[q.id] = o;
    }
    if (c.i != c.konec || odpovedi->size() != l.otazky.size()) {
        *chyba = T("the code does not hold this sheet's answers", "kod neobsahuje odpovedi tohoto listu");
        return false;
    }
    return true;
}
