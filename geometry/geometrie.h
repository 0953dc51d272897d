// Geometry of convex planar polygons in space: the shared records and constants,
// vector algebra, planes through three points, edge half-planes, and the
// construction, validation and point test of a prepared polygon.
//
// Single precision: fields and named intermediates are 32-bit floats; the one
// exception is kontrola, which measures its angles and their sum in double.
// Nothing is ever normalised: normals and line coefficients keep the raw lengths
// the formulas give them, and the renderers rely on those lengths.
#pragma once

#include <cstdint>

// A point, or a free vector, in scene space. The viewer looks from infinity on the
// positive z axis: of two points above the same spot of 0xy the larger z is nearer.
struct bod3d {
    float x;
    float y;
    float z;
};

// The plane through three points A, B, C with everything derived from them:
// u = B - A, v = C - A, n = u x v (not normalised), d = -(n . A),
// so that n . P + d = 0 for every point P of the plane.
struct rovina {
    bod3d A;
    bod3d u;
    bod3d v;
    bod3d n;
    float d;
};

// Closed half-plane a*x + b*y + c >= 0 of the plane 0xy. The coefficients are the
// raw differences of the edge's end points: |a| is the edge's extent in y, |b| in x.
struct polorovina {
    float a;
    float b;
    float c;
};

// One prepared convex planar polygon ("mnohouhelnik" = polygon).
// The bounds are the extreme vertex coordinates truncated toward zero, so they are
// not an enclosing box when an extreme coordinate has a fraction.
// body and pol are heap arrays of pocet_bodu entries owned by the record; the record
// is copied as a plain value (the pointers, not the arrays).
struct mnohouhelnik {
    int16_t pocet_bodu;   // number of vertices, at least 3 in every kept record
    int16_t max;          // trunc(largest x)
    int16_t mix;          // trunc(smallest x)
    int16_t may;          // trunc(largest y)
    int16_t miy;          // trunc(smallest y)
    int16_t miz;          // trunc(smallest z)
    bod3d *body;          // vertices in file order; edge i runs to vertex (i+1) mod pocet_bodu
    rovina plocha;        // the polygon's plane, through vertices 0, 1 and k
    polorovina *pol;      // pol[i] is the half-plane of edge i, polygon inside
    int16_t barva;        // colour 1..15, set by the scene reader
};

inline constexpr float PI = 3.1415927f;      // pi rounded to single precision
inline constexpr float odchylka = 0.0001f;   // the one absolute tolerance for "zero"

// v1 - v2, component by component.
bod3d operator-(bod3d v1, bod3d v2);
// Right-handed cross product v1 x v2.
bod3d operator*(bod3d v1, bod3d v2);
// Dot product ("skalarni soucin").
float skalSouc(bod3d v1, bod3d v2);
// Euclidean length.
float norma(bod3d vektor);
// Angle at the apex B between the segments to A and to C, in radians, 0..pi,
// measured in space, every step in single precision. The cosine is clamped to
// -1..1; a zero-length segment gives 0 (no NaN reaches the caller).
float uhelVekt(bod3d A, bod3d B, bod3d C);
// Plane through A, B, C ("body -> rovina"); no check for collinear points.
rovina bodyRna(bod3d A, bod3d B, bod3d C);
// Half-plane bounded by the line through A and B (x, y only), oriented so that C is
// inside ("body -> polorovina"). Returns 1 when formed and stored in *pol, 0 when C
// lies on the line within odchylka (strictly); *pol is then not written.
int bodyPolorna(bod3d A, bod3d B, bod3d C, polorovina *pol);

// Convexity and planarity test ("kontrola" = check) of the closed polygon of
// pocet >= 3 vertices: 1 when the angle sum is (pocet - 2) * pi within odchylka.
// The angles (measured as uhelVekt does) and their sum are in double: in float the
// sum of a polygon of some fifty vertices drifts by more than odchylka. Reads only.
int kontrola(const bod3d *body, int pocet);
// The polygon's plane ("rovina mnohouhelniku"): through vertices 0, 1 and the first
// later vertex k that gives a normal with a component of odchylka or more. Returns 1
// with the plane in *plocha, 0 when no vertex gives one (*plocha is not written).
// Reads only; utvorMnohouhelnik finds its record's plane so.
int rovinaMnohouhelniku(const bod3d *body, int pocet, rovina *plocha);
// Builds the record ("utvor mnohouhelnik" = form a polygon): bounds, plane and edge
// half-planes. Takes the half-plane array from the heap (ends the process when none
// can be had) and stores the caller's body pointer. Returns 1 when *mn was filled
// (every field but barva); 0 when the projection is degenerate: nothing is then held,
// *mn is not written and body stays with the caller.
int utvorMnohouhelnik(bod3d *body, int pocet, mnohouhelnik *mn);
// Point test ("patri plose" = belongs to the face): 1 when X projected onto 0xy lies
// in the projection of the polygon. First the integer x bounds (inclusive), then the
// half-planes in edge order, compared with exactly zero. Ignores X.z. Reads only.
int patriPlose(const mnohouhelnik &mnoh, bod3d X);
// The same test, reporting each step to an observer (render/pozorovani.h lists its
// members): mezeX(in) for the x bounds, then polorovina(e, value, inside) for every
// edge tested, up to the first one the point lies outside of.
template <typename P>
int patriPlose(const mnohouhelnik &mnoh, bod3d X, P &pozor) {
    // Cheap first: the integer x bounds, both ends inclusive.
    const bool vMezich = !(mnoh.mix > X.x || mnoh.max < X.x);
    pozor.mezeX(vMezich);
    if (!vMezich) return 0;
    // Then the half-planes in edge order: inside means a*x + b*y + c >= 0, so a point
    // on an edge's line is inside; the comparison is with exactly zero.
    for (int i = 0; i < mnoh.pocet_bodu; i++) {
        const polorovina &p = mnoh.pol[i];
        const float hodnota = p.a * X.x + p.b * X.y + p.c;
        const bool uvnitr = !(hodnota < 0);
        pozor.polorovina(i, hodnota, uvnitr);
        if (!uvnitr) return 0;
    }
    return 1;
}
