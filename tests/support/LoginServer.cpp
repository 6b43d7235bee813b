/*
 * Scripts a GameServer with the login commands: token, guest, operator and QR login. The
 * constructor registers one handler per command, and each builds its answer from this object's
 * members when the request arrives, so a test can change the outcome between requests. The
 * handlers capture this, so the object must be alive whenever one of them runs. Checks run in a
 * fixed order: refusals first, then the request's own data, then the acknowledgement.
 */
#include "tests/support/LoginServer.h"

#include "wire/Record.h"

namespace testing_support {

namespace {

using Json = nlohmann::ordered_json;
using Replies = std::vector<Json>;

// A missing key, a value that is not a string and data that is not an object all give an empty
// string, so callers handle them like an empty field.
std::string TextOf(const Json& data, const char* key) {
    if (!data.is_object()) return {};
    auto it = data.find(key);
    return it != data.end() && it->is_string() ? it->get<std::string>() : std::string();
}

} // namespace

pktLoginAck LoginServer::DefaultLoginReply() {
    pktLoginAck reply;
    reply.szNickname = "Mira";
    reply.eUserType = 1;
    reply.pAsset = pktAsset{};
    reply.pAsset->nChip = 25000;
    reply.pAsset->nMine = 40;
    reply.szReferralCode = "MIRA77";
    reply.szMentorName = "Oren";
    reply.pRankLives = {pktRankLive{}, pktRankLive{}};
    pktRoomInfo full, open;
    full.szName = "Room A";
    // The first room is full at 10 of 10 and the second has 7 places left, so both cases are
    // present by default.
    full.nUser = 10;
    full.nMaxUser = 10;
    open.szName = "Room B";
    open.nUser = 3;
    open.nMaxUser = 10;
    reply.pRooms = {full, open};
    return reply;
}

LoginServer::LoginServer(GameServer& server) : loginReply(DefaultLoginReply()), m_server(server) {
    // A failure configured for the command, as the server sends it: the error and no "Data".
    auto failure = [this](const std::string& cmd, Replies& out) {
        // Returns true when it has added the error envelope, and the calling handler then returns
        // at once.
        auto it = failures.find(cmd);
        if (it == failures.end()) return false;
        out.push_back(GameServer::Envelope(cmd, nullptr, it->second));
        return true;
    };

    server.On("GetTokenTelegram", [this, failure](const GameServer::Request& request) {
        Replies out;
        if (failure(request.cmd, out)) return out;
        if (TextOf(request.data, "initData").empty()) {
            out.push_back(GameServer::Envelope(request.cmd, nullptr, "Invalid initData"));
            return out;
        }
        pktGetTokenWithTelegramAck ack;
        ack.accessToken = token;
        ack.refreshToken = token + "-refresh";
        out.push_back(GameServer::Envelope(request.cmd, wire::ToJson(ack)));
        return out;
    });

    server.On("GuestIn", [this, failure](const GameServer::Request& request) {
        Replies out;
        // The region refusal wins over a failure configured for the same command.
        if (refuseRegion) {
            out.push_back(GameServer::Envelope(request.cmd, nullptr, "Invalid Country : ZZ"));
            return out;
        }
        if (failure(request.cmd, out)) return out;
        pktGuestInAck ack;
        // Guests see the same rooms as a logged-in user, since both lists come from loginReply.
        ack.pRooms = loginReply.pRooms;
        out.push_back(GameServer::Envelope(request.cmd, wire::ToJson(ack)));
        return out;
    });

    // The token login must carry the issued token; the operator login of a direct table start
    // is taken on the server's own terms.
    auto login = [this, failure](const GameServer::Request& request) {
        Replies out;
        if (failure(request.cmd, out)) return out;
        if (request.cmd == "LoginToken" && TextOf(request.data, "szToken") != token) {
            out.push_back(GameServer::Envelope(request.cmd, nullptr, "Invalid Token"));
            return out;
        }
        out.push_back(GameServer::Envelope(request.cmd, wire::ToJson(loginReply)));
        return out;
    };
    server.On("LoginToken", login);
    server.On("AdminLogin", login);

    server.On("GetQid", [this, failure](const GameServer::Request& request) {
        Replies out;
        if (failure(request.cmd, out)) return out;
        pktGetQidAck ack;
        ack.szQid = qid;
        out.push_back(GameServer::Envelope(request.cmd, wire::ToJson(ack)));
        return out;
    });

    server.On("QrPolling", [this, failure](const GameServer::Request& request) {
        Replies out;
        // Each poll counts, even one that is refused below. With qrPollsUntilToken at 3, valid
        // polls 1 and 2 are acknowledged without setting szToken, and the third and later ones
        // carry the token.
        ++m_qrPolls;
        if (refuseRegion) {
            out.push_back(GameServer::Envelope(request.cmd, nullptr, "Invalid Country : ZZ"));
            return out;
        }
        if (failure(request.cmd, out)) return out;
        if (TextOf(request.data, "szQid") != qid) {
            out.push_back(GameServer::Envelope(request.cmd, nullptr, "Invalid Qid"));
            return out;
        }
        pktQrPollingAck ack;
        if (m_qrPolls >= qrPollsUntilToken) ack.szToken = token;
        out.push_back(GameServer::Envelope(request.cmd, wire::ToJson(ack)));
        return out;
    });
}

void LoginServer::KickOut(const std::string& szMsg, int connection) {
    pktKickOut push;
    push.szMsg = szMsg;
    m_server.Push(GameServer::Envelope("KickOut", wire::ToJson(push)), connection);
}

void LoginServer::CloseFromServer() {
    m_server.CloseConnections(1001, "going away");
}

std::vector<GameServer::Request> LoginServer::Requests(const std::string& cmd) const {
    std::vector<GameServer::Request> out;
    for (const auto& request : m_server.Received())
        if (request.cmd == cmd) out.push_back(request);
    return out;
}

// The URL asked for is ignored, so code with a fixed address still reaches the loopback server.
// The server's URL is copied now, while net is held by reference and must outlive the factory.
engine::net::WebSocketFactory LoopbackFactory(engine::net::NetService& net, const GameServer& server) {
    return [&net, url = server.Url()](const std::string&) { return net.MakeWebSocket(url); };
}

} // namespace testing_support
