/*
 * Shows emoticons sent to the table, in two independent streams. AddEmoticon only queues; Update
 * takes from the queues frame by frame. Free emoticons are pooled icons that may overlap in time,
 * each returned by its own coReturn routine, while premium ones are prebuilt children shown one at
 * a time and timed by Update.
 */
#include "table/EmoticonBoard.h"

#include <iterator>

#include <fmt/format.h>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/res/ComponentRegistry.h"
#include "platform/ui/Label.h"
#include "platform/ui/Markup.h"
#include "table/EmoticonSlot.h"

engine::ComponentKind EmoticonBoard::Kind() {
    return engine::ComponentKind::Of<EmoticonBoard>("EmoticonBoard")
        .Field("pfIcon", &EmoticonBoard::pfIcon)
        .Field("spreadX", &EmoticonBoard::spreadX)
        .Field("spreadY", &EmoticonBoard::spreadY);
}

// Gives null when there is no current world, so callers must check the result.
EmoticonBoard* EmoticonBoard::Find() {
    engine::World* world = engine::World::Current();
    return world ? world->FindObjectOfType<EmoticonBoard>() : nullptr;
}

void EmoticonBoard::Awake() {
    // The premium emoticons are the board's children "Premium_{n}", in the order of n.
    if (objPremiums.empty())
        for (int n = 1;; ++n) {
            // The search stops at the first missing number, so the children must be numbered from
            // 1 without gaps; one after a gap is never collected.
            engine::GameObject* premium = gameObject().Find(fmt::format("Premiums/Premium_{0}", n));
            if (!premium) break;
            premium->SetActive(false);
            objPremiums.emplace_back(premium);
        }
    engine::GameObject* holder = gameObject().Find("Icons");
    m_pool = std::make_unique<GameObjectPool>(pfIcon, kPoolSize, holder ? holder : &gameObject());
}

// An emoticon whose nType is neither 1 nor 2 is dropped without a message.
void EmoticonBoard::AddEmoticon(const cEmoticon& emoticon) {
    if (emoticon.nType == 1)
        m_Queueemoticon.push_back(emoticon);
    else if (emoticon.nType == 2)
        m_QueuePrimium.push_back(emoticon);
}

// At most one free emoticon starts per frame, so a burst of them appears over successive frames. A
// premium one waits until the current one has been hidden.
void EmoticonBoard::Update() {
    if (!m_Queueemoticon.empty()) {
        const cEmoticon next = m_Queueemoticon.front();
        m_Queueemoticon.pop_front();
        ShowFree(next);
    }
    if (!m_objPremium && !m_QueuePrimium.empty()) {
        const cEmoticon next = m_QueuePrimium.front();
        m_QueuePrimium.pop_front();
        ShowPremium(next);
    }
    if (engine::GameObject* premium = m_objPremium.Get()) {
        // Runs in the same frame that showed the premium, so that frame's delta already counts
        // towards its time.
        m_fWaitTime -= static_cast<float>(world().clock().deltaTime());
        if (m_fWaitTime < 0) {
            premium->SetActive(false);
            m_objPremium = {};
        }
    }
}

void EmoticonBoard::ShowFree(const cEmoticon& emoticon) {
    engine::GameObject* shown = m_pool ? m_pool->GetNextObject() : nullptr;
    if (!shown) return;
    // Spread over the board in a fixed pattern (not the shared random source, whose draws the
    // table's other parts replay from a seed).
    static constexpr float kSpotsX[] = {0.0f, -0.6f, 0.6f, -0.3f, 0.3f, -0.9f, 0.9f};
    static constexpr float kSpotsY[] = {0.0f, 0.5f, -0.4f, -0.8f, 0.8f, 0.2f, -0.2f};
    // The seven spots are used in turn: the first emoticon is centred, the second sits at -0.6 *
    // spreadX, 0.5 * spreadY, and the eighth is centred again.
    const std::size_t spot = m_nShown++ % std::size(kSpotsX);
    shown->transform.localPosition = {kSpotsX[spot] * spreadX, kSpotsY[spot] * spreadY, 0.0f};
    if (auto* slot = shown->GetComponent<EmoticonSlot>()) slot->Set(emoticon.szName, emoticon.nIconNo);
    StartCoroutine(coReturn(engine::Handle<engine::GameObject>(shown)));
}

// Holds a handle rather than a pointer across the wait and resolves it only afterwards.
engine::Routine EmoticonBoard::coReturn(engine::Handle<engine::GameObject> shown) {
    co_await engine::Seconds{kFreeSeconds};
    GameObjectPool::freeObject(shown.Get());
}

void EmoticonBoard::ShowPremium(const cEmoticon& emoticon) {
    const int n = emoticon.nIconNo;
    // Numbers start at 1 while the list starts at 0. Testing n < 1 first keeps 0 from becoming a
    // huge index after the subtraction.
    if (n < 1 || static_cast<std::size_t>(n) > objPremiums.size() ||
        !objPremiums[static_cast<std::size_t>(n - 1)]) {
        engine::LogError(fmt::format("# Premium Icon No is out of range : {0}", n));
        // m_objPremium stays empty here, so the refused entry is gone from the queue and Update
        // tries the next one in the following frame.
        return;
    }
    engine::GameObject* premium = objPremiums[static_cast<std::size_t>(n - 1)].Get();
    premium->SetActive(true);
    if (engine::GameObject* name = premium->Find("NameLabel"))
        if (auto* label = name->GetComponent<engine::ui::Label>())
            label->SetText(engine::ui::EscapeMarkup(emoticon.szName));
    m_objPremium = engine::Handle<engine::GameObject>(premium);
    m_fWaitTime = kPremiumSeconds;
}
