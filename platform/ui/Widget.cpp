/*
 * Moves points between a widget's own rectangle and the canvas. The object's world matrix carries
 * local points and corners outward, and its inverse brings canvas points back, so both directions
 * follow the same placement.
 */
#include "platform/ui/Widget.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>

#include "platform/core/GameObject.h"
#include "platform/ui/PictureKey.h"

namespace engine::ui {

glm::vec2 DrawContext::ToCanvas(glm::vec2 local) const {
    glm::vec4 p = world * glm::vec4(local, 0.0f, 1.0f);
    return {p.x, p.y};
}

const glm::mat4& WorldMatrix(const GameObject& object) {
    return object.LocalToWorldMatrix();
}

glm::vec3 WorldToLocal(const glm::vec3& world, const GameObject* frame) {
    if (!frame) return world;
    return glm::vec3(glm::inverse(WorldMatrix(*frame)) * glm::vec4(world, 1.0f));
}

// raycastTarget adds nothing here, so changing it alone does not cause a redraw.
void Widget::AddPictureKey(PictureKey& key) const {
    key.Add(width);
    key.Add(height);
    key.Add(pivot);
    key.Add(color);
    key.Add(depth);
}

bool Widget::ContainsCanvasPoint(glm::vec2 canvas) const {
    // Compared in local space, where the rectangle is upright: width 100, pivot 0.5, scale 2 at x
    // 200 spans 100 to 300, and canvas x 290 becomes local 45.
    glm::mat4 inverse = glm::inverse(WorldMatrix(gameObject()));
    glm::vec4 local = inverse * glm::vec4(canvas, 0.0f, 1.0f);
    return LocalRect().Contains({local.x, local.y});
}

void Widget::CanvasCorners(glm::vec2 out[4]) const {
    const glm::mat4& m = WorldMatrix(gameObject());
    Rect r = LocalRect();
    const glm::vec2 local[4] = {
        {r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
    for (int i = 0; i < 4; ++i) {
        glm::vec4 p = m * glm::vec4(local[i], 0.0f, 1.0f);
        out[i] = {p.x, p.y};
    }
}

} // namespace engine::ui
