// The work counts' names in the lab's outputs (lab/lab.h).
#include <string>

#include "lab/lab.h"
#include "render/algoritmy.h"

const pocet_prace POCTY_PRACE[10] = {
    {ALG_ZBUF, "rows", &prace_zbuf::radku, nullptr},
    {ALG_ZBUF, "spans", &prace_zbuf::rozpeti, nullptr},
    {ALG_ZBUF, "cells_walked", &prace_zbuf::bunek_prosle, nullptr},
    {ALG_ZBUF, "depth_divisions", &prace_zbuf::deleni, nullptr},
    {ALG_ZBUF, "cells_written", &prace_zbuf::bunek_zapsane, nullptr},
    {ALG_ZBUF, "pixels", &prace_zbuf::pixelu, nullptr},
    {ALG_VID2, "pairs_tested", nullptr, &prace_vid2::paru},
    {ALG_VID2, "halfplane_tests", nullptr, &prace_vid2::polorovin},
    {ALG_VID2, "depth_computations", nullptr, &prace_vid2::hloubek},
    {ALG_VID2, "pixels", nullptr, &prace_vid2::pixelu},
};

std::string jsonPrace(algoritmus a, const prace_kresleni &p) {
    std::string c;
    for (const pocet_prace &k : POCTY_PRACE)
        if (k.a == a) c += (c.empty() ? "" : ", ") + std::string("\"") + k.jmeno + "\": " + std::to_string(k.hodnota(p));
    return c;
}

std::string jsonPraceAlgoritmu(const algoritmus_zakryti &alg, const int64_t *pocty) {
    std::string c;
    for (int n = 0; n < alg.pocet_citacu; n++)
        c.append(c.empty() ? "" : ", ").append("\"").append(alg.citace[n].klic).append("\": ").append(std::to_string(pocty[n]));
    return c.append(", \"operations\": ").append(std::to_string(operaci(alg, pocty)));
}
