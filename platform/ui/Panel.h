#pragma once
// A panel groups the widgets below it: their alpha is multiplied by the panel's, they can be
// clipped to the panel's rectangle, and panels are drawn in the order of their depth (the widgets
// of a panel in the order of their own depth). Nested panels multiply alphas and intersect clips.
#include <glm/vec2.hpp>

#include "platform/core/Component.h"

namespace engine::ui {

class Panel : public Component {
public:
    float alpha = 1.0f;
    int depth = 0;
    // Clip the panel's widgets to a rectangle of clipSize centred on clipOffset (local units).
    bool clipping = false;
    glm::vec2 clipSize{1080.0f, 1920.0f};
    glm::vec2 clipOffset{0.0f, 0.0f};
};

} // namespace engine::ui
