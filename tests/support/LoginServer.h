#pragma once
// The login flows of the game server, scripted on a GameServer: the token acknowledgement
// ("GetTokenTelegram"), the QR login ("GetQid", then "QrPolling" answered without a token until
// the configured poll, as if the companion app confirmed then), the logins ("LoginToken" and
// "AdminLogin" answer with the player record, "GuestIn" with the tables; the token login must
// carry the issued token), a refused region ("Invalid Country"), failures by command, the
// kick-out push and a close from the server's side.
//
// The settings are public members read at each request, so a test may change them between
// steps. LoopbackFactory hands the client sockets to this server whatever address it asks for,
// so the client's own address builder stays in the path.
#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/NetService.h"
#include "tests/support/GameServer.h"
#include "tests/support/TestWorld.h"
#include "wire/packets/SessionPackets.h"

namespace testing_support {

class LoginServer {
public:
    explicit LoginServer(GameServer& server);
    LoginServer(const LoginServer&) = delete;
    LoginServer& operator=(const LoginServer&) = delete;

    // The session token the token acknowledgements issue and the logins require.
    std::string token = "tok-5f0c2e9a1b7d";
    // The QR login id "GetQid" hands out and "QrPolling" requires.
    std::string qid = "qid-48213";
    // "QrPolling" answers with the token at this poll (counting from 1), without one before.
    int qrPollsUntilToken = 3;
    // "GuestIn" and "QrPolling" answer "Invalid Country : ..." while set.
    bool refuseRegion = false;
    // Commands answered with this error text (and no "Data") instead of their reply.
    std::map<std::string, std::string> failures;
    // The record "LoginToken" and "AdminLogin" answer with, and the tables of every login.
    pktLoginAck loginReply;

    // Pushes "KickOut" with the reason to every connection (or one).
    void KickOut(const std::string& szMsg, int connection = 0);
    // Closes every connection from the server's side.
    void CloseFromServer();

    // Requests of a command received so far, in order.
    std::vector<GameServer::Request> Requests(const std::string& cmd) const;
    int QrPolls() const { return m_qrPolls; }

    static pktLoginAck DefaultLoginReply();

private:
    GameServer& m_server;
    int m_qrPolls = 0;
};

// Sockets to the server, whatever address the client asks for.
engine::net::WebSocketFactory LoopbackFactory(engine::net::NetService& net, const GameServer& server);

// Steps frames of the test world while polling the network sources, until the condition holds.
// A round in which no completion ran sleeps a millisecond so that the kernel can deliver; each
// round is one frame of virtual time, so the condition should not depend on timers the network's
// speed could reach. The round limit only stops a broken test.
template <class Done, class... Sources> bool FramesUntil(TestWorld& world, Done&& done, Sources&... sources) {
    for (int round = 0; round < 20000; ++round) {
        if (done()) return true;
        const std::size_t ran = (std::size_t{0} + ... + sources.Poll());
        world.Frames(1);
        if (ran == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

} // namespace testing_support
