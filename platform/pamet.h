// The heap's driver table, for tests. Private to platform/ and the tests; above
// platform/ the heap is used through pridel and uvolni of platform/sluzby.h.
#pragma once

#include <cstddef>

struct pamet_ovladac {
    const char *jmeno;
    void *(*pridel)(size_t pocet, size_t velikost);   // zero-filled, nullptr when short
    void (*uvolni)(void *blok);
};
// Tests: a heap that counts or fails; nullptr restores calloc/free.
void nastavPamet(const pamet_ovladac *ovladac);
