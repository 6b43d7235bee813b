// The lotto messages: a ticket purchase, the draw history and the buyers of the current draw.
#include "foundation/DataManager.h"
#include "link/WebSocketManager.h"

// The purchase has a handler of its own because its answer also updates the player data; the other
// two answers change nothing stored and go through Forward.
void WebSocketManager::SetSocketOn_Lotto() {
    m_Parser.Handle<cmd::LOTTO_BUY>([this](const auto& ack) { OnAck_LottoBuy(ack); });
    Forward<cmd::LOTTO_HISTORY>();    // OnAck_LottoHistory
    Forward<cmd::LOTTO_BUYER_LIST>(); // OnAck_LottoBuyerList
}

// --- senders ---

void WebSocketManager::Request_LottoBuy(const std::string& szLottoNumber, bool bBuyUnitChip, int nPrice,
                                        BoolCallback callback) {
    // The callback is registered before the request is sent, so it is in place when OnAck_LottoBuy
    // looks for it.
    Wait<cmd::LOTTO_BUY>(std::move(callback));
    pktLotto_BuyReq req;
    req.szLottoNumber = szLottoNumber;
    req.bByChip = bBuyUnitChip;
    req.nPrice = nPrice;
    m_Parser.Send<cmd::LOTTO_BUY>(req);
}

void WebSocketManager::Send_LottoHistoryReq(RecordCallback<pktLotto_HistoryAck> callback) {
    Wait<cmd::LOTTO_HISTORY>(std::move(callback));
    pktLotto_HistoryReq req;
    req.nCount = 24;
    m_Parser.Send<cmd::LOTTO_HISTORY>(req);
}

void WebSocketManager::Request_LottoBuyerList(RecordCallback<pktLottoBuyerListAck> callback) {
    Wait<cmd::LOTTO_BUYER_LIST>(std::move(callback));
    m_Parser.Send<cmd::LOTTO_BUYER_LIST>({});
}

// --- handlers ---

void WebSocketManager::OnAck_LottoBuy(const pAck<pktLotto_BuyAck>& ack) {
    if (ack.bSuccess) {
        const pktLotto_BuyAck& bought = ack.Record();
        DataManager& data = *DataManager::instance();
        // The assets are optional even in a successful answer; without them the stored ones stay
        // as they are.
        if (bought.pAsset) data.pAsset = *bought.pAsset;
        // The ticket as the server confirmed it.
        data.AddLottoPaper(bought.szLottoNumber);
    }
    // Answered last, so a callback that reads DataManager already finds the new assets and ticket.
    // A refusal gets here too, as false, with nothing stored.
    Waiting<cmd::LOTTO_BUY>()(ack.bSuccess);
}
