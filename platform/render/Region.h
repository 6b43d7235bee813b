#pragma once
// What is left of an upright canvas rectangle once other rectangles are taken out of it: a few
// rectangles that do not overlap. The widget system uses it to leave out what opaque draws above
// will cover, and to clear only what no opaque draw covers.
#include <cstddef>
#include <vector>

#include "platform/render/Renderer.h"

namespace engine {

class Region {
public:
    // A region of many pieces costs more to draw in pieces than it saves: past this a
    // subtraction is refused and the region stays as it was.
    static constexpr std::size_t kMaxPieces = 8;

    Region() = default;
    explicit Region(const Rect& whole) { Reset(whole); }
    void Reset(const Rect& whole);
    // Takes the hole out; false when that would leave more than kMaxPieces pieces (the region is
    // then unchanged, a little larger than what is left).
    bool Subtract(const Rect& hole);
    const std::vector<Rect>& pieces() const { return m_pieces; }
    bool empty() const { return m_pieces.empty(); }
    double Area() const;

private:
    std::vector<Rect> m_pieces, m_next;
};

// Whether two rectangles share an area (edges that only touch do not).
bool Overlaps(const Rect& a, const Rect& b);
// The smallest rectangle holding both.
Rect Union(const Rect& a, const Rect& b);

} // namespace engine
