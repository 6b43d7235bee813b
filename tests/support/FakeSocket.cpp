/*
 * Acts out a socket's life without a network: calls from the code under test are counted or
 * stored, and the Raise methods play the remote side. The factory and its sockets share one list
 * of raw pointers, so either side may be destroyed first.
 */
#include "tests/support/FakeSocket.h"

#include <algorithm>

namespace testing_support {

using engine::net::WebSocketState;

FakeSocket::FakeSocket(std::string url) : m_url(std::move(url)) {}

FakeSocket::~FakeSocket() {
    // The slot is nulled, not erased, so the indexes of the other sockets stay as they were.
    if (m_registry) std::replace(m_registry->begin(), m_registry->end(), this, static_cast<FakeSocket*>(nullptr));
}

void FakeSocket::Connect() {
    ++m_connectCalls;
    m_state = WebSocketState::Connecting;
}

bool FakeSocket::Send(const std::string& text) {
    if (m_state != WebSocketState::Open) {
        m_dropped.push_back(text);
        return false;
    }
    m_sent.push_back(text);
    return true;
}

void FakeSocket::Close() {
    ++m_closeCalls;
    if (m_state == WebSocketState::Connecting || m_state == WebSocketState::Open) m_state = WebSocketState::Closing;
}

void FakeSocket::RaiseOpen() {
    m_state = WebSocketState::Open;
    // Calling a copy lets the handler replace OnOpen or destroy this socket while it runs.
    if (auto handler = OnOpen) handler();
}

void FakeSocket::RaiseMessage(const std::string& text) {
    if (auto handler = OnMessage) handler(text);
}

void FakeSocket::RaiseError(const std::string& error) {
    if (auto handler = OnError) handler(error);
}

void FakeSocket::RaiseClosed(int code, const std::string& reason) {
    m_state = WebSocketState::Closed;
    if (auto handler = OnClosed) handler(code, reason);
}

FakeSocketFactory::FakeSocketFactory() : m_sockets(std::make_shared<std::vector<FakeSocket*>>()) {}

engine::net::WebSocketFactory FakeSocketFactory::Factory() {
    return [sockets = m_sockets](const std::string& url) -> std::unique_ptr<engine::net::IWebSocket> {
        auto socket = std::make_unique<FakeSocket>(url);
        socket->m_registry = sockets;
        sockets->push_back(socket.get());
        return socket;
    };
}

} // namespace testing_support
