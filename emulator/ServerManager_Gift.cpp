// ServerManager: the mailbox. Gifts filed and pushed, listed and received (each once).
#include <fmt/format.h>

#include "emulator/EmulWire.h"
#include "emulator/ServerManager.h"
#include "platform/core/World.h"

// The full amount stays in nAmount, which is what OnPacket_GiftReceive credits later. The wire
// record only shows a saturated copy.
void ServerManager::MakeSendNewGift(GiftType type, std::int64_t amount, const std::string& owner) {
    tblGift gift;
    gift.szNickname = owner;
    gift.nAmount = amount;
    pktGift& g = gift.pGift;
    g.nSn = m_nGiftSn;
    g.szDate = EmulWire::UtcText(world().clock().UtcNow(), "%m-%d %H:%M");
    g.eType = type;
    g.nPrize = EmulWire::Int(amount);
    // This flag decides which balance the gift is paid into on receipt: chips for these two types,
    // Mine for the others.
    g.bUnitChip = type == GiftType::Lotto_C || type == GiftType::SYSTEM;
    g.bReceived = false;
    const int index = static_cast<int>(type) - 1;
    // Types 1 to 4 select an entry of GIFT_TIME, so type 1 gives 2 * 1440 = 2880. A type outside
    // that range gets 0 instead of reading past the array.
    g.nValidMin = index >= 0 && index < static_cast<int>(GIFT_TIME.size()) ? GIFT_TIME[index] * 1440 : 0;
    m_mapGift.emplace(m_nGiftSn, std::move(gift));
    ++m_nGiftSn;
    // Pushed last, so the count sent includes this gift and a gift filed from inside the push gets
    // the next serial.
    if (owner == szSID) SendPacket_GiftNew();
}

// Counted afresh from the mailbox each time, so there is no separate counter to keep in step.
int ServerManager::GiftNewCount() const {
    int count = 0;
    for (const auto& [sn, gift] : m_mapGift)
        if (gift.szNickname == szSID && !gift.pGift.bReceived) ++count;
    return count;
}

void ServerManager::SendPacket_GiftNew() {
    pktGift_New push;
    push.nNewCnt = GiftNewCount();
    Reply(PacketCmd::GIFT_NEW, push);
}

void ServerManager::OnPacket_GiftList(const pktGift_ListReq&) {
    pktGift_ListAck ack;
    std::vector<pktGift> gifts;
    // Received gifts stay listed with their flag set. The map is keyed by serial, so the oldest
    // gift comes first.
    for (const auto& [sn, gift] : m_mapGift)
        if (gift.szNickname == szSID) gifts.push_back(gift.pGift);
    ack.pGifts = std::move(gifts);
    ack.nNewCnt = GiftNewCount();
    Reply(PacketCmd::GIFT_LIST, ack);
}

void ServerManager::OnPacket_GiftReceive(const pktGift_ReceiveReq& req) {
    auto it = m_mapGift.find(req.nSn);
    // Another user's gift gets the same answer as a serial that does not exist.
    if (it == m_mapGift.end() || it->second.szNickname != szSID) {
        Reply(ErrorPacking(PacketCmd::GIFT_RECEIVE, ReturnCode::GiftEmptyError));
        return;
    }
    tblGift& gift = it->second;
    if (gift.pGift.bReceived) {
        Reply(ErrorPacking(PacketCmd::GIFT_RECEIVE, ReturnCode::GiftReceiveError));
        return;
    }
    // Marked before the credit and the reply, so a repeated request, even one made from inside the
    // reply, is refused. The new count below also leaves this gift out.
    gift.pGift.bReceived = true;
    cUser* me = FindUser(szSID);
    if (gift.pGift.bUnitChip)
        me->nChip += gift.nAmount;
    else
        me->nMine += gift.nAmount;
    pktGift_ReceiveAck ack;
    ack.nSn = req.nSn;
    ack.nNewCnt = GiftNewCount();
    ack.pAsset = me->myAsset();
    Reply(PacketCmd::GIFT_RECEIVE, ack);
}
