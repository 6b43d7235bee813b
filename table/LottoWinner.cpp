/*
 * Turns the comma-separated winner text of the lotto summary into a row of label slots and moves
 * the row so that one slot is centred. InitSet discards the old slots, builds new ones and centres
 * the first; Update then steps through them on a countdown. Both go through CenterOn, which moves
 * the strip itself, not the slots.
 */
#include "table/LottoWinner.h"

#include <fmt/format.h>

#include "foundation/DataManager.h"
#include "foundation/NumberText.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/res/Resources.h"
#include "platform/ui/Label.h"
#include "platform/ui/Markup.h"
#include "platform/ui/Tween.h"
#include "table/SceneRefs.h"

void LottoWinner::Awake() {
    if (!wrapH) wrapH = table_refs::ComponentAt<engine::ui::Grid>(gameObject(), "Strip");
}

// Only the name is escaped; the colour tags around the prize must stay live markup.
std::string LottoWinner::SlotText(const std::string& szName, std::int64_t nPrize) {
    return fmt::format("{0} [00EF97]{1}[-]", engine::ui::EscapeMarkup(szName), NumberText::N0(nPrize));
}

void LottoWinner::InitSetOn(const engine::Handle<engine::GameObject>& ticker) {
    if (engine::GameObject* object = ticker.Get())
        if (auto* winners = object->GetComponent<LottoWinner>()) winners->InitSet();
}

void LottoWinner::InitSet() {
    m_transWinList.clear();
    m_nCentered = -1;
    engine::ui::Grid* strip = wrapH.Get();
    if (!strip) return;
    // A copy of the child list, so the loop does not walk the strip's own list while slots are
    // being destroyed.
    const std::vector<engine::GameObject*> old = strip->gameObject().children();
    for (engine::GameObject* slot : old) {
        slot->SetActive(false);
        world().Destroy(slot);
    }
    const pktLotto_Brief& info = DataManager::instance()->LOTTO_INFO;
    if (info.szWinners.empty()) return;

    std::size_t start = 0;
    // "a,b" has size 3: start goes 0, 2, 4 and the loop ends after two slots. Because of the <=, a
    // trailing comma adds one slot with an empty name.
    while (start <= info.szWinners.size()) {
        if (m_transWinList.size() == kMaxSlots) {
            engine::LogWarning(
                fmt::format("# LottoWinner : more than {0} winners, the first are shown", kMaxSlots));
            break;
        }
        std::size_t comma = info.szWinners.find(',', start);
        if (comma == std::string::npos) comma = info.szWinners.size();
        const std::string name = info.szWinners.substr(start, comma - start);
        engine::GameObject* slot = engine::Resources::Instance().Instantiate(pfSlot, &strip->gameObject());
        if (!slot) break;
        if (auto* label = slot->GetComponentInChildren<engine::ui::Label>(true))
            label->SetText(SlotText(name, info.nWinPrize));
        m_transWinList.emplace_back(slot);
        start = comma + 1;
    }
    // The slots must be laid out before centring, because CenterOn reads their local positions.
    strip->Reposition();
    CenterOn(0);
}

void LottoWinner::CenterOn(int index) {
    engine::ui::Grid* strip = wrapH.Get();
    if (!strip || index < 0 || index >= static_cast<int>(m_transWinList.size())) return;
    engine::GameObject* slot = m_transWinList[static_cast<std::size_t>(index)].Get();
    if (!slot) return;
    m_nCentered = index;
    glm::vec3 target = strip->gameObject().transform.localPosition;
    // Moving the strip by the slot's negated offset brings that slot to the centre: a slot at x =
    // 300 puts the strip at -300.
    target.x = -slot->transform.localPosition.x;
    if (auto* tween = strip->GetComponent<engine::ui::TweenPosition>()) {
        tween->from = strip->gameObject().transform.localPosition;
        tween->to = target;
        tween->ResetToBeginning();
        tween->PlayForward();
    } else {
        strip->gameObject().transform.localPosition = target;
    }
}

void LottoWinner::Update() {
    if (m_transWinList.size() < 2) return;
    m_fAdmin_ClickTimer -= static_cast<float>(world().clock().deltaTime());
    if (m_fAdmin_ClickTimer >= 0.0f) return;
    // InitSet does not reset the turn count or the timer, so the modulo keeps the index valid when
    // a rebuilt list is shorter: count 7 with 3 slots gives slot 1.
    CenterOn(m_nCurrent % static_cast<int>(m_transWinList.size()));
    ++m_nCurrent;
    m_fAdmin_ClickTimer = kRotateSeconds;
}
