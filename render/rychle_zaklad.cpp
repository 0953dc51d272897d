// The baseline path of the engineered forms: vectors of four floats, which every
// processor of the target has (SSE2 on x86-64, WebAssembly SIMD in the page, NEON on
// ARM), two side by side.
#define RYCHLE_SIRKA 4
#define RYCHLE_VEKTORU 2
#include "render/rychle_jadro.h"

namespace {
#if defined(__SSE2__)
constexpr const char *popis = "128-bit SSE2";
#elif defined(__wasm_simd128__)
constexpr const char *popis = "128-bit WebAssembly SIMD";
#elif defined(__ARM_NEON)
constexpr const char *popis = "128-bit NEON";
#else
constexpr const char *popis = "the compiler's generic vectors";
#endif
const cesta_rychlych tato = {"base", popis, jadroZbufRadky, jadroVyplnBuffer, jadroVid2Radky};
} // namespace

const cesta_rychlych *const cesta_zakladni = &tato;
