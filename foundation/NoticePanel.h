#pragma once
// The table scene's news ticker: jackpot lines (and server notices, when delivered) scroll from
// right to left across a clipped strip at 70 units per second. A new label starts at the panel's
// right edge, or right behind the last label when that one has not fully come in yet; a label is
// removed once its right end has passed the panel's left edge, one per frame at most. The strip
// stands still while no label is left.
//
// A component of the table scene; the scene supplies the clipping panel, the moving strip and the
// label template (a plain label when none is given), before the component's creation step (the
// panel's width is taken then), so it builds the ticker inside a World::Batch.
#include <deque>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/res/Resources.h"

namespace engine::ui {
class Panel;
}

class NoticePanel : public engine::Component {
public:
    static constexpr float kScrollSpeed = 70.0f;
    static constexpr float kLabelGap = 40.0f;

    struct cBoard {
        engine::Handle<engine::GameObject> trans;
        float fWidth = 0;
    };

    engine::Handle<engine::ui::Panel> panelBoard;
    engine::Handle<engine::GameObject> transScroll;
    // Makes one label object under the strip; null: a plain white label.
    engine::Resources::TemplateBuilder pfLabel;

    // Adds the text and logs it.
    void AddNotice(const std::string& text);
    // Adds the text (the table's jackpot lines).
    void AddBoard(const std::string& text);

    const std::deque<cBoard>& boards() const { return m_BoardQueue; }
    float endPos() const { return fEndPos; }

    void Awake() override;
    void LateUpdate() override;

private:
    float m_fPanelSizeX = 0;
    std::deque<cBoard> m_BoardQueue;
    float fEndPos = 0;
};
