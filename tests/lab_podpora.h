// What the tests of kreslostroj-lab share: a scratch folder, a file read whole, and
// the lab's binary run as a script runs it (its exit code, stdout and stderr).
// KRESLO_LAB names the binary; every lab*_test program is built with it.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// A file's bytes, "" when it cannot be read.
inline std::string precti(const std::string &cesta) {
    std::ifstream f(cesta, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// A scratch folder for one test, removed with it.
struct Slozka {
    std::filesystem::path cesta;
    Slozka() {
        char sablona[] = "/tmp/lab_test.XXXXXX";
        cesta = mkdtemp(sablona);
    }
    ~Slozka() {
        std::error_code e;
        std::filesystem::remove_all(cesta, e);
    }
    Slozka(const Slozka &) = delete;
    Slozka &operator=(const Slozka &) = delete;
    std::string operator/(const std::string &jmeno) const { return (cesta / jmeno).string(); }
    // Writes a file of the folder; its path.
    std::string zapis(const std::string &jmeno, const std::string &text) const {
        std::ofstream(cesta / jmeno, std::ios::binary) << text;
        return *this / jmeno;
    }
};

struct Vysledek {
    int kod = -1;   // exit code; -1 when the shell did not end normally
    std::string out, err;
};

// t quoted for the shell.
inline std::string vUvozovkach(const std::string &t) {
    std::string r = "'";
    for (char c : t) r += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return r + "'";
}

// A shell command line, with $LAB the lab's binary; its output caught. LANG is C
// (English) unless the command line sets it, whatever the caller's.
inline Vysledek spustPrikaz(const std::string &prikaz) {
    Slozka s;
    const std::string cely = "LAB=" + vUvozovkach(KRESLO_LAB) + "; export LANG=C; (" + prikaz + ") >" +
                             vUvozovkach(s / "out") + " 2>" + vUvozovkach(s / "err");
    int stav = std::system(cely.c_str());
    Vysledek v;
    v.kod = WIFEXITED(stav) ? WEXITSTATUS(stav) : -1;
    v.out = precti(s / "out");
    v.err = precti(s / "err");
    return v;
}

// The binary with these arguments, standard input empty.
inline Vysledek spust(const std::vector<std::string> &argumenty) {
    std::string prikaz = "\"$LAB\"";
    for (const std::string &a : argumenty) prikaz.append(" ").append(vUvozovkach(a));
    return spustPrikaz(prikaz + " </dev/null");
}
