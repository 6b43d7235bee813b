#pragma once
// The table's calls into its lotto ticket panel beyond opening and closing. The panel lives one
// layer up (panels/) and implements this beside TablePanel, so the controller reaches it through
// its m_LottoPanel slot without knowing the panel's class; Of gives null while the slot holds the
// stand-in.
#include "table/TablePanel.h"
#include "wire/packets/LottoPackets.h"

class LottoTicketPanel {
public:
    virtual ~LottoTicketPanel() = default;
    // A ticket was sold at the table (heard also while the panel is hidden).
    virtual void OnLottoBroadBuy(const pktLotto_BroadBuy& pkt) = 0;
    // The player's balances changed.
    virtual void UpdateAsset() = 0;
    // Redraws the panel's data and drops the selection and the buyer list (after a draw).
    virtual void Clear() = 0;

    static LottoTicketPanel* Of(PanelSlot& slot) { return dynamic_cast<LottoTicketPanel*>(slot.Get()); }
};
