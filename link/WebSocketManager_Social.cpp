// The mentor, the mailbox, friends and chip sending.
#include "foundation/DataManager.h"
#include "link/WebSocketManager.h"

void WebSocketManager::Request_MentorSet(const std::string& szMentorName, BoolCallback callback) {
    StoreCallback(PacketCmd::MENTOR_SET, std::move(callback));
    m_Parser.Send<cmd::MENTOR_SET>(pktMentorSetReq{szMentorName});
}

void WebSocketManager::Request_GiftList(int nFromSn, BoolCallback callback) {
    StoreCallback(PacketCmd::GIFT_LIST, std::move(callback));
    pktGift_ListReq req;
    req.nCount = 20;
    req.nFromSn = nFromSn;
    m_Parser.Send<cmd::GIFT_LIST>(req);
}

void WebSocketManager::Request_GiftReceive(int nSn, BoolCallback callback) {
    StoreCallback(PacketCmd::GIFT_RECEIVE, std::move(callback));
    m_Parser.Send<cmd::GIFT_RECEIVE>(pktGift_ReceiveReq{nSn});
}

void WebSocketManager::Request_FriendList(RecordCallback<pktFriendListAck> callback) {
    m_cbFriendList = std::move(callback);
    m_Parser.Send<cmd::FRIEND_LIST>({});
}

void WebSocketManager::Request_SearchUser(const std::string& szName, BoolCallback callback) {
    StoreCallback(PacketCmd::SEARCH_USER, std::move(callback));
    m_Parser.Send<cmd::SEARCH_USER>(pktSearchUserReq{szName});
}

void WebSocketManager::Request_SendChip(const std::string& szName, std::int64_t nChip,
                                        StringCallback callback) {
    StoreStringCallback(PacketCmd::SEND_CHIP, std::move(callback));
    pktSendChipReq req;
    req.szName = szName;
    req.nChip = static_cast<int>(nChip);
    m_Parser.Send<cmd::SEND_CHIP>(req);
}

void WebSocketManager::Request_SendChipLog(BoolCallback callback) {
    StoreCallback(PacketCmd::SEND_CHIP_LOG, std::move(callback));
    pktSendChipLogReq req;
    req.nCount = 20;
    m_Parser.Send<cmd::SEND_CHIP_LOG>(req);
}
