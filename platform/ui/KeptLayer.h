#pragma once
// What lies under the widgets that keep changing a large part of the screen. A pop-up's turning
// burst or a sliding curtain changes a large area every frame, and everything under it would be
// drawn again there each frame. While such a widget changes, the widget system keeps the items
// below the lowest of them drawn in the renderer's layer, redrawn only where they change, and each
// frame copies the layer where it draws and draws only the items above it.
//
// This class decides how many items the layer holds and where its picture must be drawn again.
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/render/Region.h"
#include "platform/render/Renderer.h"

namespace engine::ui {

class Widget;

// One item as drawn: its widget, its key (what its picture depends on) and what it can reach.
struct DrawnItem {
    const Widget* widget;
    std::uint64_t key;
    Rect reach;
};

class KeptLayer {
public:
    // A change of a widget's picture over at least this share of the output counts as large.
    // A widget that changed so in kSteadyFrames frames drawn, each within kHoldFrames of the one
    // before, is moving: the layer lies under it until kHoldFrames after its last one. (A single
    // large change is drawn without it: the layer's first frame draws the items under it and
    // copies them too, which costs more.)
    static constexpr double kLargeShare = 1.0 / 16.0;
    static constexpr std::size_t kSteadyFrames = 2;
    static constexpr std::size_t kHoldFrames = 30;

    // How many items, from the bottom, the layer holds this frame: those under the lowest
    // moving one; none when none moves. `widgetAt(i)` gives the widget of item i of `count`.
    template <class WidgetAt> std::size_t Split(std::size_t count, WidgetAt widgetAt) const {
        if (m_large.empty()) return 0;
        for (std::size_t i = 0; i < count; ++i)
            if (auto it = m_large.find(widgetAt(i)); it != m_large.end() && it->second.count >= kSteadyFrames)
                return i;
        return 0;
    }
    // Notes that a widget's picture changed over this canvas area, of an output of `outputArea`.
    void NoteChange(const Widget* widget, double area, double outputArea);
    // Once per frame drawn: forgets the large changes older than kHoldFrames.
    void NextFrame();

    // Where the layer's picture must be drawn again to show `now` (the items it holds this
    // frame, bottom up): the reaches of the items added, gone, changed or moved in the order
    // since it was drawn. When its picture or the output changed (`picture`: what the layer is
    // drawn for), none are listed and nothing counts as drawn in it.
    void Changes(const std::vector<DrawnItem>& now, std::uint64_t picture, std::vector<Rect>& reaches);
    // The layer is drawn only where a frame copies it: adds to `parts` what must be drawn so that
    // `area` shows the items, and counts it drawn.
    void Extend(const Rect& area, Region& region, std::vector<Rect>& parts);
    // These areas too now show the items.
    void Drew(const std::vector<Rect>& areas);
    // This area no longer shows them: every drawn area meeting it is no longer counted drawn.
    void Forget(const Rect& area);
    // The layer now holds these items, drawn for `picture`.
    void Remember(const DrawnItem* now, std::size_t count, std::uint64_t picture);

    // The drawn areas kept track of; past this the smallest are forgotten (drawn again when
    // next needed).
    static constexpr std::size_t kMaxDrawn = 16;

private:
    std::vector<DrawnItem> m_held;
    std::vector<Rect> m_drawn;
    std::unordered_map<const Widget*, std::uint32_t> m_heldIndex, m_nowIndex;
    std::uint64_t m_picture = 0;
    // Each widget whose picture changed a large area lately: the frame it last did, and in how
    // many frames it did since it began.
    struct Large {
        std::size_t frame, count;
    };
    std::unordered_map<const Widget*, Large> m_large;
    std::size_t m_frame = 0;
};

} // namespace engine::ui
