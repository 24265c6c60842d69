/*
 * Turns an outline into convex pieces in stages, each relying on the one before. Corners are
 * cleaned, outlines without area are refused, and the order is made counter-clockwise, which the
 * later sign tests need. A convex outline is then cut into fans and a simple concave one into
 * triangles; if neither works, the convex hull is used and the problem text is set.
 */
#include "Engine/Physics/ConvexPieces.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {
// Positive when b lies left of the line from o to a, negative when right, zero when collinear:
// (0,0), (1,0), (0,1) gives 1.
float Cross(Vector2 o, Vector2 a, Vector2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Shoelace sum, positive for counter-clockwise order; a unit square gives 2 or -2.
float TwiceArea(const std::vector<Vector2>& p) {
    float sum = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        Vector2 a = p[i], b = p[(i + 1) % p.size()];
        sum += a.x * b.y - a.y * b.x;
    }
    return sum;
}

// Tolerance scaled to the outline, so tiny and huge colliders are judged alike.
float Tolerance(const std::vector<Vector2>& p) {
    float extent = 0;
    for (Vector2 v : p)
        extent = std::max({extent, std::fabs(v.x), std::fabs(v.y)});
    // The floor keeps the tolerance above zero for an empty or all-zero outline. An extent of 100
    // gives about 1e-4.
    return std::max(extent, 1e-3f) * 1e-6f;
}

std::vector<Vector2> Cleaned(const std::vector<Vector2>& outline) {
    std::vector<Vector2> p;
    for (Vector2 v : outline)
        if (std::isfinite(v.x) && std::isfinite(v.y)) p.push_back(v);
    float eps = Tolerance(p);
    // Repeat until stable: dropping one corner can make its neighbours collinear.
    bool changed = true;
    while (changed && p.size() >= 3) {
        changed = false;
        for (size_t i = 0; i < p.size() && p.size() >= 3; ++i) {
            Vector2 prev = p[(i + p.size() - 1) % p.size()], cur = p[i], next = p[(i + 1) % p.size()];
            bool same = (cur - prev).sqrMagnitude() <= eps * eps;
            float span = std::max((next - prev).magnitude(), eps);
            // The cross product is the distance of cur from the line prev-next times that line's
            // length, so this drops corners within eps of the line.
            bool collinear = std::fabs(Cross(prev, cur, next)) <= eps * span;
            if (same || collinear) {
                p.erase(p.begin() + static_cast<long>(i));
                changed = true;
                // Erasing shifts the indices and changes the neighbours, so the scan restarts.
                break;
            }
        }
    }
    return p;
}

bool IsConvex(const std::vector<Vector2>& p) {
    for (size_t i = 0; i < p.size(); ++i)
        if (Cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]) <= 0) return false;
    return true;
}

bool SegmentsCross(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    float d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
    // Only a proper crossing counts; segments that merely touch or are collinear do not.
    return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0)) && d1 != 0 && d2 != 0 && d3 != 0 && d4 != 0;
}

bool IsSimple(const std::vector<Vector2>& p) {
    size_t n = p.size();
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;  // neighbours through the wrap
            if (SegmentsCross(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) return false;
        }
    return true;
}

// Sweeps the sorted points left to right for the lower chain, then back for the upper one, popping
// corners that do not turn left.
std::vector<Vector2> ConvexHull(std::vector<Vector2> p) {
    std::sort(p.begin(), p.end(),
              [](Vector2 a, Vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    if (p.size() < 3) return p;
    std::vector<Vector2> hull(2 * p.size());
    size_t k = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], p[i]) <= 0)
            --k;
        hull[k++] = p[i];
    }
    // The limit k + 1 keeps the upper sweep from popping the finished lower chain.
    for (size_t i = p.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], p[i]) <= 0)
            --k;
        hull[k++] = p[i];
    }
    // The upper sweep ends on the starting point again, so the last entry is dropped.
    hull.resize(k - 1);
    return hull;
}

// A convex outline as fans of at most b2_maxPolygonVertices corners that share the first corner.
void AddConvexFans(const std::vector<Vector2>& p, std::vector<std::vector<Vector2>>& out) {
    if (p.size() <= static_cast<size_t>(b2_maxPolygonVertices)) {
        out.push_back(p);
        return;
    }
    // Stepping by two less than the limit repeats each fan's last corner as the next one's second,
    // leaving no gap. With a limit of 8, ten corners give 0-7 and then 0, 7, 8, 9.
    for (size_t start = 1; start + 1 < p.size(); start += b2_maxPolygonVertices - 2) {
        std::vector<Vector2> piece{p[0]};
        for (size_t i = start; i < p.size() && piece.size() < static_cast<size_t>(b2_maxPolygonVertices); ++i)
            piece.push_back(p[i]);
        if (piece.size() >= 3) out.push_back(std::move(piece));
    }
}

bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    // Points on the border count as inside; the corners must be counter-clockwise.
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Ear clipping of a simple counter-clockwise outline.
bool Triangulate(std::vector<Vector2> p, std::vector<std::vector<Vector2>>& out) {
    while (p.size() > 3) {
        size_t n = p.size();
        bool clipped = false;
        for (size_t i = 0; i < n; ++i) {
            Vector2 a = p[(i + n - 1) % n], b = p[i], c = p[(i + 1) % n];
            if (Cross(a, b, c) <= 0) continue;  // reflex corner
            bool empty = true;
            for (size_t j = 0; j < n && empty; ++j) {
                if (j == i || j == (i + 1) % n || j == (i + n - 1) % n) continue;
                // A corner at the same position as one of the ear's would count as inside and
                // block it, so it is skipped.
                if (p[j] == a || p[j] == b || p[j] == c) continue;
                empty = !InTriangle(p[j], a, b, c);
            }
            if (!empty) continue;
            out.push_back({a, b, c});
            p.erase(p.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        // No ear was found; triangles already added stay in out, so the caller must clear them.
        if (!clipped) return false;
    }
    if (p.size() == 3) out.push_back(p);
    return true;
}
}  // namespace

ConvexSplit SplitIntoConvexPieces(const std::vector<Vector2>& outline) {
    ConvexSplit split;
    std::vector<Vector2> p = Cleaned(outline);
    if (p.size() < 3) {
        split.problem = "fewer than 3 distinct corners";
        return split;
    }
    float area = TwiceArea(p);
    // An area is compared with the tolerance squared, since it grows with the square of length.
    if (std::fabs(area) <= Tolerance(p) * Tolerance(p)) {
        split.problem = "no area";
        return split;
    }
    if (area < 0) std::reverse(p.begin(), p.end());
    if (IsConvex(p)) {
        AddConvexFans(p, split.pieces);
        return split;
    }
    if (IsSimple(p) && Triangulate(p, split.pieces)) return split;
    split.pieces.clear();
    split.problem = "the outline crosses itself; using its convex hull";
    AddConvexFans(ConvexHull(p), split.pieces);
    return split;
}

}  // namespace Engine
