// The mate bets: the three days' record, a bet on tomorrow, its broadcast and the history.
#include "foundation/DataManager.h"
#include "link/WebSocketManager.h"

void WebSocketManager::Request_MateInfo(RecordCallback<pktMate_InfoAck> callback) {
    m_cbMateInfo = std::move(callback);
    m_Parser.Send<cmd::MATE_INFO>({});
}

void WebSocketManager::Send_MateBetReq(int nCount, std::int64_t nBetChip, BoolCallback callback) {
    StoreCallback(PacketCmd::MATE_BET, std::move(callback));
    pktMate_BuyReq req;
    req.nMyCount = nCount;
    req.nMyBetChip = static_cast<int>(nBetChip);
    m_Parser.Send<cmd::MATE_BET>(req);
}

void WebSocketManager::Request_MateHistoryReq(RecordCallback<pktMate_HistoryAck> callback) {
    m_cbMateHistory = std::move(callback);
    pktMate_HistoryReq req;
    req.nCount = 24;
    m_Parser.Send<cmd::MATE_HISTORY>(req);
}
