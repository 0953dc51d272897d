// The 256-bit path of the engineered forms (AVX2 on x86-64): vectors of eight floats,
// two side by side. The build compiles this file alone with those instructions; where
// it does not (other processors), the path is absent.
#include "render/rychle_cesty.h"

#if defined(__AVX2__)
#define RYCHLE_SIRKA 8
#define RYCHLE_VEKTORU 2
#include "render/rychle_jadro.h"

namespace {
const cesta_rychlych tato = {"256", "256-bit AVX2", jadroZbufRadky, jadroVyplnBuffer, jadroVid2Radky};
} // namespace

const cesta_rychlych *const cesta_256 = &tato;
#else
const cesta_rychlych *const cesta_256 = nullptr;
#endif
