#pragma once
// LottoGoal: the trigger at the lotto machine's exit. When a collider whose object name holds
// "Ball" enters one of its trigger colliders, it reports the collider to its show panel
// (ShowPanel::BallOut), after the physics step that saw it.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

class ShowPanel;
namespace engine::physics2d {
class Collider2D;
}

class LottoGoal : public engine::Component {
public:
    // The show panel it reports to; the nearest one above it when the scene sets none.
    engine::Handle<ShowPanel> m_Parent;

    void Awake() override;
    void OnTriggerEnter2D(engine::physics2d::Collider2D& other);
};
