// Shared test support: catching the end of the process in-process, and a heap that
// counts.
#pragma once

#include <cstddef>
#include <set>

// Thrown by the test's end-of-process hook instead of exiting.
struct KonecProcesu {
    int kod;
};

// Makes ukonci() throw KonecProcesu{kod} instead of exiting.
void zachytavejKonec();

// The program's heap while this object lives ("testovaci halda" = test heap): it
// counts the blocks handed out and given back, keeps the live ones (a block given
// back twice or never taken fails the test), remembers the last request, and refuses
// requests once zbyva has run down to 0. Blocks given back stay taken until the heap
// ends, so no address is handed out twice and a test can ask which blocks were given
// back. When it ends it frees every block (a test that ends the process in-process
// leaves blocks behind) and puts calloc and free back. One at a time.
struct TestovaHalda {
    int pridelu = 0;                  // blocks handed out
    int uvolneno = 0;                 // blocks given back
    std::size_t posledni_pocet = 0;   // the last request, refused or not
    std::size_t posledni_velikost = 0;
    int zbyva = -1;                   // blocks still given before refusing; -1 never refuses
    std::set<void *> zive;            // handed out and not given back yet
    std::set<void *> vracene;         // given back (once each)

    TestovaHalda();
    ~TestovaHalda();
    TestovaHalda(const TestovaHalda &) = delete;
    TestovaHalda &operator=(const TestovaHalda &) = delete;
};
