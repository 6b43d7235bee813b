/*
 * Moves a content object inside a viewport by drag events and a per-frame spring. Both rest on
 * ConstrainOffset, which measures the content's widgets against the viewport in this object's
 * local space at their current place. While a drag is on, Update leaves the content alone; once it
 * ends, Update closes the remaining offset a share at a time.
 */
#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Widget.h"

namespace engine::ui {

void ScrollView::Awake() {
    // Without an assigned content the first child is taken, and its position now becomes the start
    // that ResetPosition returns to.
    if (!content && !gameObject().children().empty()) content = Handle<GameObject>(gameObject().children().front());
    if (GameObject* c = content.Get()) {
        m_start = glm::vec2(c->transform.localPosition);
        m_haveStart = true;
    }
}

void ScrollView::Viewport(glm::vec2& lo, glm::vec2& hi) {
    if (Panel* p = gameObject().GetComponent<Panel>()) {
        lo = p->clipOffset - p->clipSize * 0.5f;
        hi = p->clipOffset + p->clipSize * 0.5f;
    } else {
        lo = {-kCanvasWidth / 2, -kCanvasHeight / 2};
        hi = {kCanvasWidth / 2, kCanvasHeight / 2};
    }
}

bool ScrollView::ContentBounds(glm::vec2& lo, glm::vec2& hi) {
    GameObject* c = content.Get();
    if (!c) return false;
    // Widget corners come in canvas coordinates; the inverse matrix brings them into the space
    // Viewport uses.
    glm::mat4 toLocal = glm::inverse(WorldMatrix(gameObject()));
    bool any = false;
    // The bounds start inside out so that the first corner replaces both.
    lo = glm::vec2(1e9f);
    hi = glm::vec2(-1e9f);
    for (Widget* w : c->GetComponentsInChildren<Widget>()) {
        glm::vec2 corners[4];
        w->CanvasCorners(corners);
        for (glm::vec2 k : corners) {
            glm::vec2 p = glm::vec2(toLocal * glm::vec4(k, 0, 1));
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
            any = true;
        }
    }
    return any;
}

// With a view from -200 to 200, content 300 high whose top is at 100 gives off.y = 100, which
// lifts it to the top edge. Content 1000 high dragged up until its bottom is at -150 gives -50,
// which closes the gap below it. Without widgets the offset is zero.
glm::vec2 ScrollView::ConstrainOffset() {
    glm::vec2 lo, hi, vlo, vhi;
    if (!ContentBounds(lo, hi)) return {0, 0};
    Viewport(vlo, vhi);
    glm::vec2 off{0, 0};
    // Per axis: content smaller than the view sticks to the top / left; larger content must cover it.
    float h = hi.y - lo.y, vh = vhi.y - vlo.y;
    if (h <= vh)
        off.y = vhi.y - hi.y;
    else if (hi.y < vhi.y)
        off.y = vhi.y - hi.y;
    else if (lo.y > vlo.y)
        off.y = vlo.y - lo.y;
    float w = hi.x - lo.x, vw = vhi.x - vlo.x;
    if (w <= vw)
        off.x = vlo.x - lo.x;
    else if (lo.x > vlo.x)
        off.x = vlo.x - lo.x;
    else if (hi.x < vhi.x)
        off.x = vhi.x - hi.x;
    if (movement == Movement::Vertical) off.x = 0;
    if (movement == Movement::Horizontal) off.y = 0;
    return off;
}

void ScrollView::ResetPosition() {
    GameObject* c = content.Get();
    if (!c) return;
    // Content assigned after Awake has no recorded start yet, so its present position is taken.
    if (!m_haveStart) Awake();
    c->transform.localPosition.x = m_start.x;
    c->transform.localPosition.y = m_start.y;
    // The start must be restored first, because the offset is measured from where the content is
    // now.
    glm::vec2 off = ConstrainOffset();
    c->transform.localPosition.x += off.x;
    c->transform.localPosition.y += off.y;
}

bool ScrollView::OnBeginDrag(const PointerEvent&) {
    m_dragging = true;
    return true;
}

bool ScrollView::OnDrag(const PointerEvent& e) {
    GameObject* c = content.Get();
    if (!c) return true;
    glm::vec2 d = e.delta;
    if (movement == Movement::Vertical) d.x = 0;
    if (movement == Movement::Horizontal) d.y = 0;
    // Past the bounds the content follows the pointer at half speed.
    glm::vec2 off = ConstrainOffset();
    if (off.x != 0) d.x *= 0.5f;
    if (off.y != 0) d.y *= 0.5f;
    c->transform.localPosition.x += d.x;
    c->transform.localPosition.y += d.y;
    return true;
}

bool ScrollView::OnEndDrag(const PointerEvent&) {
    // Cleared before the event, so listeners already see isDragging() as false.
    m_dragging = false;
    onDragFinished.Invoke();
    return true;
}

void ScrollView::Update() {
    GameObject* c = content.Get();
    if (!c || m_dragging) return;
    glm::vec2 off = ConstrainOffset();
    // The spring only approaches its goal, so the last half unit is closed in one step.
    if (std::abs(off.x) < 0.5f && std::abs(off.y) < 0.5f) {
        c->transform.localPosition.x += off.x;
        c->transform.localPosition.y += off.y;
        return;
    }
    float dt = float(world().clock().deltaTime());
    // The share left after a frame is exp(-3 * dt / springTime), and these shares multiply over
    // frames, so the speed does not depend on the frame rate. After springTime seconds about 5% is
    // left; a springTime of 0 jumps at once.
    float k = springTime > 0 ? 1.0f - std::exp(-3.0f * dt / springTime) : 1.0f;
    c->transform.localPosition.x += off.x * k;
    c->transform.localPosition.y += off.y * k;
}

} // namespace engine::ui
