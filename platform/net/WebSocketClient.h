#pragma once
// Internal to platform/net: the IWebSocket that NetService makes. The socket is a thin front;
// each connection attempt is a session object kept alive by its pending operations, so the socket
// may be destroyed at any time (even inside one of its own events) without a dangling handler.
// The session reports to the socket only from completions, that is from inside NetService::Poll.
#include <memory>
#include <string>

#include "platform/net/WebSocket.h"

namespace engine::net {

namespace detail {
struct NetCore;

// What a session tells its socket.
class WsEvents {
public:
    virtual void DeliverOpen() = 0;
    virtual void DeliverMessage(const std::string& text) = 0;
    virtual void DeliverError(const std::string& error) = 0;
    virtual void DeliverClosed(int code, const std::string& reason) = 0;

protected:
    ~WsEvents() = default;
};

class WsSession {
public:
    virtual ~WsSession() = default;
    virtual void Start() = 0;
    virtual void Send(std::string text) = 0;
    virtual void Close() = 0;
    // The socket is gone: raise nothing more and wind the connection down.
    virtual void Detach() = 0;
};
} // namespace detail

class WebSocketClient final : public IWebSocket, private detail::WsEvents {
public:
    WebSocketClient(detail::NetCore& core, std::string url);
    ~WebSocketClient() override;

    void Connect() override;
    bool Send(const std::string& text) override;
    void Close() override;
    WebSocketState GetState() const override { return m_state; }
    const std::string& Url() const override { return m_url; }

    // The service is going away: drop the session and turn closed without an event.
    void Orphan();

private:
    void DeliverOpen() override;
    void DeliverMessage(const std::string& text) override;
    void DeliverError(const std::string& error) override;
    void DeliverClosed(int code, const std::string& reason) override;

    detail::NetCore* m_core;
    std::string m_url;
    WebSocketState m_state = WebSocketState::Closed;
    std::shared_ptr<detail::WsSession> m_session;
};

} // namespace engine::net
