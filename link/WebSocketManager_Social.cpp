// The mentor, the mailbox, friends and chip sending.
#include <fmt/format.h>

#include "foundation/DataManager.h"
#include "foundation/TableHooks.h"
#include "link/WebSocketManager.h"
#include "platform/core/Log.h"
#include "platform/ui/Markup.h"
#include "wire/Redact.h"
// Each command registered here pairs a sender, which leaves a callback waiting, with a handler,
// which updates the player data where the answer carries some and then calls that callback.
void WebSocketManager::SetSocketOn_Social() {
    m_Parser.Handle<cmd::MENTOR_SET>([this](const auto& ack) { OnAck_MentorSet(ack); });
    m_Parser.Handle<cmd::GIFT_LIST>([this](const auto& ack) { OnAck_GiftList(ack); });
    m_Parser.Handle<cmd::GIFT_RECEIVE>([this](const auto& ack) { OnAck_GiftReceive(ack); });
    m_Parser.Handle<cmd::FRIEND_LIST>([this](const auto& ack) { OnAck_FriendList(ack); });
    m_Parser.Handle<cmd::SEARCH_USER>([this](const auto& ack) { OnAck_SearchUser(ack); });
    m_Parser.Handle<cmd::SEND_CHIP>([this](const auto& ack) { OnAck_SendChip(ack); });
    m_Parser.Handle<cmd::SEND_CHIP_LOG>([this](const auto& ack) { OnAck_SendChipLog(ack); });
}

// --- senders ---

void WebSocketManager::Request_MentorSet(const std::string& szMentorName, BoolCallback callback) {
    Wait<cmd::MENTOR_SET>(std::move(callback));
    m_Parser.Send<cmd::MENTOR_SET>(pktMentorSetReq{szMentorName});
}

// Asks for one page with a fixed count of 20; nFromSn tells the server where the page starts.
// OnAck_GiftList merges the pages, so the caller can ask for them one after another.
void WebSocketManager::Request_GiftList(int nFromSn, BoolCallback callback) {
    Wait<cmd::GIFT_LIST>(std::move(callback));
    pktGift_ListReq req;
    req.nCount = 20;
    req.nFromSn = nFromSn;
    m_Parser.Send<cmd::GIFT_LIST>(req);
}

void WebSocketManager::Request_GiftReceive(int nSn, BoolCallback callback) {
    Wait<cmd::GIFT_RECEIVE>(std::move(callback));
    m_Parser.Send<cmd::GIFT_RECEIVE>(pktGift_ReceiveReq{nSn});
}

void WebSocketManager::Request_FriendList(RecordCallback<pktFriendListAck> callback) {
    Wait<cmd::FRIEND_LIST>(std::move(callback));
    m_Parser.Send<cmd::FRIEND_LIST>({});
}

void WebSocketManager::Request_SearchUser(const std::string& szName, BoolCallback callback) {
    Wait<cmd::SEARCH_USER>(std::move(callback));
    m_Parser.Send<cmd::SEARCH_USER>(pktSearchUserReq{szName});
}

void WebSocketManager::Request_SendChip(const std::string& szName, std::int64_t nChip,
                                        StringCallback callback) {
    // The caller's amount has 64 bits but the request holds an int: 3000000000, for one, does not
    // fit where int has 32 bits.
    const std::optional<int> chips = ToWireChips(nChip);
    if (!chips) {
        engine::LogWarning(fmt::format("# SendChip not sent : {0} chips do not fit the request", nChip));
        // A non-empty text means failure, as in OnAck_SendChip. This path returns before Wait, so
        // a callback left by an earlier send is not disturbed; the new one is called directly and
        // therefore checked for null first.
        if (callback) callback("Invalid chip amount");
        return;
    }
    Wait<cmd::SEND_CHIP>(std::move(callback));
    pktSendChipReq req;
    req.szName = szName;
    req.nChip = *chips;
    m_Parser.Send<cmd::SEND_CHIP>(req);
}

void WebSocketManager::Request_SendChipLog(BoolCallback callback) {
    Wait<cmd::SEND_CHIP_LOG>(std::move(callback));
    pktSendChipLogReq req;
    req.nCount = 20;
    m_Parser.Send<cmd::SEND_CHIP_LOG>(req);
}

// --- mentor and user search: only the success counts ---

void WebSocketManager::OnAck_MentorSet(const pAck<AnyRecord>& ack) {
    if (!ack.bSuccess) {
        ShowFailure(ack.Error());
        engine::LogWarning(fmt::format("> MentorSet Fail : {0}", engine::TextForLog(Redact(ack.Error()))));
    }
    Waiting<cmd::MENTOR_SET>()(ack.bSuccess);
}

void WebSocketManager::OnAck_SearchUser(const pAck<AnyRecord>& ack) {
    // Shown to the player but not logged, unlike a failed mentor request.
    if (!ack.bSuccess) ShowFailure(ack.Error());
    Waiting<cmd::SEARCH_USER>()(ack.bSuccess);
}

// --- mailbox ---

void WebSocketManager::OnAck_GiftList(const pAck<pktGift_ListAck>& ack) {
    // The page is read whatever bSuccess says. Without pGifts, both the stored gifts and the
    // counter of new ones stay as they were.
    const pktGift_ListAck& page = ack.Record();
    if (page.pGifts) {
        DataManager& data = *DataManager::instance();
        // The list grows page by page: a gift of a known serial replaces the old one in place.
        for (const pktGift& gift : *page.pGifts)
            data.mapGift.insert_or_assign(gift.nSn, gift);
        data.nGiftNewCnt = page.nNewCnt;
    }
    Waiting<cmd::GIFT_LIST>()(ack.bSuccess);
}

void WebSocketManager::OnAck_GiftReceive(const pAck<pktGift_ReceiveAck>& ack) {
    // Fetched once, before any data changes, because each of the three exits below answers through
    // it.
    const BoolCallback answer = Waiting<cmd::GIFT_RECEIVE>();
    if (!ack.bSuccess) {
        answer(false);
        return;
    }
    const pktGift_ReceiveAck& received = ack.Record();
    DataManager& data = *DataManager::instance();
    // Assets and the counter are taken over before the serial is looked up, so they apply even
    // when the mailbox does not hold the gift and the answer is false.
    if (received.pAsset) data.pAsset = *received.pAsset;
    data.nGiftNewCnt = received.nNewCnt;
    pktGift* gift = data.mapGift.find(received.nSn);
    // A serial the mailbox does not hold: the mailbox reloads its list on false.
    if (!gift) {
        answer(false);
        return;
    }
    // Marked before the table is told, so that a table reading the gift in OnGiftReceived finds it
    // received. With no table registered the mark alone remains.
    gift->bReceived = true;
    if (TableHub* table = FindTableHook<TableHub>(PacketCmd::GIFT_RECEIVE))
        table->OnGiftReceived(received.nSn);
    answer(true);
}

// --- friends and chip sending ---

void WebSocketManager::OnAck_FriendList(const pAck<pktFriendListAck>& ack) {
    // A copy, because the answer is const and a missing friend list is filled in as an empty one.
    // After that, the loop below and the callback can read pFriends whenever the record exists.
    std::optional<pktFriendListAck> list = ack.Data;
    if (list && !list->pFriends) list->pFriends.emplace();
    if (ack.bSuccess && list) {
        DataManager& data = *DataManager::instance();
        // The whole list comes in one answer, so the old one is dropped, unlike the gifts, which
        // are merged. A refusal or an answer without a record keeps the old friends.
        data.mapFriends.clear();
        // A later entry of the same name replaces an earlier one.
        for (const pktFriend& friendRow : *list->pFriends)
            data.mapFriends.insert_or_assign(friendRow.szName, friendRow);
    }
    Waiting<cmd::FRIEND_LIST>()(list);
}

void WebSocketManager::OnAck_SendChip(const pAck<pktSendChipAck>& ack) {
    // A refusal states the chips too, when it carries them.
    if (ack.Data && ack.Data->nMyChip) {
        // The new count is written first because RefreshAsset follows it; an answer without
        // nMyChip leaves the chips alone.
        DataManager::instance()->pAsset.nChip = *ack.Data->nMyChip;
        RefreshAsset(PacketCmd::SEND_CHIP);
    }
    // The callback receives the error text itself, so an empty text stands for success.
    Waiting<cmd::SEND_CHIP>()(std::string(ack.Error()));
}

void WebSocketManager::OnAck_SendChipLog(const pAck<pktSendChipLogAck>& ack) {
    // A success without pLogs empties the stored log; a refusal leaves the previous one in place.
    if (ack.bSuccess)
        DataManager::instance()->m_pSendChipList = ack.Record().pLogs.value_or(std::vector<pktSendChip>{});
    Waiting<cmd::SEND_CHIP_LOG>()(ack.bSuccess);
}
