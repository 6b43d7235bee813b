#pragma once
// A scrolling list: the content object (a child) moves inside the viewport of the panel on the
// same object, which should clip. Dragging moves the content along the allowed axis; on release
// content dragged past its bounds springs back. The constrain offset is how far the content has
// to move to lie back within the viewport (0 when it does): negative vertically when the content
// is dragged up past its last row.
#include <glm/vec2.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/ui/Event.h"
#include "platform/ui/PointerHandler.h"

namespace engine::ui {

class Panel;

class ScrollView : public Component, public PointerHandler {
public:
    enum class Movement { Horizontal, Vertical, Unrestricted };
    Movement movement = Movement::Vertical;
    Handle<GameObject> content;
    // Seconds the spring takes to bring dragged-out content most of the way back.
    float springTime = 0.15f;
    Event<> onDragFinished;

    // Puts the content back at its start (top-left of the viewport).
    void ResetPosition();
    glm::vec2 ConstrainOffset();
    bool isDragging() const { return m_dragging; }

    void Awake() override;
    void Update() override;
    bool OnBeginDrag(const PointerEvent&) override;
    bool OnDrag(const PointerEvent& e) override;
    bool OnEndDrag(const PointerEvent&) override;

private:
    // Bounds of the content's widgets in this object's local space; false when it has none.
    bool ContentBounds(glm::vec2& lo, glm::vec2& hi);
    void Viewport(glm::vec2& lo, glm::vec2& hi);
    glm::vec2 m_start{0.0f};
    bool m_haveStart = false;
    bool m_dragging = false;
};

} // namespace engine::ui
