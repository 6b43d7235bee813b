#pragma once
// EmoticonBoard: the emoticons shown over the table (template "EmoticonBoard"). Free emoticons
// come from a pool of ten shown-emoticon objects (EmoticonSlot), at most one started per frame and
// each shown for 3.5 s, several at once; premium emoticons are objects of the board (premium n at
// index n-1, each with a child label "NameLabel"), shown one at a time for 3 s in arrival order.
// The queues outlive a table change: what waits shows at the next table.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "foundation/GameObjectPool.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace engine {
class ComponentKind;
}

class EmoticonBoard : public engine::Component {
public:
    static constexpr int kPoolSize = 10;
    static constexpr double kFreeSeconds = 3.5;
    static constexpr float kPremiumSeconds = 3.0f;

    struct cEmoticon {
        std::string szName; // the sender
        int nIconNo = 0;
        int nType = 1; // chat kind: 1 free, 2 premium
    };

    std::string pfIcon = "EmoticonSlot";
    std::vector<engine::Handle<engine::GameObject>> objPremiums;
    std::deque<cEmoticon> m_Queueemoticon;
    std::deque<cEmoticon> m_QueuePrimium;
    engine::Handle<engine::GameObject> m_objPremium;
    float m_fWaitTime = 0;
    // How far from the board's origin free emoticons appear.
    float spreadX = 380;
    float spreadY = 120;

    static engine::ComponentKind Kind();
    // The board of the running scene, or null.
    static EmoticonBoard* Find();

    void Awake() override;
    void Update() override;

    // Queues an emoticon (kind 1 free, 2 premium; others are ignored).
    void AddEmoticon(const cEmoticon& emoticon);

    const GameObjectPool* pool() const { return m_pool.get(); }

private:
    void ShowFree(const cEmoticon& emoticon);
    void ShowPremium(const cEmoticon& emoticon);
    engine::Routine coReturn(engine::Handle<engine::GameObject> shown);
    std::unique_ptr<GameObjectPool> m_pool;
    std::size_t m_nShown = 0;
};
