// A random valid scene for the tests that compare renderers over many scenes.
#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <random>
#include <vector>

#include "geometry/geometrie.h"
#include "platform/sluzby.h"
#include "vzor.h"

// A random valid scene: convex planar polygons of 3 to 300 vertices (corners of an
// ellipse at sorted angles, in a tilted plane), with fractional and negative
// coordinates; some on a coarse grid (rows through vertices, horizontal sides cut
// into collinear pieces), some far from the origin (a running sum that stands
// still), some coincident with an earlier one or through it in another plane.
struct NahodnaScena {
    std::mt19937 los;
    explicit NahodnaScena(unsigned seme) : los(seme) {}

    // One draw a full expression (a declarator or a statement of its own): the
    // operands of one expression, a function's arguments among them, are evaluated in
    // an order each compiler chooses, and two draws in one would give every compiler
    // its own scenes.
    double mezi(double a, double b) { return std::uniform_real_distribution<double>(a, b)(los); }
    int celeMezi(int a, int b) { return std::uniform_int_distribution<int>(a, b)(los); }

    // The vertices of one polygon around (sx, sy) of size r, in the plane
    // z = pz + kx * (x - sx) + ky * (y - sy).
    std::vector<bod3d> obrys(double sx, double sy, double r, double mrizka, double pz, double kx, double ky) {
        std::vector<bod3d> body;
        const bool obdelnik = celeMezi(0, 4) == 0;
        if (obdelnik) {
            // An axis-parallel rectangle, its top and bottom sides cut into pieces.
            double w = r * mezi(0.2, 1), h = r * mezi(0.2, 1);
            if (mrizka > 0) {
                sx = std::round(sx / mrizka) * mrizka;
                sy = std::round(sy / mrizka) * mrizka;
                w = std::max(1.0, std::round(w / mrizka)) * mrizka;
                h = std::max(1.0, std::round(h / mrizka)) * mrizka;
            }
            std::vector<double> dole = {sx - w, sx + w}, nahore = {sx + w, sx - w};
            for (int k = celeMezi(0, 3); k > 0; k--) dole.insert(dole.begin() + 1, sx + w * mezi(-0.9, 0.9));
            std::sort(dole.begin(), dole.end());
            for (int k = celeMezi(0, 3); k > 0; k--) nahore.insert(nahore.begin() + 1, sx + w * mezi(-0.9, 0.9));
            std::sort(nahore.begin(), nahore.end(), std::greater<>());
            for (double x : dole) body.push_back({static_cast<float>(x), static_cast<float>(sy - h), 0});
            for (double x : nahore) body.push_back({static_cast<float>(x), static_cast<float>(sy + h), 0});
        } else {
            int n = celeMezi(0, 5) == 0 ? celeMezi(3, 300) : celeMezi(3, 12);
            std::vector<double> uhly(static_cast<size_t>(n));
            for (double &u : uhly) u = mezi(0, 2 * std::numbers::pi);
            std::sort(uhly.begin(), uhly.end());
            double rx = r * mezi(0.3, 1), ry = r * mezi(0.3, 1), t = mezi(0, std::numbers::pi);
            for (double u : uhly) {
                double ex = rx * std::cos(u), ey = ry * std::sin(u);
                double x = sx + ex * std::cos(t) - ey * std::sin(t), y = sy + ex * std::sin(t) + ey * std::cos(t);
                if (mrizka > 0) {
                    x = std::round(x / mrizka) * mrizka;
                    y = std::round(y / mrizka) * mrizka;
                }
                body.push_back({static_cast<float>(x), static_cast<float>(y), 0});
            }
        }
        for (bod3d &b : body) b.z = static_cast<float>(pz + kx * (b.x - sx) + ky * (b.y - sy));
        return body;
    }

    // Fills *v with 1 to 15 polygons that the reader would keep.
    void vytvor(Vzor *v) {
        // The scene's extent and place: a few units (krok far below 1, polygons
        // reaching past their truncated bounds), hundreds, or thousands; near the
        // origin, or far from it where a small step vanishes in a sum.
        const double rozsah[] = {3, 40, 400, 5000};
        const double r = rozsah[celeMezi(0, 3)];
        double ox = mezi(-r, r), oy = mezi(-r, r);
        if (celeMezi(0, 5) == 0) {
            const double sx = celeMezi(0, 1) ? 1 : -1, vx = mezi(0.5, 1);
            const double sy = celeMezi(0, 1) ? 1 : -1, vy = mezi(0, 1);
            ox = sx * (32767 - 2 * r) * vx;
            oy = sy * (32767 - 2 * r) * vy;
        }
        const double mrizka = celeMezi(0, 2) == 0 ? (r < 10 ? 0.25 : r / 20) : 0;
        const int chtene = celeMezi(1, 15);
        for (int pokus = 0; v->poc < chtene && pokus < 200; pokus++) {
            std::vector<bod3d> body;
            const double sklon_x = mezi(-2, 2), kx = celeMezi(0, 3) ? sklon_x : 0;
            const double sklon_y = mezi(-2, 2), ky = celeMezi(0, 3) ? sklon_y : 0;
            const double pz = mezi(-r, r);
            if (v->poc > 0 && celeMezi(0, 3) == 0) {
                // Coincident with an earlier polygon (its very vertices: equal depths,
                // the earlier one wins), or the same outline in another plane, which
                // cuts through the first.
                const mnohouhelnik &m = v->mn[celeMezi(0, v->poc - 1)];
                body.assign(m.body, m.body + m.pocet_bodu);
                if (celeMezi(0, 1))
                    for (bod3d &b : body) b.z = static_cast<float>(pz + kx * b.x / r + ky * b.y / r);
            } else {
                const double sx = ox + mezi(-r, r) / 2, sy = oy + mezi(-r, r) / 2, velikost = r * mezi(0.2, 1.2);
                body = obrys(sx, sy, velikost, mrizka, pz, kx, ky);
            }
            bool v_rozsahu = true;
            for (const bod3d &b : body)
                v_rozsahu = v_rozsahu && std::fabs(b.x) < 32767 && std::fabs(b.y) < 32767 && std::fabs(b.z) < 32767;
            if (!v_rozsahu || kontrola(body.data(), static_cast<int>(body.size())) != 1) continue;
            if (!pridejPlochu(v, body, v->poc + 1)) continue;
            const float nz = v->mn[v->poc - 1].plocha.n.z;
            if (!(nz > odchylka || nz < -odchylka)) {
                // Standing on its edge: the reader drops it.
                v->poc--;
                uvolni(v->mn[v->poc].body);
                uvolni(v->mn[v->poc].pol);
            }
        }
    }
};
