// The login commands: the token, guest, token-login and QR-login senders and their handlers. The
// kick-out push is registered here with them; its handler sits with the endings.
#include <fmt/format.h>

#include "foundation/DataManager.h"
#include "foundation/Global.h"
#include "foundation/PanelHooks.h"
#include "foundation/bridges/HttpManager.h"
#include "link/WebSocketManager.h"
#include "platform/core/Log.h"
#include "platform/ui/Markup.h"
#include "wire/Redact.h"

namespace {

constexpr std::string_view kInvalidCountry = "Invalid Country";

// The match is case-sensitive and may sit anywhere in the text: "Login: Invalid Country" counts,
// "invalid country" does not, and neither does an empty error.
bool IsRefusedRegion(std::string_view error) {
    return error.find(kInvalidCountry) != std::string_view::npos;
}

// The token-login request of either login command; only "LoginToken" carries a referral code.
pktLoginTokenReq LoginRequest() {
    // The token is read at the moment of the call, so a token answer must have stored it before
    // either login command is sent. szReferrer stays unset here; Request_Login_Token fills it in
    // afterwards.
    pktLoginTokenReq req;
    req.nPacketVer = Global::instance()->PACKET_VER;
    req.ePlatform = Global::eFLATFORM;
    req.szToken = HttpManager::META_TOKEN();
    return req;
}

// Warns with a failure text from the server; it passes through Redact like every logged message,
// then is cut and escaped (TextForLog).
void LogFailure(std::string_view format, std::string_view error) {
    // The format is a run-time parameter, so fmt does not check it at compile time: it may refer
    // to {0} only, as a text naming any other argument throws here instead of failing the build.
    engine::LogWarning(fmt::format(fmt::runtime(format), engine::TextForLog(Redact(error))));
}

} // namespace

// Both login commands end in OnAck_Login, and the command text passed along tells it which
// callback to answer. The lambdas hold this object by pointer, so it must outlive their
// registration.
void WebSocketManager::SetSocketOn_Login() {
    m_Parser.Handle<cmd::GET_TOKEN_TELEGRAM>([this](const auto& ack) { OnAck_GetTokenTelegram(ack); });
    m_Parser.Handle<cmd::GET_TOKEN_EMAIL>([this](const auto& ack) { OnAck_GetTokenEmail(ack); });
    m_Parser.Handle<cmd::GUEST_IN>([this](const auto& ack) { OnAck_GuestIn(ack); });
    m_Parser.Handle<cmd::LOGIN_TOKEN>([this](const auto& ack) { OnAck_Login(PacketCmd::LOGIN_TOKEN, ack); });
    m_Parser.Handle<cmd::ADMIN_LOGIN>([this](const auto& ack) { OnAck_Login(PacketCmd::ADMIN_LOGIN, ack); });
    m_Parser.Handle<cmd::GET_QID_LOGIN>([this](const auto& ack) { OnAck_GetQid(ack); });
    m_Parser.Handle<cmd::POLLING_QR_LOGIN>([this](const auto& ack) { OnAck_QrPolling(ack); });
    m_Parser.Handle<cmd::KICKOUT>([this](const auto& ack) { OnPacket_KickOut(ack); });
}

// --- senders ---

void WebSocketManager::Request_TokenTelegram(BoolCallback callback) {
    // The callback is put in place before the request goes out, so that the answer finds it
    // waiting. The other senders keep the same order.
    Wait<cmd::GET_TOKEN_TELEGRAM>(std::move(callback));
    pktGetTokenWithTelegramReq req;
    req.initData = DataManager::instance()->USER_ACCOUNT;
    m_Parser.Send<cmd::GET_TOKEN_TELEGRAM>(req);
}

void WebSocketManager::Request_TokenEmail(const std::string& szEmail, BoolCallback callback) {
    Wait<cmd::GET_TOKEN_EMAIL>(std::move(callback));
    pktGetTokenWithEmailReq req;
    req.szEmail = szEmail;
    m_Parser.Send<cmd::GET_TOKEN_EMAIL>(req);
}

void WebSocketManager::Request_GuestIn(BoolCallback callback) {
    Wait<cmd::GUEST_IN>(std::move(callback));
    pktGuestInReq req;
    req.nPacketVer = Global::instance()->PACKET_VER;
    req.szDeviceId = DataManager::DEVICE_UID();
    req.ePlatform = Global::eFLATFORM;
    m_Parser.Send<cmd::GUEST_IN>(req);
}

void WebSocketManager::Request_Login_Token(BoolCallback callback) {
    Wait<cmd::LOGIN_TOKEN>(std::move(callback));
    DataManager& data = *DataManager::instance();
    pktLoginTokenReq req = LoginRequest();
    req.szReferrer = data.PENDING_REFERRER;
    // Taken from the code this request really carries, before a successful answer calls
    // ClearPendingReferrer: "ABC" gives true, an empty text false.
    data.LOGIN_WITH_REFERRER = !req.szReferrer->empty();
    m_Parser.Send<cmd::LOGIN_TOKEN>(req);
}

void WebSocketManager::Request_AdminLogin(BoolCallback callback) {
    Wait<cmd::ADMIN_LOGIN>(std::move(callback));
    // Sends the shared request as it is: no referral code goes out, and LOGIN_WITH_REFERRER keeps
    // its value.
    m_Parser.Send<cmd::ADMIN_LOGIN>(LoginRequest());
}

void WebSocketManager::Request_GetQid(StringCallback callback) {
    Wait<cmd::GET_QID_LOGIN>(std::move(callback));
    m_Parser.Send<cmd::GET_QID_LOGIN>({});
}

void WebSocketManager::Request_QrPolling(BoolCallback callback) {
    Wait<cmd::POLLING_QR_LOGIN>(std::move(callback));
    pktQrPollingReq req;
    // m_szQid is filled by OnAck_GetQid, so polling makes sense only after Request_GetQid has been
    // answered with success.
    req.szQid = m_szQid;
    m_Parser.Send<cmd::POLLING_QR_LOGIN>(req);
}

// --- handlers ---

void WebSocketManager::OnAck_GetTokenTelegram(const pAck<pktGetTokenWithTelegramAck>& ack) {
    if (ack.bSuccess) {
        // The token is stored before the callback runs, so the callback may go straight on to a
        // login request, which reads it back.
        HttpManager::META_TOKEN(ack.Record().accessToken);
    } else {
        LogFailure("# GetToken Fail : {0}", ack.Error());
        // The server's text is shown as it came, never read as colour markup; "[[]" is the
        // client's own bracket written as text.
        CommonManager::ShowEnding(
            fmt::format("GetToken Fail [[]{0}]", engine::ui::EscapeMarkup(ack.Error())));
    }
    Waiting<cmd::GET_TOKEN_TELEGRAM>()(ack.bSuccess);
}

void WebSocketManager::OnAck_GetTokenEmail(const pAck<pktGetTokenWithEmailAck>& ack) {
    if (ack.bSuccess) {
        HttpManager::META_TOKEN(ack.Record().szAccessToken);
    } else {
        // Unlike the Telegram and guest failures, this one opens no ending: the caller learns of
        // it through the false below and decides what the player sees.
        LogFailure("# GetTokenEmail Fail : {0}", ack.Error());
    }
    Waiting<cmd::GET_TOKEN_EMAIL>()(ack.bSuccess);
}

void WebSocketManager::OnAck_GuestIn(const pAck<pktGuestInAck>& ack) {
    if (ack.bSuccess) {
        DataManager& data = *DataManager::instance();
        // Old data is cleared before the new rooms are set; the other way round, the clear could
        // take the fresh rooms with it.
        data.ClearDatas();
        data.SetRoomInfo(ack.Record().pRooms);
    } else if (IsRefusedRegion(ack.Error())) {
        // A refused region ends here: the waiting callback is not called, and no "Guest In Fail"
        // ending is shown.
        NotSeviceArea();
        return;
    } else {
        LogFailure("# GuestIn Fail : {0}", ack.Error());
        CommonManager::ShowEnding(
            fmt::format("Guest In Fail [[]{0}]", engine::ui::EscapeMarkup(ack.Error())));
    }
    Waiting<cmd::GUEST_IN>()(ack.bSuccess);
}

// Serves both login commands with the same data handling. They differ in the log of the whole
// answer, the failure text, the pending referral code and the callback that is answered.
void WebSocketManager::OnAck_Login(std::string_view cmd, const pAck<pktLoginAck>& ack) {
    const bool tokenLogin = cmd == PacketCmd::LOGIN_TOKEN;
    if (tokenLogin) {
        // The answer is rebuilt as one JSON object so that Redact sees all of it in a single text;
        // an absent error or record is written as null.
        wire::Json whole = wire::Json::object();
        whole["bSuccess"] = ack.bSuccess;
        whole["szError"] = ack.szError ? wire::Json(*ack.szError) : wire::Json(nullptr);
        whole["Data"] = ack.Data ? wire::ToJson(*ack.Data) : wire::Json(nullptr);
        engine::Log("- OnAck_Login : " + Redact(wire::Dump(whole)));
    }

    if (ack.bSuccess) {
        const pktLoginAck& reply = ack.Record();
        DataManager& data = *DataManager::instance();
        // The clear must stay ahead of the assignments below, which fill the record anew from this
        // reply.
        data.ClearDatas();
        data.USER_NICKNAME = reply.szNickname;
        data.REFERRAL_CODE = reply.szReferralCode;
        data.MENTOR = reply.szMentorName;
        // A reply without assets resets them to a default pktAsset, so no earlier player's amounts
        // are carried over.
        data.pAsset = reply.pAsset.value_or(pktAsset{});
        // Only a loss sets the flag: a total of -1 gives true, 0 gives false. OnPacket_UserResult
        // keeps the same rule after a round.
        data.bRevival_Profit = reply.nTotalProfit < 0;
        data.pRankerLives = reply.pRankLives;
        // pRankerLives is assigned first because the table is told to refresh here. Outside the
        // lobby scene, or with no table registered, the data simply waits in the record.
        if (CommonManager::IS_LOBBY_SCENE()) {
            if (auto* table = FindShellHook<TableHub>()) table->UpdateRankerLive();
        }
        data.eUSER_TYPE = static_cast<UserType>(reply.eUserType);
        data.SetRoomInfo(reply.pRooms);
        // An absent lotto list, like an absent inventory below, skips its setter, so what
        // ClearDatas left stands.
        if (reply.szLottosList) data.SetLottoPaperList(*reply.szLottosList);
        data.SetShopItem(reply.nShopItems);
        if (reply.pInvens) data.SetInven(*reply.pInvens);
        // Only the token login sent the code, so an admin login leaves it pending; a failed login
        // does too, and the next attempt sends it again.
        if (tokenLogin) data.ClearPendingReferrer();
    } else {
        LogFailure("# Login Fail : {0}", ack.Error());
        // Escaped once for both forms: the token login wraps the text in "Login Fail [...]", the
        // admin login shows it alone.
        const std::string error = engine::ui::EscapeMarkup(ack.Error());
        CommonManager::ShowEnding(tokenLogin ? fmt::format("Login Fail [[]{0}]", error) : error);
    }
    (tokenLogin ? Waiting<cmd::LOGIN_TOKEN>() : Waiting<cmd::ADMIN_LOGIN>())(ack.bSuccess);
}

void WebSocketManager::OnAck_GetQid(const pAck<pktGetQidAck>& ack) {
    // The callback takes only a text and could not tell a refusal from an id, so a refusal goes to
    // the QR panel's hook, when there is one, and the callback is not called.
    if (!ack.bSuccess) {
        LogFailure("# GetQid Fail : {0}", ack.Error());
        if (PanelQrEncode* panel = FindPanelHook<PanelQrEncode>(PacketCmd::GET_QID_LOGIN, false))
            panel->OnHandOffRefused(PacketCmd::GET_QID_LOGIN);
        return;
    }
    // Kept for Request_QrPolling and set before the callback runs, so the callback may start
    // polling at once.
    m_szQid = ack.Record().szQid;
    Waiting<cmd::GET_QID_LOGIN>()(m_szQid);
}

void WebSocketManager::OnAck_QrPolling(const pAck<pktQrPollingAck>& ack) {
    // The region check comes before the record is read and does not look at bSuccess; when it
    // matches, the polling callback is not called.
    if (!ack.Error().empty() && IsRefusedRegion(ack.Error())) {
        NotSeviceArea();
        return;
    }
    const std::string& token = ack.Record().szToken;
    HttpManager::META_TOKEN(token);
    // True needs both a success and a token: a successful poll with an empty token still reports
    // false.
    Waiting<cmd::POLLING_QR_LOGIN>()(ack.bSuccess && !token.empty());
}
