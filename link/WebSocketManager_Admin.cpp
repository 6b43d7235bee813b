// The operator commands: the point grant and the operator's command text.
#include "foundation/Settings.h"
#include "link/WebSocketManager.h"

void WebSocketManager::SendPacket_AdminGetPoint(BoolCallback callback) {
    StoreCallback(PacketCmd::ADMIN_GET_POINT, std::move(callback));
    pktAdminGetPointReq req;
    req.eventCode = Settings::Current().GetString(pktAdminGetPointReq::kSettingName,
                                                  pktAdminGetPointReq::kDefaultEventCode);
    m_Parser.Send<cmd::ADMIN_GET_POINT>(req);
}

void WebSocketManager::Request_AdminCheat(const std::string& szCheat, BoolCallback callback) {
    StoreCallback(PacketCmd::ADMIN_CHEAT, std::move(callback));
    m_Parser.Send<cmd::ADMIN_CHEAT>(pktAdminCheatReq{szCheat});
}
