#pragma once
// LottoHistorySlot (template "Panels/LottoHistorySlot"): one row of the lotto panel's history, a
// past draw: its round (modulo 1000), its time in local time, pool, winning tickets and numbers,
// and a mark when the player won it.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Label.h"
#include "wire/packets/LottoPackets.h"

namespace engine {
class ComponentKind;
}

class LottoHistorySlot : public engine::Component {
public:
    engine::Handle<engine::ui::Label> labelRound, labelDate, labelWinNumber, labelWinCnt, labelPrize;
    engine::Handle<engine::GameObject> objWin;

    static engine::ComponentKind Kind();

    void InitSet(const pktLotto_Result& pkt, bool bWin);
};
