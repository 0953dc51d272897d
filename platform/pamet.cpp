// The heap: calloc/free unless a test set a heap of its own.
#include "platform/pamet.h"

#include <cstdlib>

#include "platform/sluzby.h"

namespace {

const pamet_ovladac pamet_libc = {"libc", calloc, free};
const pamet_ovladac *aktivni_pamet = &pamet_libc;

} // namespace

void *pridel(size_t pocet, size_t velikost) { return aktivni_pamet->pridel(pocet, velikost); }
void uvolni(void *blok) { if (blok) aktivni_pamet->uvolni(blok); }
void nastavPamet(const pamet_ovladac *o) { aktivni_pamet = o ? o : &pamet_libc; }
