// The operator commands: the point grant, with the balance it brings back, and the operator's
// command text, whose result goes to the table's chat.
#include <fmt/format.h>

#include "foundation/DataManager.h"
#include "foundation/Settings.h"
#include "foundation/TableHooks.h"
#include "foundation/bridges/HttpManager.h"
#include "link/WebSocketManager.h"
#include "platform/core/Log.h"
#include "platform/ui/Markup.h"
#include "wire/Redact.h"

namespace {

constexpr std::string_view kFreeUser = "FreeUser";

// A system line of the table's chat; the text is the server's, shown as it came.
void ChatLine(std::string_view text) {
    if (TableChat* chat = FindTableHook<TableChat>(PacketCmd::ADMIN_CHEAT))
        chat->AddSystemMsg(engine::ui::EscapeMarkup(text));
}

} // namespace

void WebSocketManager::SetSocketOn_Admin() {
    m_Parser.Handle<cmd::ADMIN_GET_POINT>([this](const auto& ack) { OnAck_AdminGetPoint(ack); });
    m_Parser.Handle<cmd::ADMIN_CHEAT>([this](const auto& ack) { OnAck_AdminCheat(ack); });
}

// --- senders ---

void WebSocketManager::SendPacket_AdminGetPoint(BoolCallback callback) {
    Wait<cmd::ADMIN_GET_POINT>(std::move(callback));
    pktAdminGetPointReq req;
    req.eventCode = Settings::Current().GetString(pktAdminGetPointReq::kSettingName,
                                                  pktAdminGetPointReq::kDefaultEventCode);
    m_Parser.Send<cmd::ADMIN_GET_POINT>(req);
}

void WebSocketManager::Request_AdminCheat(const std::string& szCheat, BoolCallback callback) {
    Wait<cmd::ADMIN_CHEAT>(std::move(callback));
    const pktAdminCheatReq req{szCheat};
    engine::Log("- Admin Cheat Req : " + Redact(wire::Dump(wire::ToJson(req))));
    m_Parser.Send<cmd::ADMIN_CHEAT>(req);
}

// --- handlers ---

void WebSocketManager::OnAck_AdminGetPoint(const pAck<pktAdminGetPointAck>& ack) {
    const BoolCallback answer = Waiting<cmd::ADMIN_GET_POINT>();
    if (!ack.bSuccess) {
        answer(false);
        return;
    }
    // The grant is answered once the new balance is in: the balance request waits in the queue of
    // "OrviBalance" like any other, and its answer completes the grant.
    Wait<cmd::ORVI_BALANCE>([this, answer](const std::optional<pktOrviBalanceAck>& balance) {
        if (!balance) {
            engine::LogWarning("# GetPoint : the balance answer has no \"Data\"");
            answer(false);
            return;
        }
        DataManager& data = *DataManager::instance();
        data.OrviAmount = balance->fOrvi;
        data.pAsset.nChip = balance->nMyChip;
        RefreshAsset(PacketCmd::ADMIN_GET_POINT);
        answer(true);
    });
    pktOrviBalanceReq req;
    req.szIdToken = HttpManager::META_TOKEN();
    m_Parser.Send<cmd::ORVI_BALANCE>(req);
}

void WebSocketManager::OnAck_AdminCheat(const pAck<pktAdminCheat2Ack>& ack) {
    if (ack.bSuccess) {
        const pktAdminCheat2Ack& result = ack.Record();
        // The quit takes effect at the end of the frame; the rest of this answer still runs.
        if (result.szResult.find(kFreeUser) != std::string::npos) CommonManager::Exit();
        engine::Log(Redact(wire::Dump(wire::ToJson(result))));
    } else {
        ChatLine(ack.Error());
    }
    ChatLine(ack.Record().szResult);
    Waiting<cmd::ADMIN_CHEAT>()(ack.bSuccess);
}
