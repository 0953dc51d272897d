// The run's language: see texty_lab.h.
#include "lab/texty_lab.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "texty/texty.h"

namespace {

std::string aktivni = "en";

} // namespace

std::string urciJazyk(const std::string &jazyk) {
    if (!jazyk.empty()) return jazyk;
    const char *lang = std::getenv("LANG");
    return lang && std::strncmp(lang, "cs", 2) == 0 ? "cs" : "en";
}

const texty_lab &textyLabu(const std::string &jazyk) { return jazyk == "cs" ? texty_lab_cs : texty_lab_en; }

void nastavJazykLabu(const std::string &jazyk) {
    aktivni = urciJazyk(jazyk) == "cs" ? "cs" : "en";
    nastavJazyk(najdiJazyk(aktivni.c_str()));
}

const std::string &jazykLabu() { return aktivni; }

const texty_lab &textyLabu() { return textyLabu(aktivni); }

const char *tvar(const char *const tvary[3], long n) {
    if (n == 1) return tvary[0];
    return n >= 2 && n <= 4 ? tvary[1] : tvary[2];
}

std::string sestav(const char *format, ...) {
    va_list a, b;
    va_start(a, format);
    va_copy(b, a);
    const int n = std::vsnprintf(nullptr, 0, format, a);
    va_end(a);
    std::string t(n > 0 ? static_cast<size_t>(n) : 0, '\0');
    if (n > 0) std::vsnprintf(t.data(), t.size() + 1, format, b);
    va_end(b);
    return t;
}

std::string textKlice(const char *klic) {
    for (const text_klice &k : textyLabu().klice_prace)
        if (k.klic && std::strcmp(k.klic, klic) == 0) return k.text;
    return klic;
}
