#pragma once
// What a player sees of one frame, asked of the frame's draw list: how much of a widget is seen,
// which widget a press at a point reaches, and a lint of the frame (labels over labels, text cut
// by its clip or the screen edge, tap targets too small or taken by another widget, text of low
// contrast against what is drawn under it).
//
// Capture draws the world's frame through its UISystem and keeps each draw (widget, rectangle,
// clip, opacity) in drawing order. With a renderer that keeps pixels it also keeps the frame's
// pixels and the same frame drawn without the labels, so a label's contrast is read from the
// pixels its text changed. The frame drawn last is the normal one, so a screenshot taken right
// after shows what was checked.
//
// A check refers to the widgets of the frame it drew: ask it before the world runs another
// frame. Findings name objects by their scene paths ("UI Root/Table/Board/Small").
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/ui/UISystem.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

// The names of an object and its parents from the root down, joined by "/".
std::string ScenePath(const GameObject& object);

struct Finding {
    // "overlap", "cut", "small target", "tap elsewhere", "low contrast".
    std::string kind;
    // Scene paths: the object found, then the other one where there is one.
    std::vector<std::string> objects;
    // Figures that explain it (sizes, shares, the contrast).
    std::string detail;
    // "kind: path" or "kind: path | other path": what an allowance matches.
    std::string Key() const;
};

struct LintLimits {
    // Canvas units; the design's fingertip.
    float minTarget = 90.0f;
    float minContrast = 3.0f;
    // Two labels overlap when the shared box is at least this many canvas units each way.
    float overlapUnits = 2.0f;
    // Text sticking out of its clip or the screen by less than this is not cut.
    float cutUnits = 1.0f;
    // Labels and targets seen less than this share (a sliver between two pictures) are not linted.
    float minSeen = 0.1f;
};

class ScreenCheck {
public:
    // Draws the frame now and keeps what it drew.
    static ScreenCheck Capture(UISystem& ui);

    const std::vector<DrawRecord>& draws() const { return m_draws; }
    // The draw of a widget in this frame, or null when it was not drawn.
    const DrawRecord* DrawOf(const Widget& widget) const;

    // The share (0 to 1) of the widget's rectangle (a label's text) that is on the screen, inside
    // its clip and not covered by a later draw of opacity 0.9 or more; 0 when not drawn.
    float Seen(const Widget& widget) const;
    // The same for the first widget on the object; 0 when it has none.
    float Seen(const GameObject& object) const;

    // The widget a press at the canvas point reaches (the input's own hit test), or null.
    Widget* TakesTheTap(glm::vec2 canvas) const;
    // Whether a press at the centre of the object's widget reaches that object's own handler.
    bool TakesItsTap(const GameObject& object) const;

    std::vector<Finding> Lint(const LintLimits& limits = {}) const;

    // The contrast of a drawn label's text against the pixels under it (1 to 21), or none when
    // the renderer keeps no pixels or no part of the text is on the screen.
    std::optional<float> Contrast(const Widget& label) const;

private:
    struct Pixels {
        int width = 0, height = 0;
        std::vector<std::uint32_t> argb;
    };
    ScreenCheck(UISystem& ui) : m_ui(&ui) {}
    // The part of a draw's rectangle on the screen and inside its clip.
    static Rect Visible(const DrawRecord& d);
    bool CoversLater(const DrawRecord& d) const;
    // The area of a canvas region that no draw after d covers.
    float UncoveredArea(const DrawRecord& d, const Rect& region) const;
    // Whether a later modal layer's blocker lies over the centre of the draw.
    bool BehindModal(const DrawRecord& d) const;

    UISystem* m_ui;
    std::vector<DrawRecord> m_draws;
    Pixels m_frame, m_under;
};

} // namespace engine::ui
