#pragma once
// LottoWinner: the table's ticker of the last draw's winners, under the lotto corner. A strip of
// slots (one per winning ticket: the name and the prize) shows one slot at a time through the
// clipping panel on the ticker's object; with two or more slots it turns to the next one every
// 15 s, the first turn coming at once. The controller rebuilds it when a table's state arrives
// and when a lotto show starts.
//
// Winner names come from other players and are shown literally. A summary naming more than
// kMaxSlots winners shows the first kMaxSlots.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Grid.h"

class LottoWinner : public engine::Component {
public:
    static constexpr float kRotateSeconds = 15.0f;
    static constexpr std::size_t kMaxSlots = 50;

    std::string pfSlot = "LottoWinnerSlot"; // template of one winner label
    engine::Handle<engine::ui::Grid> wrapH; // the strip of slots
    std::vector<engine::Handle<engine::GameObject>> m_transWinList;
    int m_nCurrent = 0;
    float m_fAdmin_ClickTimer = 0.0f;

    void Awake() override;
    void Update() override;

    // Rebuilds the slots from the lotto summary of the player data record.
    void InitSet();
    // InitSet of the ticker on that object (the controller's lotto corner), when it has one.
    static void InitSetOn(const engine::Handle<engine::GameObject>& ticker);
    // The slot the strip is centred on (-1 before any).
    int CenteredIndex() const { return m_nCentered; }

    // "{0} [00EF97]{1:N0}[-]" with the name shown literally.
    static std::string SlotText(const std::string& szName, std::int64_t nPrize);

private:
    void CenterOn(int index);
    int m_nCentered = -1;
};
