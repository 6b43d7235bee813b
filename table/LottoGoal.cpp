/*
 * Connects the trigger colliders on its object to a show panel: Awake finds the panel and installs
 * the callbacks, and OnTriggerEnter2D filters by object name before passing the collider on.
 */
#include "table/LottoGoal.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "table/ShowPanel.h"

void LottoGoal::Awake() {
    if (!m_Parent)
        for (engine::GameObject* up = gameObject().parent(); up && !m_Parent; up = up->parent())
            m_Parent = up->GetComponent<ShowPanel>();
    // The callback holds a handle instead of a bare pointer, so it does nothing once the handle no
    // longer resolves.
    for (auto* collider : gameObject().GetComponents<engine::physics2d::Collider2D>())
        if (collider->isTrigger)
            collider->onTriggerEnter =
                [self = engine::Handle<LottoGoal>(this)](engine::physics2d::Collider2D& other) {
                    if (LottoGoal* goal = self.Get()) goal->OnTriggerEnter2D(other);
                };
}

void LottoGoal::OnTriggerEnter2D(engine::physics2d::Collider2D& other) {
    if (other.gameObject().name().find("Ball") == std::string::npos) return;
    if (ShowPanel* panel = m_Parent.Get()) panel->BallOut(other);
}
