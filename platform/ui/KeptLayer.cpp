#include "platform/ui/KeptLayer.h"

#include <algorithm>

namespace engine::ui {

void KeptLayer::NoteChange(const Widget* widget, double area, double outputArea) {
    if (area < kLargeShare * outputArea) return;
    auto [it, added] = m_large.try_emplace(widget, Large{m_frame, 0});
    if (added || it->second.frame != m_frame) ++it->second.count;
    it->second.frame = m_frame;
}

void KeptLayer::NextFrame() {
    ++m_frame;
    std::erase_if(m_large, [&](const auto& entry) { return entry.second.frame + kHoldFrames < m_frame; });
}

void KeptLayer::Changes(const std::vector<DrawnItem>& now, std::uint64_t picture,
                        std::vector<Rect>& reaches) {
    reaches.clear();
    if (picture != m_picture) {
        m_drawn.clear();
        m_picture = picture;
        return;
    }
    m_nowIndex.clear();
    for (std::size_t j = 0; j < now.size(); ++j)
        m_nowIndex.emplace(now[j].widget, std::uint32_t(j));
    // Both lists walked together: the items found in both, in the same order and with the same
    // key, draw the same pixels; the picture can differ only where any other item reaches.
    std::size_t a = 0, b = 0;
    while (a < m_held.size() || b < now.size()) {
        if (a < m_held.size() && b < now.size() && m_held[a].widget == now[b].widget) {
            if (m_held[a].key != now[b].key) {
                reaches.push_back(m_held[a].reach);
                reaches.push_back(now[b].reach);
            }
            ++a, ++b;
        } else if (b < now.size() && !m_heldIndex.count(now[b].widget)) {
            reaches.push_back(now[b++].reach); // added
        } else if (a < m_held.size() && !m_nowIndex.count(m_held[a].widget)) {
            reaches.push_back(m_held[a++].reach); // gone
        } else {
            // Both are further along the other list: the order changed.
            if (a < m_held.size()) reaches.push_back(m_held[a++].reach);
            if (b < now.size()) reaches.push_back(now[b++].reach);
        }
    }
}

void KeptLayer::Extend(const Rect& area, Region& region, std::vector<Rect>& parts) {
    // Drawn areas are kept few and whole: an area that reaches past the drawn one it overlaps
    // most makes that one the box around both, drawing the rim between them.
    Rect* best = nullptr;
    double bestShare = 0;
    for (Rect& d : m_drawn) {
        const Rect common = d.Intersect(area);
        if (common == area) return;
        const double share = Overlaps(d, area) ? common.Area() : 0.0;
        if (share > bestShare) best = &d, bestShare = share;
    }
    if (!best) {
        parts.push_back(area);
        m_drawn.push_back(area);
        return;
    }
    const Rect grown = Union(*best, area);
    region.Reset(grown);
    region.Subtract(*best);
    parts.insert(parts.end(), region.pieces().begin(), region.pieces().end());
    *best = grown;
}

void KeptLayer::Forget(const Rect& area) {
    std::erase_if(m_drawn, [&](const Rect& d) { return Overlaps(d, area); });
}

void KeptLayer::Drew(const std::vector<Rect>& areas) {
    m_drawn.insert(m_drawn.end(), areas.begin(), areas.end());
    if (m_drawn.size() <= kMaxDrawn) return;
    std::sort(m_drawn.begin(), m_drawn.end(),
              [](const Rect& a, const Rect& b) { return a.Area() > b.Area(); });
    m_drawn.resize(kMaxDrawn);
}

void KeptLayer::Remember(const DrawnItem* now, std::size_t count, std::uint64_t picture) {
    m_held.assign(now, now + count);
    m_heldIndex.clear();
    for (std::size_t j = 0; j < m_held.size(); ++j)
        m_heldIndex.emplace(m_held[j].widget, std::uint32_t(j));
    m_picture = picture;
}

} // namespace engine::ui
