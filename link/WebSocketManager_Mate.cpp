// The mate bets: the three days' record, a bet on tomorrow, its broadcast and the history.
#include <fmt/format.h>

#include "foundation/DataManager.h"
#include "foundation/PanelHooks.h"
#include "link/WebSocketManager.h"
#include "platform/core/Log.h"

// A bet's answer may carry new assets, so it needs a handler before its callback runs. The
// broadcast has no waiting callback at all and goes to the mate panel.
void WebSocketManager::SetSocketOn_Mate() {
    Forward<cmd::MATE_INFO>(); // OnAck_MateInfo
    m_Parser.Handle<cmd::MATE_BET>([this](const auto& ack) { OnAck_MateBet(ack); });
    m_Parser.Handle<cmd::MATE_BET_BROAD>([this](const auto& ack) { OnBroad_MateBet(ack); });
    Forward<cmd::MATE_HISTORY>(); // OnAck_MateHistory
}

// --- senders ---

void WebSocketManager::Request_MateInfo(RecordCallback<pktMate_InfoAck> callback) {
    Wait<cmd::MATE_INFO>(std::move(callback));
    m_Parser.Send<cmd::MATE_INFO>({});
}

void WebSocketManager::Send_MateBetReq(int nCount, std::int64_t nBetChip, BoolCallback callback) {
    // The caller counts chips in 64 bits but the request holds an int. With a 32-bit int,
    // 3,000,000,000 chips cannot be carried, so such a bet is refused here rather than sent with a
    // changed amount.
    const std::optional<int> chips = ToWireChips(nBetChip);
    if (!chips) {
        engine::LogWarning(fmt::format("# MateBet not sent : {0} chips do not fit the request", nBetChip));
        // Answered on the spot and before Wait, so no callback is left waiting for an answer to a
        // request that was not sent.
        if (callback) callback(false);
        return;
    }
    Wait<cmd::MATE_BET>(std::move(callback));
    pktMate_BuyReq req;
    req.nMyCount = nCount;
    req.nMyBetChip = *chips;
    m_Parser.Send<cmd::MATE_BET>(req);
}

void WebSocketManager::Request_MateHistoryReq(RecordCallback<pktMate_HistoryAck> callback) {
    Wait<cmd::MATE_HISTORY>(std::move(callback));
    pktMate_HistoryReq req;
    req.nCount = 24;
    m_Parser.Send<cmd::MATE_HISTORY>(req);
}

// --- handlers ---

void WebSocketManager::OnAck_MateBet(const pAck<pktMate_BetAck>& ack) {
    if (ack.bSuccess) {
        if (const auto& asset = ack.Record().pAsset) DataManager::instance()->pAsset = *asset;
    }
    Waiting<cmd::MATE_BET>()(ack.bSuccess);
}

void WebSocketManager::OnBroad_MateBet(const pAck<pktMate_BroadBet>& ack) {
    const pktMate_BroadBet& bet = ack.Record();
    // Without a panel to show it the broadcast is dropped, since nothing of it is stored.
    if (PanelMate* panel = FindPanelHook<PanelMate>(PacketCmd::MATE_BET_BROAD, true)) panel->OnBroadBuy(bet);
}
