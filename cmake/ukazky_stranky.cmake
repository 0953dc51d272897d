# Writes VYSTUP: the sample scenes of SLOZKA as C++ arrays, the table exercise link
# (lab/prikaz_cviceni.cpp) compares an assignment's scenes with, since the web page
# packs exactly these. Run by CMake's script mode at build time, so that an edited
# sample is compiled in again.
file(GLOB soubory ${SLOZKA}/*.txt)
list(SORT soubory)
set(obsah "// Written by cmake/ukazky_stranky.cmake from the sample scenes.\n#include <cstddef>\n\n")
string(APPEND obsah "struct ukazka_stranky {\n    const char *jmeno;\n    const unsigned char *data;\n    size_t delka;\n};\n\n")
set(tabulka "")
set(k 0)
foreach(f ${soubory})
  file(READ ${f} hex HEX)
  file(SIZE ${f} delka)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bajty "${hex}")
  get_filename_component(jmeno ${f} NAME)
  string(APPEND obsah "static const unsigned char u${k}[] = {${bajty}0};\n")
  string(APPEND tabulka "    {\"${jmeno}\", u${k}, ${delka}},\n")
  math(EXPR k "${k} + 1")
endforeach()
# Declared extern first, so that the const definitions have external linkage.
string(APPEND obsah "\nextern const ukazka_stranky UKAZKY_STRANKY[];\nextern const size_t POCET_UKAZEK_STRANKY;\n")
string(APPEND obsah "const ukazka_stranky UKAZKY_STRANKY[] = {\n${tabulka}    {nullptr, nullptr, 0}};\n")
string(APPEND obsah "const size_t POCET_UKAZEK_STRANKY = ${k};\n")
file(WRITE ${VYSTUP}.novy "${obsah}")
file(COPY_FILE ${VYSTUP}.novy ${VYSTUP} ONLY_IF_DIFFERENT)
