#pragma once
// A stand-in for the WebSocket: it records what is sent and lets the test raise the open,
// message, error and closed events by hand. Like the real socket, it sends only while open (a
// send in any other state returns false and is kept in Dropped()). Close() only asks: the closed
// event comes when the test raises it.
//
// FakeSocketFactory hands out fake sockets through an engine::net::WebSocketFactory and keeps
// track of them; a socket its owner has destroyed reads as null.
#include <memory>
#include <string>
#include <vector>

#include "platform/net/WebSocket.h"

namespace testing_support {

class FakeSocket final : public engine::net::IWebSocket {
public:
    explicit FakeSocket(std::string url);
    ~FakeSocket() override;

    void Connect() override;
    bool Send(const std::string& text) override;
    void Close() override;
    engine::net::WebSocketState GetState() const override { return m_state; }
    const std::string& Url() const override { return m_url; }

    // Test side.
    void RaiseOpen();
    void RaiseMessage(const std::string& text);
    void RaiseError(const std::string& error);
    void RaiseClosed(int code = 1000, const std::string& reason = {});

    const std::vector<std::string>& Sent() const { return m_sent; }
    const std::vector<std::string>& Dropped() const { return m_dropped; }
    int ConnectCalls() const { return m_connectCalls; }
    int CloseCalls() const { return m_closeCalls; }

private:
    friend class FakeSocketFactory;

    std::string m_url;
    engine::net::WebSocketState m_state = engine::net::WebSocketState::Closed;
    std::vector<std::string> m_sent;
    std::vector<std::string> m_dropped;
    int m_connectCalls = 0;
    int m_closeCalls = 0;
    std::shared_ptr<std::vector<FakeSocket*>> m_registry;
};

class FakeSocketFactory {
public:
    FakeSocketFactory();

    engine::net::WebSocketFactory Factory();

    // Sockets made so far, in order; a destroyed one is null.
    int Count() const { return static_cast<int>(m_sockets->size()); }
    FakeSocket* At(int index) const { return m_sockets->at(static_cast<std::size_t>(index)); }
    FakeSocket* Last() const { return m_sockets->empty() ? nullptr : m_sockets->back(); }

private:
    std::shared_ptr<std::vector<FakeSocket*>> m_sockets;
};

} // namespace testing_support
