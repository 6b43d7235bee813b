#pragma once
// A game server on loopback for tests: Beast on 127.0.0.1 with a port the system picks, plain or
// TLS (with a certificate made at test time). It speaks the envelope of the game's protocol, one
// JSON object per text frame ({"Cmd":..,"Data":..,"szError":..}), and is scripted by command
// name: On("GetTokenTelegram", handler) answers each such request with the envelopes the handler
// returns; a command without a handler gets no answer. Every request is recorded. A test can also
// push to connected clients, close or drop them, and refuse new ones. Plain HTTP GETs are served
// from routes (OnHttp), for the HTTP client and the web services that the client reads.
//
// The server runs on an io_context polled by the test, never on a thread of its own: either its
// own (call Poll() in the test's loop) or the client's NetService::Context(), so that the client's
// per-frame poll drives both ends (that context must then outlive the server).
#include <boost/asio/io_context.hpp>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/TestCert.h"

namespace testing_support {

struct GameServerOptions {
    bool tls = false;
    TestCert cert{};                  // presented when tls is on; made afresh when left empty
    std::string path = "/api/ws";     // the WebSocket endpoint
};

class GameServer {
public:
    using Options = GameServerOptions;

    struct Request {
        int connection = 0;
        std::string text;                // the frame as received
        std::string cmd;                 // "Cmd", empty when the frame is not an envelope
        nlohmann::ordered_json data;     // "Data", null when missing
    };
    // Returns the envelopes sent back to the requesting client, in order.
    using Handler = std::function<std::vector<nlohmann::ordered_json>(const Request& request)>;

    struct HttpReply {
        int status = 200;
        std::string body;
        std::string contentType = "application/json";
    };
    // Gets the request target (path and query). No reply: the request is never answered.
    using HttpHandler = std::function<std::optional<HttpReply>(const std::string& target)>;

    explicit GameServer(Options options = {});
    explicit GameServer(boost::asio::io_context& io, Options options = {});
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    // Runs what is ready on the server's own context (nothing when it shares the client's).
    std::size_t Poll();

    std::uint16_t Port() const;
    // "ws://127.0.0.1:{port}/api/ws", or wss:// for a TLS server.
    std::string Url(const std::string& host = "127.0.0.1") const;
    // "http://127.0.0.1:{port}{target}", or https://.
    std::string HttpUrl(const std::string& target, const std::string& host = "127.0.0.1") const;
    const TestCert& Cert() const;

    // {"Cmd":cmd,"Data":data,"szError":error}.
    static nlohmann::ordered_json Envelope(const std::string& cmd, nlohmann::ordered_json data = nullptr,
                                           const std::string& error = "");

    void On(const std::string& cmd, Handler handler);
    void OnHttp(const std::string& path, HttpHandler handler);

    // connection 0 means every open connection.
    void Push(const nlohmann::ordered_json& envelope, int connection = 0);
    void PushText(const std::string& text, int connection = 0);
    void CloseConnections(int code = 1000, const std::string& reason = {}, int connection = 0);
    // Cuts the TCP connection without a close handshake.
    void DropConnections(int connection = 0);
    // While refusing, WebSocket upgrades are answered with 503.
    void SetRefusing(bool refusing);
    // The connection stops reading: it answers no request, ping or close, and sends nothing more,
    // but keeps its TCP connection up (a server that hangs).
    void Silence(int connection = 0);
    // Writes bytes straight onto the connection's stream, under the WebSocket framing (a hostile
    // frame header). Meant for silenced connections, whose stream nothing else writes to.
    void PushRaw(const std::string& bytes, int connection = 0);

    const std::vector<Request>& Received() const;
    std::vector<std::string> ReceivedCommands() const;
    int OpenConnections() const;
    // WebSocket connections accepted since the start.
    int Accepted() const;

    struct Impl;

private:
    std::unique_ptr<boost::asio::io_context> m_ownIo; // declared first: it goes last
    std::shared_ptr<Impl> m_impl;
};

} // namespace testing_support
