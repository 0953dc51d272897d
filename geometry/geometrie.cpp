// Vector algebra, planes, edge half-planes and the prepared polygon record.
//
// Single precision, as the renderers expect: every field and every named intermediate
// is a float, except the angles and the angle sum of kontrola, which are formed in
// double (see there). Nothing is normalised.
#include "geometry/geometrie.h"

#include <cmath>
#include <cstdint>
#include <numbers>

#include "platform/konzole.h"

// ------------------------------------------------------------ vectors ----

bod3d operator-(bod3d v1, bod3d v2) {
    return bod3d{v1.x - v2.x, v1.y - v2.y, v1.z - v2.z};
}

bod3d operator*(bod3d v1, bod3d v2) {
    return bod3d{v1.y * v2.z - v1.z * v2.y,
                 v1.z * v2.x - v1.x * v2.z,
                 v1.x * v2.y - v1.y * v2.x};
}

float skalSouc(bod3d v1, bod3d v2) {
    return v1.x * v2.x + v1.y * v2.y + v1.z * v2.z;
}

float norma(bod3d vektor) {
    return std::sqrt(vektor.x * vektor.x + vektor.y * vektor.y + vektor.z * vektor.z);
}

namespace {

// The angle at the apex B between the segments to A and to C, with every step
// (differences, lengths, dot product, quotient, arc cosine) in the precision T:
// float for uhelVekt, double for the angle sum of kontrola.
template <typename T>
T uhel(bod3d A, bod3d B, bod3d C) {
    // Both vectors point into the apex B; the angle between them is the angle
    // between the segments BA and BC.
    const T ux = static_cast<T>(B.x) - static_cast<T>(A.x), uy = static_cast<T>(B.y) - static_cast<T>(A.y),
            uz = static_cast<T>(B.z) - static_cast<T>(A.z);
    const T vx = static_cast<T>(B.x) - static_cast<T>(C.x), vy = static_cast<T>(B.y) - static_cast<T>(C.y),
            vz = static_cast<T>(B.z) - static_cast<T>(C.z);
    T p = std::sqrt(ux * ux + uy * uy + uz * uz) * std::sqrt(vx * vx + vy * vy + vz * vz);
    T q = (ux * vx + uy * vy + uz * vz) / p;
    // A zero-length segment has no direction, so 0/0 has no angle: it counts as 0.
    // kontrola then falls short of its sum and refuses the polygon, which could
    // not be built anyway (its edge of equal ends has no half-plane).
    if (std::isnan(q)) return 0;
    // Rounding may push the cosine of a straight or null angle just past +-1.
    if (q > 1) q = 1;
    if (q < -1) q = -1;
    return std::acos(q);
}

} // namespace

// The same steps, in float, as u = B - A, v = B - C and
// acos(skalSouc(u, v) / (norma(u) * norma(v))).
float uhelVekt(bod3d A, bod3d B, bod3d C) { return uhel<float>(A, B, C); }

// ------------------------------------------------ planes, half-planes ----

rovina bodyRna(bod3d A, bod3d B, bod3d C) {
    rovina r;
    r.A = A;
    r.u = B - A;
    r.v = C - A;
    r.n = r.u * r.v;
    r.d = -(r.n.x * A.x + r.n.y * A.y + r.n.z * A.z);
    return r;
}

int bodyPolorna(bod3d A, bod3d B, bod3d C, polorovina *pol) {
    // The line through A and B with the raw differences as coefficients.
    float a = B.y - A.y;
    float b = A.x - B.x;
    float c = -a * A.x - b * A.y;
    // Twice the signed area of the projected triangle ABC, negated: the distance of
    // C from the line times the edge's length, not a distance.
    float vysl = a * C.x + b * C.y + c;
    // C on the line within the tolerance (strictly): the edge has no inside here.
    if (-odchylka < vysl && vysl < odchylka) return 0;
    // Orient the half-plane so that C lies inside.
    if (vysl < 0) {
        a = -a;
        b = -b;
        c = -c;
    }
    pol->a = a;
    pol->b = b;
    pol->c = c;
    return 1;
}

// ------------------------------------------------------------ polygon ----

namespace {

// Truncation toward zero into a 16-bit bound. The reader refuses every coordinate
// whose truncation does not fit, so the clamp only keeps a direct caller with wild
// coordinates away from undefined conversions.
int16_t orizni(float f) {
    if (!(f > -32769.0f)) return f > 0 ? INT16_MAX : INT16_MIN;  // also NaN -> INT16_MIN
    if (!(f < 32768.0f)) return INT16_MAX;
    return static_cast<int16_t>(f);
}

} // namespace

int kontrola(const bod3d *body, int pocet) {
    if (pocet < 3) return 0;
    // The interior angles of a convex planar polygon add up to (pocet - 2) * pi; a
    // reflex vertex (measured as 2 pi minus its angle), a bend out of the plane or a
    // self-crossing makes the measured sum smaller. The angles and their sum are
    // kept in double: in float the sum drifts by far more than odchylka once a
    // polygon has some fifty vertices, and the smallest angle of a thin triangle
    // rounds away, so good polygons would be refused.
    double celkuhel = 0.0;
    for (int i = 0; i < pocet; i++) {
        // The angle at vertex i + 1: vertex 1 first, vertex 0 last.
        celkuhel += uhel<double>(body[i], body[(i + 1) % pocet], body[(i + 2) % pocet]);
    }
    double soucet = (pocet - 2) * std::numbers::pi;
    double tol = odchylka;
    return (soucet - tol < celkuhel && celkuhel < soucet + tol) ? 1 : 0;
}

int rovinaMnohouhelniku(const bod3d *body, int pocet, rovina *plocha) {
    // The plane through vertices 0, 1 and the first later vertex that gives a normal
    // with a component of odchylka or more.
    for (int k = 2; k < pocet; k++) {
        rovina r = bodyRna(body[0], body[1], body[k]);
        const bod3d &n = r.n;
        if (n.x >= odchylka || n.x <= -odchylka || n.y >= odchylka || n.y <= -odchylka ||
            n.z >= odchylka || n.z <= -odchylka) {
            *plocha = r;
            return 1;
        }
    }
    return 0;
}

int utvorMnohouhelnik(bod3d *body, int pocet, mnohouhelnik *mn) {
    mnohouhelnik vysledek{};
    vysledek.pol = static_cast<polorovina *>(pridel(static_cast<size_t>(pocet), sizeof(polorovina)));
    if (!vysledek.pol) {
        kchyba("Malo pameti pro beh programu!\n");
        ukonci(1);  // a failure, so not the code 0 of a normal end
    }
    vysledek.pocet_bodu = static_cast<int16_t>(pocet);
    vysledek.max = vysledek.mix = orizni(body[0].x);
    vysledek.may = vysledek.miy = orizni(body[0].y);
    vysledek.miz = orizni(body[0].z);

    for (int i = 0; i < pocet; i++) {
        // The third point that orients edge i: the other vertices in list order,
        // from the one after the edge's end round to the one before its start.
        // The first that lies off the edge's line by the tolerance decides.
        int nalezen = 0;
        for (int k = 2; k < pocet && !nalezen; k++) {
            nalezen = bodyPolorna(body[i], body[(i + 1) % pocet], body[(i + k) % pocet],
                                  &vysledek.pol[i]);
        }
        if (!nalezen) {
            // Every vertex lies on the edge's line: the projection onto 0xy is a
            // segment (the polygon is seen edge-on) or the edge has equal ends.
            uvolni(vysledek.pol);
            return 0;
        }
        // Bounds: the integer bound is compared with the float coordinate.
        const bod3d &b = body[i];
        if (vysledek.max < b.x) vysledek.max = orizni(b.x);
        if (vysledek.mix > b.x) vysledek.mix = orizni(b.x);
        if (vysledek.may < b.y) vysledek.may = orizni(b.y);
        if (vysledek.miy > b.y) vysledek.miy = orizni(b.y);
        if (vysledek.miz > b.z) vysledek.miz = orizni(b.z);
    }

    // The edge pass found a vertex off the line of edge 0 up to rounding; should
    // rounding still leave no plane, the polygon fails rather than the search
    // running past the array.
    if (!rovinaMnohouhelniku(body, pocet, &vysledek.plocha)) {
        uvolni(vysledek.pol);
        return 0;
    }

    vysledek.body = body;  // the vertex array now belongs to the record
    *mn = vysledek;        // barva stays 0 here: the reader gives the colour
    return 1;
}

int patriPlose(const mnohouhelnik &mnoh, bod3d X) {
    struct nikdo {
        void mezeX(bool) {}
        void polorovina(int, float, bool) {}
    } pozor;
    return patriPlose(mnoh, X, pozor);
}
