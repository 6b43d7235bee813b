#pragma once
// The program's network service: one io_context for every WebSocket and HTTP client, polled once
// per frame in the frame's first phase. Nothing here starts a thread or blocks: connections,
// time-outs and transfers are asynchronous, and their events and completions are raised only
// from Poll(), on the caller's (main) thread.
//
// wss:// and https:// verify the server's chain against the system's trusted store (read at the
// first TLS connection, not at start) plus any authority added with AddTrustedCertificate, and its
// name against the certificate, with SNI set.
// ws:// and http:// are allowed only to loopback (127.0.0.1, ::1, localhost); other addresses are
// refused with an error event. Frames and bodies are capped at NetSettings::maxMessageBytes.
//
// Sockets may outlive the service: when it goes, they turn closed without an event (Send returns
// false), and requests still in flight are dropped without their completion.
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "platform/net/WebSocket.h"

namespace boost::asio {
class io_context;
}

namespace engine::net {

struct NetSettings {
    // Largest WebSocket frame (either way) and largest HTTP body accepted.
    std::size_t maxMessageBytes = 1024 * 1024;
    // Time allowed for a WebSocket to connect, finish TLS and upgrade.
    std::chrono::milliseconds connectTimeout{30000};
    // An open WebSocket that hears nothing from the server for this long is cut as lost (its
    // closed event tells the owner, who may reconnect). A ping goes out after half of it, so a
    // server that answers pings stays connected however quiet the game is.
    std::chrono::milliseconds idleTimeout{20000};
    // Time the closing handshake may take, once this side has asked for a close, before the
    // connection is cut. A close the stream starts by itself (the server's close, a frame over
    // the cap) is cut at the keep-alive timer's next tick: at most half the idle time-out later.
    std::chrono::milliseconds closeTimeout{5000};
    // Messages one WebSocket delivers per poll (one frame). The rest wait in the socket's buffer,
    // in order, for the next polls, so a server's flood cannot starve the frames; a flood is
    // logged once a second with its count.
    std::size_t maxMessagesPerPoll = 64;
};

inline constexpr std::chrono::milliseconds kHttpTimeout{30000};

struct HttpResponse {
    int status = 0; // the HTTP status; 0 when no response arrived
    std::string body;
    std::string error; // empty when a response arrived (whatever its status)
    bool timedOut = false;

    bool Ok() const { return error.empty() && status >= 200 && status < 300; }
};

using HttpCallback = std::function<void(const HttpResponse& response)>;

namespace detail {
struct NetCore;
}

class NetService {
public:
    explicit NetService(NetSettings settings = {});
    ~NetService();
    NetService(const NetService&) = delete;
    NetService& operator=(const NetService&) = delete;

    // Runs every completion that is ready, without waiting. Returns how many ran.
    std::size_t Poll();

    // A socket for "ws://host:port/path" or "wss://..."; it starts on Connect(). A bad or refused
    // address still gives a socket, whose Connect() raises OnError and OnClosed at the next poll.
    std::unique_ptr<IWebSocket> MakeWebSocket(const std::string& url);
    // MakeWebSocket as a factory for the link; it refers to this service, which must outlive it.
    WebSocketFactory Factory();

    // GET of an http(s) address; the callback runs once, from a later Poll().
    void HttpGet(const std::string& url, HttpCallback callback);
    void HttpGet(const std::string& url, std::chrono::milliseconds timeout, HttpCallback callback);

    // Trusts one more authority (PEM) besides the system store, for the servers the tests run.
    bool AddTrustedCertificate(const std::string& pem, std::string* error = nullptr);

    const NetSettings& Settings() const;
    // For loopback test servers that share the client's poll.
    boost::asio::io_context& Context();

private:
    std::unique_ptr<detail::NetCore> m_core;
};

} // namespace engine::net
