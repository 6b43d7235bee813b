/*
 * Keeps what is left of a rectangle as a list of pieces that do not overlap, and cuts holes out of
 * them one at a time. Subtract builds the new list in m_next and swaps it with m_pieces only once
 * its length is accepted, so a refused cut leaves the old list whole.
 */
#include "platform/render/Region.h"

#include <algorithm>

namespace engine {

namespace {

// Slivers thinner than this (a thousandth of a canvas unit) are rounding, not area.
constexpr float kSliver = 1e-3f;

bool HasArea(const Rect& r) {
    return r.width > kSliver && r.height > kSliver;
}

} // namespace

bool Overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

Rect Union(const Rect& a, const Rect& b) {
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const float x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

void Region::Reset(const Rect& whole) {
    m_pieces.clear();
    if (HasArea(whole)) m_pieces.push_back(whole);
}

bool Region::Subtract(const Rect& hole) {
    // A hole without area takes nothing away, which counts as success.
    if (!HasArea(hole)) return true;
    m_next.clear();
    for (const Rect& p : m_pieces) {
        if (!Overlaps(p, hole)) {
            m_next.push_back(p);
            continue;
        }
        // Below and above the hole across the whole piece, then left and right of it between.
        const float top = p.y + p.height, right = p.x + p.width;
        const float holeTop = hole.y + hole.height, holeRight = hole.x + hole.width;
        const float midLo = std::max(p.y, hole.y), midHi = std::min(top, holeTop);
        // A part that would lie outside the piece gets a zero or negative size here, and HasArea
        // drops it. A 10 x 10 piece at (0, 0) with a 2 x 2 hole at (4, 4) leaves 10 x 4 below, 10
        // x 4 above and 4 x 2 on each side: 96 of 100.
        const Rect parts[4] = {{p.x, p.y, p.width, hole.y - p.y},
                               {p.x, holeTop, p.width, top - holeTop},
                               {p.x, midLo, hole.x - p.x, midHi - midLo},
                               {holeRight, midLo, right - holeRight, midHi - midLo}};
        for (const Rect& part : parts)
            if (HasArea(part)) m_next.push_back(part);
    }
    if (m_next.size() > kMaxPieces) return false;
    m_pieces.swap(m_next);
    return true;
}

double Region::Area() const {
    double area = 0;
    for (const Rect& p : m_pieces)
        area += p.Area();
    return area;
}

} // namespace engine
