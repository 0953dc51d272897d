// The lab's output files at their edges: names as long as the folder allows,
// symbolic links that lead elsewhere or nowhere yet, a file with other hard links
// that several runs write at once, and machine-readable output for file names that
// are not plain text.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include "lab/lab.h"
#include "lab_podpora.h"

namespace fs = std::filesystem;

namespace {

const auto pis = [](const std::string &text) {
    return [text](FILE *f, std::string *) { return std::fwrite(text.data(), 1, text.size(), f) == text.size(); };
};

// The names in a folder, sorted.
std::vector<std::string> jmena(const fs::path &slozka) {
    std::vector<std::string> v;
    for (const auto &e : fs::directory_iterator(slozka)) v.push_back(e.path().filename().string());
    std::sort(v.begin(), v.end());
    return v;
}

} // namespace

TEST(LabZapis, JmenoAzPoLimitSlozky) {
    // The temporary name beside the target must fit the folder's limit too (255
    // bytes here), however long the target's own name is.
    const long limit = pathconf("/tmp", _PC_NAME_MAX);
    ASSERT_GT(limit, 16);
    const size_t n = static_cast<size_t>(limit);
    const std::string cesky = "\xc5\xa1\xc3\xad\xc5\x99ka";   // "sirka" with its accents, 7 bytes
    const auto delky = [](size_t delka, const std::string &konec = ".png") {
        return std::string(delka - konec.size(), 'a') + konec;
    };
    const struct {
        std::string jmeno;
        bool jde;
    } pripady[] = {
        {delky(n - 8), true},                    // the temporary name's 8 bytes still fit
        {delky(n - 7), true},                    // the first that did not
        {delky(n - 3), true},
        {delky(n), true},                        // the longest a file may have
        {delky(n, cesky + cesky + ".png"), true},   // cut short, it must not split a letter
        {delky(n + 1), false},                   // no file may have it
    };
    for (const auto &p : pripady) {
        SCOPED_TRACE(std::to_string(p.jmeno.size()) + " bytes");
        Slozka d;
        std::string chyba;
        // The temporary file as the folder shows it while it is being written.
        std::vector<std::string> behem;
        const auto zapis = [&](FILE *f, std::string *) {
            behem = jmena(d.cesta);
            return std::fputs("obsah", f) >= 0;
        };
        EXPECT_EQ(p.jde, zapisCely(d / p.jmeno, zapis, &chyba)) << chyba;
        if (!p.jde) {
            EXPECT_NE(std::string::npos, chyba.find("File name too long")) << chyba;
            EXPECT_EQ(std::vector<std::string>{}, jmena(d.cesta));
            continue;
        }
        EXPECT_EQ("obsah", precti(d / p.jmeno));
        EXPECT_EQ(std::vector<std::string>{p.jmeno}, jmena(d.cesta));
        ASSERT_EQ(1u, behem.size());
        // Hidden, begun by as much of the target's name as fits, and cut between
        // letters, not inside one.
        const std::string &t = behem[0];
        EXPECT_LE(t.size(), n);
        EXPECT_EQ('.', t[0]);
        const size_t k = t.size() - 8, vejde = std::min(p.jmeno.size(), n - 8);
        EXPECT_EQ(p.jmeno.substr(0, k), t.substr(1, k));
        EXPECT_EQ('.', t[k + 1]) << t;
        EXPECT_LE(k, vejde) << t;
        EXPECT_GE(k + 3, vejde) << t;
        if (k < p.jmeno.size()) {
            EXPECT_NE(0x80, static_cast<unsigned char>(p.jmeno[k]) & 0xc0) << "a letter split after " << t;
        }
    }
}

TEST(LabZapis, OdkazSeSledujeAzKCili) {
    // Each case: folders to make, links (name, where it points; "@" stands for the
    // scratch folder's absolute path), the path written, and the file that then holds
    // the content, or the error when there is none to make.
    const struct {
        const char *popis;
        std::vector<std::string> slozky;
        std::vector<std::pair<std::string, std::string>> odkazy;
        std::string cesta, cil, chyba;
    } pripady[] = {
        {"a dangling link", {}, {{"odkaz.png", "cil.png"}}, "odkaz.png", "cil.png", ""},
        {"a dangling link into another folder", {"jinde"}, {{"odkaz.png", "jinde/cil.png"}}, "odkaz.png",
         "jinde/cil.png", ""},
        {"an absolute dangling link", {"jinde"}, {{"odkaz.png", "@/jinde/cil.png"}}, "odkaz.png",
         "jinde/cil.png", ""},
        {"a chain of links, each relative to its own folder", {"sub"},
         {{"a.png", "sub/b.png"}, {"sub/b.png", "../c.png"}}, "a.png", "c.png", ""},
        {"a link in a folder given by its path", {"sub"}, {{"sub/odkaz.png", "cil.png"}}, "sub/odkaz.png",
         "sub/cil.png", ""},
        {"a link to a file that is there", {}, {{"odkaz.png", "cil.png"}}, "odkaz.png", "cil.png", ""},
        {"a link into a folder that is not there", {}, {{"odkaz.png", "nikde/cil.png"}}, "odkaz.png", "",
         "No such file or directory"},
        {"a loop of links", {}, {{"a.png", "b.png"}, {"b.png", "a.png"}}, "a.png", "",
         "Too many levels of symbolic links"},
    };
    for (const auto &p : pripady) {
        SCOPED_TRACE(p.popis);
        Slozka d;
        for (const std::string &s : p.slozky) fs::create_directories(d.cesta / s);
        for (const auto &[jmeno, kam] : p.odkazy)
            fs::create_symlink(kam[0] == '@' ? d.cesta.string() + kam.substr(1) : kam, d.cesta / jmeno);
        if (std::string(p.popis) == "a link to a file that is there") d.zapis("cil.png", "old");
        std::string chyba;
        EXPECT_EQ(p.chyba.empty(), zapisCely(d / p.cesta, pis("new"), &chyba)) << chyba;
        // The links are left as they were.
        for (const auto &[jmeno, kam] : p.odkazy) EXPECT_TRUE(fs::is_symlink(d.cesta / jmeno)) << jmeno;
        size_t souboru = 0;
        for (const auto &e : fs::recursive_directory_iterator(d.cesta))
            souboru += !fs::is_symlink(e.symlink_status()) && !fs::is_directory(e.symlink_status());
        if (p.chyba.empty()) {
            EXPECT_EQ("new", precti(d / p.cil));
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(d.cesta / p.cil)));
            EXPECT_EQ(1u, souboru) << "one file, the link's target, and no temporary one";
        } else {
            EXPECT_NE(std::string::npos, chyba.find(p.chyba)) << chyba;
            EXPECT_EQ(0u, souboru);
        }
    }
}

TEST(LabZapis, PrikazOveriCilOdkazuPredPraci) {
    // The command checks where a link leads before it draws: a folder that is not
    // there is named at once, and a dangling link into a folder that is gets its file.
    Slozka d;
    fs::create_directory(d.cesta / "jinde");
    fs::create_symlink("jinde/n.txt", d.cesta / "dobry.txt");
    fs::create_symlink("nikde/n.txt", d.cesta / "spatny.txt");
    Vysledek v = spust({"generate", "-o", d / "dobry.txt"});
    EXPECT_EQ(0, v.kod) << v.err;
    EXPECT_EQ(spust({"generate"}).out, precti(d / "jinde/n.txt"));
    v = spust({"render", std::string(KRESLO_ZDROJ) + "/scenes/prekryv.txt", "-s", "40x30", "-o", d / "spatny.txt"});
    EXPECT_EQ(2, v.kod);
    EXPECT_EQ("kreslostroj-lab: " + d / "spatny.txt" + ": cannot be written (No such file or directory)\n", v.err);
    EXPECT_TRUE(fs::is_symlink(d.cesta / "spatny.txt"));
    // Two outputs that would be one file through a link that leads nowhere yet are
    // refused as two outputs of one name are.
    fs::create_symlink("jinde/m.txt", d.cesta / "dalsi.svg");
    v = spust({"sweep", std::string(KRESLO_ZDROJ) + "/scenes/prekryv.txt", "--sizes", "40x30", "-n", "1", "-o",
               d / "dalsi.svg", "--csv", d / "jinde/m.txt"});
    EXPECT_EQ(2, v.kod) << v.err;
    EXPECT_NE(std::string::npos, v.err.find("are the same file")) << v.err;
    EXPECT_FALSE(fs::exists(d.cesta / "jinde/m.txt"));
}

namespace {

// The lab run in the background with these arguments, its output thrown away; its pid.
pid_t spustNaPozadi(const std::vector<std::string> &argumenty) {
    pid_t pid = fork();
    if (pid == 0) {
        int n = open("/dev/null", O_RDWR);
        dup2(n, 0);
        dup2(n, 1);
        dup2(n, 2);
        std::vector<char *> argv{const_cast<char *>(KRESLO_LAB)};
        for (const std::string &a : argumenty) argv.push_back(const_cast<char *>(a.c_str()));
        argv.push_back(nullptr);
        execv(KRESLO_LAB, argv.data());
        _exit(127);
    }
    return pid;
}

// Whether the process waits for a flock lock (the kernel's list of locks marks a
// waiter with "->").
bool cekaNaZamek(pid_t pid) {
    std::ifstream f("/proc/locks");
    for (std::string r; std::getline(f, r);) {
        std::istringstream s(r);
        std::string cislo, sipka, druh, typ, zapis;
        long kdo = 0;
        if (s >> cislo >> sipka >> druh >> typ >> zapis >> kdo && sipka == "->" && druh == "FLOCK" && kdo == pid)
            return true;
    }
    return false;
}

} // namespace

TEST(LabZapis, SouborSDalsimOdkazemSeZapiseZamceny) {
    // A file with another hard link is written in place, under an exclusive flock
    // lock: a run waits for a reader or another writer that holds the file locked,
    // and changes nothing meanwhile.
    Slozka d;
    d.zapis("a.txt", "old");
    fs::create_hard_link(d.cesta / "a.txt", d.cesta / "b.txt");
    int fd = open((d / "a.txt").c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(0, flock(fd, LOCK_EX));
    pid_t pid = spustNaPozadi({"generate", "--seed", "5", "-o", d / "b.txt"});
    ASSERT_GT(pid, 0);
    int stav = 0;
    bool ceka = false, skoncil = false;
    for (int i = 0; i < 2000 && !ceka && !skoncil; i++) {
        ceka = cekaNaZamek(pid);
        skoncil = !ceka && waitpid(pid, &stav, WNOHANG) == pid;
        if (!ceka && !skoncil) usleep(5000);
    }
    EXPECT_TRUE(ceka) << (skoncil ? "it wrote the locked file" : "it never asked for the lock");
    EXPECT_EQ("old", precti(d / "a.txt")) << "changed while locked";
    ASSERT_EQ(0, flock(fd, LOCK_UN));
    close(fd);
    if (!skoncil) {
        ASSERT_EQ(pid, waitpid(pid, &stav, 0));
    }
    ASSERT_TRUE(WIFEXITED(stav));
    EXPECT_EQ(0, WEXITSTATUS(stav));
    EXPECT_EQ(spust({"generate", "--seed", "5"}).out, precti(d / "a.txt"));
    EXPECT_EQ(2u, fs::hard_link_count(d.cesta / "a.txt"));
    EXPECT_EQ((std::vector<std::string>{"a.txt", "b.txt"}), jmena(d.cesta));

    // Runs that write it at once, through either name, never mix their content, and
    // a reader that holds a shared lock sees one run's whole file each time.
    const std::vector<std::string> velka = {"generate", "--polygons", "15", "--vertices", "300", "--seed", "3"},
                                   mensi = {"generate", "--polygons", "15", "--vertices", "200", "--seed", "4"};
    const std::string obsah_velke = spust(velka).out, obsah_mensi = spust(mensi).out;
    ASSERT_NE(obsah_velke, obsah_mensi);
    d.zapis("a.txt", obsah_mensi);
    int spatne = 0, cteni = 0;
    for (int kolo = 0; kolo < 10; kolo++) {
        std::vector<pid_t> behy;
        for (int k = 0; k < 3; k++) {
            std::vector<std::string> a = velka, b = mensi;
            a.insert(a.end(), {"-o", d / "a.txt"});
            b.insert(b.end(), {"-o", d / "b.txt"});
            behy.push_back(spustNaPozadi(a));
            behy.push_back(spustNaPozadi(b));
        }
        for (size_t hotovo = 0; hotovo < behy.size();) {
            int ctenar = open((d / "a.txt").c_str(), O_RDONLY);
            ASSERT_GE(ctenar, 0);
            flock(ctenar, LOCK_SH);
            const std::string t = precti(d / "a.txt");
            flock(ctenar, LOCK_UN);
            close(ctenar);
            cteni++;
            spatne += t != obsah_velke && t != obsah_mensi;
            for (pid_t &p : behy) {
                if (p <= 0 || waitpid(p, &stav, WNOHANG) != p) continue;
                EXPECT_TRUE(WIFEXITED(stav) && WEXITSTATUS(stav) == 0) << stav;
                p = 0;
                hotovo++;
            }
        }
        const std::string t = precti(d / "a.txt");
        spatne += t != obsah_velke && t != obsah_mensi;
    }
    EXPECT_EQ(0, spatne) << "of " << cteni << " readings and 10 files left";
    EXPECT_EQ(2u, fs::hard_link_count(d.cesta / "a.txt"));
}

namespace {

// Whether t is well-formed UTF-8: no stray continuation byte, no overlong form, no
// surrogate, nothing past U+10FFFF, no sequence cut short.
bool jeUtf8(const std::string &t) {
    for (size_t i = 0; i < t.size();) {
        const unsigned char c = static_cast<unsigned char>(t[i]);
        size_t n = c < 0x80 ? 1 : c >= 0xc2 && c <= 0xdf ? 2 : c >= 0xe0 && c <= 0xef ? 3 : c >= 0xf0 && c <= 0xf4 ? 4 : 0;
        if (n == 0 || i + n > t.size()) return false;
        unsigned kod = n == 1 ? c : c & (0xff >> (n + 1));
        for (size_t k = 1; k < n; k++) {
            const unsigned char d = static_cast<unsigned char>(t[i + k]);
            if ((d & 0xc0) != 0x80) return false;
            kod = kod << 6 | (d & 0x3f);
        }
        if ((n == 3 && (kod < 0x800 || (kod >= 0xd800 && kod <= 0xdfff))) || (n == 4 && (kod < 0x10000 || kod > 0x10ffff)))
            return false;
        i += n;
    }
    return true;
}

void naUtf8(unsigned kod, std::string *r) {
    if (kod < 0x80) {
        *r += static_cast<char>(kod);
    } else if (kod < 0x800) {
        *r += static_cast<char>(0xc0 | kod >> 6);
        *r += static_cast<char>(0x80 | (kod & 0x3f));
    } else if (kod < 0x10000) {
        *r += static_cast<char>(0xe0 | kod >> 12);
        *r += static_cast<char>(0x80 | (kod >> 6 & 0x3f));
        *r += static_cast<char>(0x80 | (kod & 0x3f));
    } else {
        *r += static_cast<char>(0xf0 | kod >> 18);
        *r += static_cast<char>(0x80 | (kod >> 12 & 0x3f));
        *r += static_cast<char>(0x80 | (kod >> 6 & 0x3f));
        *r += static_cast<char>(0x80 | (kod & 0x3f));
    }
}

// The first string value of key in a JSON text, decoded as a strict JSON reader
// decodes it (no raw control character, only JSON's escapes, no lone surrogate);
// *platny false when the string breaks a rule.
std::string jsonHodnota(const std::string &json, const std::string &klic, bool *platny) {
    *platny = false;
    size_t i = json.find("\"" + klic + "\": \"");
    if (i == std::string::npos) return "";
    std::string r;
    for (i += klic.size() + 5; i < json.size(); i++) {
        const unsigned char c = static_cast<unsigned char>(json[i]);
        if (c == '"') {
            *platny = true;
            return r;
        }
        if (c < 0x20) return r;
        if (c != '\\') {
            r += static_cast<char>(c);
            continue;
        }
        if (++i >= json.size()) return r;
        const char e = json[i];
        const char *jednoduche = "\"\\/bfnrt", *znaky = "\"\\/\b\f\n\r\t";
        if (const char *z = std::strchr(jednoduche, e); z && e) {
            r += znaky[z - jednoduche];
            continue;
        }
        if (e != 'u' || i + 4 >= json.size()) return r;
        const unsigned kod = static_cast<unsigned>(std::stoul(json.substr(i + 1, 4), nullptr, 16));
        i += 4;
        if (kod >= 0xd800 && kod <= 0xdfff) return r;   // no pair is written for a file name
        naUtf8(kod, &r);
    }
    return r;
}

// The fields of the CSV's records, quoted fields read as RFC 4180 reads them.
std::vector<std::vector<std::string>> csvZaznamy(const std::string &t) {
    std::vector<std::vector<std::string>> z(1, std::vector<std::string>(1));
    bool v_uvozovkach = false;
    for (size_t i = 0; i < t.size(); i++) {
        const char c = t[i];
        if (v_uvozovkach) {
            if (c == '"' && i + 1 < t.size() && t[i + 1] == '"') z.back().back() += t[i++];
            else if (c == '"') v_uvozovkach = false;
            else z.back().back() += c;
        } else if (c == '"') {
            v_uvozovkach = true;
        } else if (c == ',') {
            z.back().emplace_back();
        } else if (c == '\n' || c == '\r') {
            if (c == '\r' && i + 1 < t.size() && t[i + 1] == '\n') i++;
            if (i + 1 < t.size()) z.emplace_back(1);
        } else {
            z.back().back() += c;
        }
    }
    return z;
}

} // namespace

TEST(LabZapis, JsonACsvPlatneProKazdeJmeno) {
    // A file's name is bytes. JSON must be UTF-8, so a byte sequence that is not one
    // comes out as U+FFFD, one for each of its maximal parts, as a decoder that
    // replaces does; a letter that is valid comes out as it is. CSV keeps the bytes
    // and quotes what would end a field or a record. An SVG plot that names the scene
    // follows XML's rules.
    const std::string NAHRADA = "\xef\xbf\xbd";
    const struct {
        const char *popis;
        std::string jmeno, v_jsonu;
    } pripady[] = {
        {"a Latin-1 letter", "sc\xe9na.txt", "sc" + NAHRADA + "na.txt"},
        {"a valid UTF-8 name", "\xc5\xa1ikm\xc3\xa1.txt", "\xc5\xa1ikm\xc3\xa1.txt"},
        {"a letter cut short", "x\xc5.txt", "x" + NAHRADA + ".txt"},
        {"four bytes, the last missing", "a\xf0\x9f\x98.txt", "a" + NAHRADA + ".txt"},
        {"an overlong slash", "a\xc0\xaf.txt", "a" + NAHRADA + NAHRADA + ".txt"},
        {"a surrogate", "a\xed\xa0\x80.txt", "a" + NAHRADA + NAHRADA + NAHRADA + ".txt"},
        {"past U+10FFFF", "a\xf4\x90\x80\x80.txt", "a" + NAHRADA + NAHRADA + NAHRADA + NAHRADA + ".txt"},
        {"a stray continuation byte", "a\x80.txt", "a" + NAHRADA + ".txt"},
        {"a carriage return", "a\rb.txt", "a\rb.txt"},
        {"a comma, quotes and a line feed", "a,\"b\"\n.txt", "a,\"b\"\n.txt"},
        {"a control character", "a\x01" "b.txt", "a\x01" "b.txt"},
    };
    const std::string scena = precti(std::string(KRESLO_ZDROJ) + "/scenes/prekryv.txt");
    for (const auto &p : pripady) {
        SCOPED_TRACE(p.popis);
        Slozka d;
        d.zapis(p.jmeno, scena);
        const std::string v = "cd " + vUvozovkach(d.cesta.string()) + " && \"$LAB\" ", j = vUvozovkach(p.jmeno);
        for (const std::string &prikaz : {"time " + j + " -s 40x30 -n 1 --json", "explain " + j + " -s 40x30 --pixel 5,5 --json"}) {
            SCOPED_TRACE(prikaz);
            Vysledek b = spustPrikaz(v + prikaz);
            EXPECT_EQ(0, b.kod) << b.err;
            EXPECT_TRUE(jeUtf8(b.out)) << b.out;
            bool platny = false;
            EXPECT_EQ(p.v_jsonu, jsonHodnota(b.out, "scene", &platny));
            EXPECT_TRUE(platny) << b.out;
        }
        for (const std::string &prikaz : {"time " + j + " -s 40x30 -n 1 --csv",
                                          "sweep " + j + " --sizes 40x30 -n 1 -o s.svg --csv - "}) {
            SCOPED_TRACE(prikaz);
            Vysledek b = spustPrikaz(v + prikaz);
            EXPECT_EQ(0, b.kod) << b.err;
            const auto z = csvZaznamy(b.out);
            EXPECT_EQ(2u, z.size()) << b.out;   // the header and the scene's record
            if (z.size() < 2) continue;
            EXPECT_EQ(z[0].size(), z[1].size()) << b.out;
            EXPECT_EQ(p.jmeno, z[1][0]);
        }
        // The legend of a plot of two scenes names them: the SVG must be well-formed
        // XML, UTF-8 with no control character that XML 1.0 forbids (all below 0x20
        // but tab, LF and CR).
        d.zapis("druha.txt", scena);
        Vysledek b = spustPrikaz(v + "sweep " + j + " druha.txt --sizes 40x30 -n 1 -o s.svg --csv /dev/null");
        EXPECT_EQ(0, b.kod) << b.err;
        const std::string svg = precti(d / "s.svg");
        EXPECT_NE(std::string::npos, svg.find("druha.txt zbuf</text>")) << svg;
        EXPECT_TRUE(jeUtf8(svg)) << svg;
        EXPECT_EQ(std::string::npos, svg.find_first_of("\x01\x02\x03\x04\x05\x06\x07\x08\x0b\x0c\x0e\x0f"
                                                       "\x10\x11\x12\x13\x14\x15\x16\x17\x18\x19\x1a\x1b\x1c\x1d\x1e\x1f"))
            << svg;
    }
}

TEST(LabZapis, SignalPriVnorenemZapisuSmazeObaDocasne) {
    // sweep writes its CSV from inside the write of its SVG, so that both or neither
    // are put in place: a signal while the inner file is written must take both
    // temporary files away, not only the inner one.
    const fs::path d = fs::temp_directory_path() / ("kreslo-vnoreny-" + std::to_string(getpid()));
    fs::remove_all(d);
    fs::create_directories(d);
    pid_t pid = fork();
    if (pid == 0) {
        signal(SIGUSR1, SIG_DFL);
        std::string chyba;
        zapisCely((d / "graf.svg").string(), [&](FILE *f, std::string *) {
            std::fputs("<svg/>", f);
            return zapisCely((d / "cisla.csv").string(), [](FILE *g, std::string *) {
                std::fputs("a,b\n", g);
                std::fflush(g);
                raise(SIGUSR1);
                return true;
            }, &chyba);
        }, &chyba);
        _exit(0);
    }
    int stav = 0;
    waitpid(pid, &stav, 0);
    EXPECT_TRUE(WIFSIGNALED(stav) && WTERMSIG(stav) == SIGUSR1) << stav;
    EXPECT_EQ(std::vector<std::string>{}, jmena(d));
    fs::remove_all(d);
}
