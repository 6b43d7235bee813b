#include "platform/net/WebSocketClient.h"

#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <chrono>
#include <exception>
#include <fmt/format.h>

#include "platform/core/Log.h"
#include "platform/core/StopRequest.h"
#include "platform/net/FrameOutbox.h"
#include "platform/net/NetCore.h"
#include "platform/net/Transport.h"

namespace engine::net {
namespace detail {
namespace {

namespace websocket = beast::websocket;

constexpr int kCloseAbnormal = 1006;

// A connection that never starts (bad or refused address): it reports its error at the next poll.
class FailedSession final : public WsSession, public std::enable_shared_from_this<FailedSession> {
public:
    FailedSession(asio::io_context& io, WsEvents* events, std::string error)
        : m_io(io), m_events(events), m_error(std::move(error)) {}

    void Start() override {
        asio::post(m_io, [self = shared_from_this()] {
            if (self->m_events) self->m_events->DeliverError(self->m_error);
            if (self->m_events) self->m_events->DeliverClosed(kCloseAbnormal, self->m_error);
        });
    }
    void Send(std::string) override {}
    void Close() override {}
    void Detach() override { m_events = nullptr; }

private:
    asio::io_context& m_io;
    WsEvents* m_events;
    std::string m_error;
};

template <bool Tls>
class BeastSession final : public WsSession, public std::enable_shared_from_this<BeastSession<Tls>> {
public:
    BeastSession(NetCore& core, Url url, WsEvents* events)
        : m_ws(MakeLayer<websocket::stream<Stream<Tls>>, Tls>(core.io, core.tls)),
          m_opener(m_ws.next_layer()),
          m_outbox(
              m_ws, [this](const error_code& ec) { Fail(DescribeError(ec)); },
              [this](const error_code&) { Finish(CloseCode(1000), CloseReason()); }),
          m_url(std::move(url)), m_maxBytes(core.settings.maxMessageBytes), m_settings(core.settings),
          m_core(core), m_events(events) {}

    void Start() override {
        auto self = this->shared_from_this();
        m_opener.Arm(m_settings.connectTimeout, self);
        m_opener.Open(m_url, [self](const std::string& error) { self->OnTransport(error); });
    }

    void Send(std::string text) override {
        if (m_open && !m_finished) m_outbox.Push(std::move(text), this->shared_from_this());
    }

    void Close() override {
        if (m_finished) return;
        m_closeAsked = true;
        if (m_open)
            m_outbox.Close(websocket::close_code::normal, this->shared_from_this());
        else
            m_opener.Cancel(); // the pending step completes with an error and finishes
    }

    void Detach() override {
        m_events = nullptr;
        Close();
    }

private:
    void OnTransport(const std::string& error) {
        if (m_closeAsked) return Finish(1000, {});
        if (!error.empty()) return Fail(error);
        // The opener's deadline bounds the upgrade; the stream's own timer starts once it is open.
        m_ws.set_option(websocket::stream_base::timeout{websocket::stream_base::none(),
                                                        websocket::stream_base::none(), false});
        m_ws.read_message_max(m_maxBytes);
        auto self = this->shared_from_this();
        m_ws.async_handshake(m_url.HostHeader(), m_url.target,
                             [self](const error_code& ec) { self->OnHandshake(ec); });
    }

    void OnHandshake(const error_code& ec) {
        m_opener.Disarm();
        if (m_closeAsked) return Finish(1000, {});
        if (ec)
            return Fail(m_opener.TimedOut() ? "timed out" : "WebSocket upgrade failed: " + DescribeError(ec));
        m_open = true;
        KeepAlive();
        if (m_events) m_events->DeliverOpen();
        // The open handler may have closed or dropped the socket; the read still runs so that a
        // close handshake can complete.
        if (!m_finished) Read();
    }

    // A server that neither speaks nor answers a ping within the idle time-out is cut. The same
    // timer bounds a close that the stream starts by itself (the server's close, a refused frame):
    // it then cuts the connection at its next tick, at most half the idle time-out later, if the
    // server has not finished the handshake. A close this side asks for gets the close time-out.
    void KeepAlive() {
        websocket::stream_base::timeout t;
        t.handshake_timeout = m_settings.closeTimeout;
        t.idle_timeout = m_settings.idleTimeout;
        t.keep_alive_pings = true;
        m_ws.set_option(t);
    }

    void Read() {
        auto self = this->shared_from_this();
        m_ws.async_read(m_buffer, [self](const error_code& ec, std::size_t) { self->OnRead(ec); });
    }

    void OnRead(const error_code& ec) {
        if (ec == websocket::error::closed) return Finish(CloseCode(1000), CloseReason());
        if (ec == websocket::error::message_too_big)
            return Fail(fmt::format("A frame from the server exceeds the {}-byte cap", m_maxBytes), 1009);
        if (ec) {
            if (m_closeAsked) return Finish(1000, {});
            if (ec == beast::error::timeout)
                return Fail(
                    fmt::format("The server did not answer for {} ms", m_settings.idleTimeout.count()));
            // Only the stream's timer closes the socket under a read that this side did not close:
            // it cut a close that the server did not finish (after a refused frame, say).
            if (ec == asio::error::operation_aborted || ec == asio::error::bad_descriptor)
                return Fail("The server did not finish closing the connection");
            return Fail(DescribeError(ec));
        }
        std::string text = beast::buffers_to_string(m_buffer.data());
        m_buffer.consume(m_buffer.size());
        if (!m_ws.got_text())
            LogWarning(fmt::format("# WebSocket: a binary frame of {} bytes was ignored", text.size()));
        else if (m_events)
            m_events->DeliverMessage(text);
        if (m_finished) return;
        if (CountMessage()) return Read();
        // The next message waits in the socket's buffer for the next poll.
        m_core.resumeNextPoll.push_back([self = this->shared_from_this()] {
            if (!self->m_finished && !self->m_closeAsked) self->Read();
        });
    }

    // Counts a delivered message; false when this poll has had its share (or the program is
    // stopping, so the frame ends now). Logs a flood once a second with its count.
    bool CountMessage() {
        if (m_pollSeq != m_core.pollSeq) {
            m_pollSeq = m_core.pollSeq;
            m_inPoll = 0;
        }
        ++m_inPoll;
        ++m_inSecond;
        const bool more = m_inPoll < m_settings.maxMessagesPerPoll && !StopRequested();
        if (!more) m_flooded = true;
        const auto now = std::chrono::steady_clock::now();
        if (now - m_secondStart >= std::chrono::seconds(1)) {
            if (m_flooded)
                LogWarning(
                    fmt::format("# WebSocket: a flood of {} messages in {:.1f} s; {} are read per frame",
                                m_inSecond, std::chrono::duration<double>(now - m_secondStart).count(),
                                m_settings.maxMessagesPerPoll));
            m_secondStart = now;
            m_inSecond = 0;
            m_flooded = false;
        }
        return more;
    }

    int CloseCode(int fallback) const { return m_ws.reason().code ? m_ws.reason().code : fallback; }
    std::string CloseReason() const {
        return std::string(m_ws.reason().reason.data(), m_ws.reason().reason.size());
    }

    void Fail(const std::string& error, int code = kCloseAbnormal) {
        if (m_finished) return;
        if (m_events) m_events->DeliverError(error);
        Finish(code, error);
        error_code ignored;
        beast::get_lowest_layer(m_ws).socket().close(ignored);
    }

    // Raises the closed event, once per connection.
    void Finish(int code, const std::string& reason) {
        if (m_finished) return;
        m_finished = true;
        m_opener.Disarm();
        if (m_events) m_events->DeliverClosed(code, reason);
    }

    websocket::stream<Stream<Tls>> m_ws;
    Opener<Tls> m_opener;
    FrameOutbox<websocket::stream<Stream<Tls>>> m_outbox;
    beast::flat_buffer m_buffer;
    Url m_url;
    std::size_t m_maxBytes;
    NetSettings m_settings;
    NetCore& m_core;
    WsEvents* m_events;
    // Messages delivered in the current poll and in the current second, for the per-poll bound
    // and the flood line.
    std::uint64_t m_pollSeq = 0;
    std::size_t m_inPoll = 0;
    std::size_t m_inSecond = 0;
    bool m_flooded = false;
    std::chrono::steady_clock::time_point m_secondStart = std::chrono::steady_clock::now();
    bool m_open = false;
    bool m_closeAsked = false;
    bool m_finished = false;
};

// Runs one event handler; a failure inside it is logged and ends only that handler.
template <class F, class... A> void Raise(const char* event, const F& handler, const A&... args) {
    if (!handler) return;
    try {
        handler(args...);
    } catch (const std::exception& e) {
        LogError(fmt::format("### WebSocket {} handler failed: {}", event, e.what()));
    } catch (...) {
        LogError(fmt::format("### WebSocket {} handler failed", event));
    }
}

} // namespace
} // namespace detail

WebSocketClient::WebSocketClient(detail::NetCore& core, std::string url)
    : m_core(&core), m_url(std::move(url)) {
    m_core->sockets.insert(this);
}

WebSocketClient::~WebSocketClient() {
    if (m_session) m_session->Detach();
    if (m_core) m_core->sockets.erase(this);
}

void WebSocketClient::Orphan() {
    if (m_session) m_session->Detach();
    m_session.reset();
    m_core = nullptr;
    m_state = WebSocketState::Closed;
}

void WebSocketClient::Connect() {
    if (!m_core) {
        LogWarning(fmt::format("# WebSocket {}: the network service is gone", UrlForLog(m_url)));
        return;
    }
    if (m_state != WebSocketState::Closed) return;
    if (m_session) m_session->Detach();
    detail::WsEvents* events = this;
    std::string error;
    auto url = ParseUrl(m_url, UrlKind::WebSocket, error);
    if (!url) {
        m_session = std::make_shared<detail::FailedSession>(m_core->io, events, error);
    } else if (url->Secure()) {
        m_core->PrepareTls();
        m_session = std::make_shared<detail::BeastSession<true>>(*m_core, *url, events);
    } else {
        m_session = std::make_shared<detail::BeastSession<false>>(*m_core, *url, events);
    }
    m_state = WebSocketState::Connecting;
    m_session->Start();
}

bool WebSocketClient::Send(const std::string& text) {
    if (m_state != WebSocketState::Open || !m_session) return false;
    if (text.size() > m_core->settings.maxMessageBytes) {
        LogWarning(fmt::format("# WebSocket: a frame of {} bytes was not sent (the cap is {})", text.size(),
                               m_core->settings.maxMessageBytes));
        return false;
    }
    m_session->Send(text);
    return true;
}

void WebSocketClient::Close() {
    if (m_state != WebSocketState::Connecting && m_state != WebSocketState::Open) return;
    m_state = WebSocketState::Closing;
    m_session->Close();
}

void WebSocketClient::DeliverOpen() {
    m_state = WebSocketState::Open;
    auto handler = OnOpen;
    detail::Raise("open", handler);
}

void WebSocketClient::DeliverMessage(const std::string& text) {
    auto handler = OnMessage;
    detail::Raise("message", handler, text);
}

void WebSocketClient::DeliverError(const std::string& error) {
    auto handler = OnError;
    detail::Raise("error", handler, error);
}

void WebSocketClient::DeliverClosed(int code, const std::string& reason) {
    m_state = WebSocketState::Closed;
    auto handler = OnClosed;
    detail::Raise("closed", handler, code, reason);
}

} // namespace engine::net
