// The lotto messages: a ticket purchase, the draw history and the buyers of the current draw.
#include "foundation/DataManager.h"
#include "link/WebSocketManager.h"

void WebSocketManager::Request_LottoBuy(const std::string& szLottoNumber, bool bBuyUnitChip, int nPrice,
                                        BoolCallback callback) {
    StoreCallback(PacketCmd::LOTTO_BUY, std::move(callback));
    pktLotto_BuyReq req;
    req.szLottoNumber = szLottoNumber;
    req.bByChip = bBuyUnitChip;
    req.nPrice = nPrice;
    m_Parser.Send<cmd::LOTTO_BUY>(req);
}

void WebSocketManager::Send_LottoHistoryReq(RecordCallback<pktLotto_HistoryAck> callback) {
    m_cbLottoHistory = std::move(callback);
    pktLotto_HistoryReq req;
    req.nCount = 24;
    m_Parser.Send<cmd::LOTTO_HISTORY>(req);
}

void WebSocketManager::Request_LottoBuyerList(RecordCallback<pktLottoBuyerListAck> callback) {
    m_cbLottoBuyerList = std::move(callback);
    m_Parser.Send<cmd::LOTTO_BUYER_LIST>({});
}
