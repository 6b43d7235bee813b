#pragma once
// Where a finger lands on a widget: the canvas centre of its rectangle as laid out now.
#include <gtest/gtest.h>
#include <string>

#include <glm/vec2.hpp>

#include "platform/core/GameObject.h"
#include "platform/ui/Widget.h"

namespace testing_support {

// The test fails (and the origin comes back) when the object has no widget; `what` names it.
inline glm::vec2 WidgetCentre(const engine::GameObject* object, const std::string& what) {
    auto* widget = object ? object->GetComponent<engine::ui::Widget>() : nullptr;
    EXPECT_NE(widget, nullptr) << "no widget at " << what;
    if (!widget) return glm::vec2(0.0f);
    glm::vec2 corners[4];
    widget->CanvasCorners(corners);
    return (corners[0] + corners[2]) * 0.5f;
}

} // namespace testing_support
