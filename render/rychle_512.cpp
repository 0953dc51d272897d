// The 512-bit path of the engineered forms (AVX-512 F, BW and VL on x86-64): vectors
// of sixteen floats, their comparisons in mask registers and the cells written with
// masked stores. The build compiles this file alone with those instructions; where it
// does not (other processors), the path is absent.
#include "render/rychle_cesty.h"

#if defined(__AVX512F__) && defined(__AVX512BW__) && defined(__AVX512VL__)
#define RYCHLE_SIRKA 16
#define RYCHLE_VEKTORU 1
#define RYCHLE_VEKTORU_VID2 2
#include "render/rychle_jadro.h"

namespace {
const cesta_rychlych tato = {"512", "512-bit AVX-512", jadroZbufRadky, jadroVyplnBuffer, jadroVid2Radky};
} // namespace

const cesta_rychlych *const cesta_512 = &tato;
#else
const cesta_rychlych *const cesta_512 = nullptr;
#endif
