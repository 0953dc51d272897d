// What the native program shows, for the browser tests to compare the page with. It
// runs the real menu on the null console with a key script and a memory screen whose
// frames it keeps, and writes one of:
//   vypis obrazovka KEYS       the text screen as it stands when the keys run out
//                              (no keys: the menu)
//   vypis obraz Z|V SCENE      the 640x480 picture of key Z or V: one palette index
//                              per byte, rows top first
//   vypis casy SCENE [fast]    the timing report's screen after three Z and three V
//                              drawings (the last of each reported, the caches
//                              warm), by the lecture renderers or, with fast, by the
//                              engineered ones
//   vypis paleta               the 16 colours as RRGGBB, one a line
// SCENE is a path as typed at the prompt. Exit code 0, 2 on a usage error, 1 when
// the program ended before the screen asked for was shown.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/bez_obrazovky.h"
#include "platform/graf_ovladac.h"
#include "platform/grafika.h"
#include "platform/konzole.h"
#include "platform/konzole_ovladac.h"
#include "ui/menu.h"

namespace {

struct Konec {
    int kod;
};
[[noreturn]] void vyhod(int kod) { throw Konec{kod}; }

// The memory screen at the size of the page's canvas, keeping each frame shown.
std::vector<unsigned char> posledni;
int zachyt_otevri(int *s, int *v) {
    *s = 640;
    *v = 480;
    return grOk;
}
void zachyt_zobraz(const unsigned char *pix, int s, int v) {
    posledni.assign(pix, pix + static_cast<size_t>(s) * static_cast<size_t>(v));
}
void zachyt_zavri() {}
const graf_ovladac graf_zachyt = {"zachyt", zachyt_otevri, zachyt_zobraz, nullptr, zachyt_zavri};

// Runs the menu on the script until it quits; its transcript (screens split by '\f').
std::string spust(const std::string &skript, const renderery *r = &renderery_vyklad) {
    static const graf_ovladac *const seznam[] = {&graf_zachyt};
    nastavGrafiku(seznam, 1);
    nastavKonec(vyhod);
    nullKonzole(skript);
    try {
        menu(r);
    } catch (const Konec &) {
    }
    return nullPrepis();
}

// The prompt's line: the name and the line end.
std::string nacti(const char *scena) { return std::string("S") + scena + "\n"; }

int pouziti() {
    fprintf(stderr, "usage: vypis obrazovka KEYS | obraz Z|V SCENE | casy SCENE [fast] | paleta\n");
    return 2;
}

} // namespace

int main(int argc, char **argv) {
    if (argc < 2) return pouziti();
    std::string co = argv[1];
    if (co == "obrazovka" && argc == 3) {
        spust(argv[2]);
        fputs(nullObrazovka().c_str(), stdout);
        return 0;
    }
    if (co == "paleta" && argc == 2) {
        for (unsigned int b : graf_paleta) printf("%06X\n", b);
        return 0;
    }
    if (co == "obraz" && argc == 4 && (!strcmp(argv[2], "Z") || !strcmp(argv[2], "V"))) {
        // The key after the drawing returns to the menu; K ends the run.
        spust(nacti(argv[3]) + argv[2] + " K");
        if (posledni.size() != 640u * 480u) {
            fprintf(stderr, "vypis: no picture was shown\n");
            return 1;
        }
        fwrite(posledni.data(), 1, posledni.size(), stdout);
        return 0;
    }
    if (co == "casy" && (argc == 3 || (argc == 4 && !strcmp(argv[3], "fast")))) {
        std::string prepis = spust(nacti(argv[2]) + "Z V Z V Z V C K", argc == 4 ? &renderery_rychle : &renderery_vyklad);
        // The report is the screen before the last one (the menu K was typed at).
        size_t konec = prepis.rfind('\f');
        size_t zacatek = konec == std::string::npos || konec == 0 ? std::string::npos
                                                                   : prepis.rfind('\f', konec - 1);
        if (zacatek == std::string::npos) {
            fprintf(stderr, "vypis: no timing report was shown\n");
            return 1;
        }
        fputs(prepis.substr(zacatek + 1, konec - zacatek - 1).c_str(), stdout);
        return 0;
    }
    return pouziti();
}
