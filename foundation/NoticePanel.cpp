/*
 * Runs a line of notices from right to left through a clipped panel. AddBoard places each label on
 * a shared strip and queues it; LateUpdate moves the strip, not the labels, and destroys a label
 * once it has left on the left.
 */
#include "foundation/NoticePanel.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"

void NoticePanel::Awake() {
    if (engine::ui::Panel* panel = panelBoard.Get()) m_fPanelSizeX = panel->clipSize.x / 2;
}

void NoticePanel::AddNotice(const std::string& text) {
    engine::Log("> Add Notice  : " + text);
    AddBoard(text);
}

void NoticePanel::AddBoard(const std::string& text) {
    engine::GameObject* strip = transScroll.Get();
    if (!strip) {
        engine::LogWarning("# NoticePanel: no strip to add to");
        return;
    }
    engine::GameObject* object = pfLabel ? pfLabel(strip) : nullptr;
    if (!object) {
        object = world().CreateObject("Notice", strip);
        auto* plain = object->AddComponent<engine::ui::Label>();
        plain->fontSize = 36;
        plain->pivot = {0.0f, 0.5f};
    }
    auto* label = object->GetComponentInChildren<engine::ui::Label>(true);
    if (label) label->SetText(text);
    const float width = (label ? label->printedSize().x : 0.0f) + kLabelGap;

    // The panel's right edge in strip coordinates. With a half width of 400 and the strip at -150
    // it is 550: a notice starts there if fEndPos is 300, but at 700, behind the last one, if
    // fEndPos is 700.
    const float rightEdge = m_fPanelSizeX - strip->transform.localPosition.x;
    fEndPos = std::max(fEndPos, rightEdge);
    object->transform.localPosition.x = fEndPos;
    fEndPos += width;

    m_BoardQueue.push_back({object, width});
}

void NoticePanel::LateUpdate() {
    if (m_BoardQueue.empty()) return;
    engine::GameObject* strip = transScroll.Get();
    if (!strip) return;
    strip->transform.localPosition.x -= kScrollSpeed * float(world().clock().deltaTime());
    const float stripX = strip->transform.localPosition.x;
    for (auto it = m_BoardQueue.begin(); it != m_BoardQueue.end(); ++it) {
        engine::GameObject* label = it->trans.Get();
        const float labelX = label ? label->transform.localPosition.x : 0.0f;
        // With a half width of 400, a label at 550 and a width of 250, the label goes once the
        // strip passes -1200.
        if (!label || m_fPanelSizeX + stripX + labelX + it->fWidth < 0) {
            // Labels stand in ascending order, so this is the oldest one.
            if (label) world().Destroy(label);
            m_BoardQueue.erase(it);
            break;
        }
    }
}
