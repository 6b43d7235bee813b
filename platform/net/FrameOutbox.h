#pragma once
// Internal to platform/net (and the loopback test servers): the queue of outgoing text frames of
// one WebSocket stream. The stream allows a single write in flight, and a close counts as a
// write, so frames wait their turn and a close asked for meanwhile goes after the last of them.
#include <boost/beast/websocket.hpp>
#include <deque>
#include <functional>
#include <memory>
#include <string>

namespace engine::net::detail {

template <class WsStream>
class FrameOutbox {
public:
    using Failed = std::function<void(const boost::system::error_code& ec)>;
    using Closed = std::function<void(const boost::system::error_code& ec)>;

    // `failed` is called when a write fails, `closed` when the close handshake has been sent and
    // answered (or failed). Both run inside the io_context's poll.
    FrameOutbox(WsStream& ws, Failed failed, Closed closed)
        : m_ws(ws), m_failed(std::move(failed)), m_closed(std::move(closed)) {}

    // `keepAlive` is the owner of the stream, kept alive until the write completes.
    void Push(std::string text, std::shared_ptr<void> keepAlive) {
        if (m_closeAsked) return;
        m_queue.push_back(std::move(text));
        if (!m_writing) WriteNext(std::move(keepAlive));
    }

    void Close(boost::beast::websocket::close_reason reason, std::shared_ptr<void> keepAlive) {
        if (m_closeAsked) return;
        m_closeAsked = true;
        m_reason = std::move(reason);
        if (!m_writing) StartClose(std::move(keepAlive));
    }

    bool CloseAsked() const { return m_closeAsked; }

private:
    void WriteNext(std::shared_ptr<void> keepAlive) {
        m_writing = true;
        m_ws.text(true);
        m_ws.async_write(boost::asio::buffer(m_queue.front()),
                         [this, keepAlive](const boost::system::error_code& ec, std::size_t) {
                             m_writing = false;
                             if (ec) {
                                 m_queue.clear();
                                 m_failed(ec);
                                 return;
                             }
                             m_queue.pop_front();
                             if (!m_queue.empty())
                                 WriteNext(keepAlive);
                             else if (m_closeAsked)
                                 StartClose(keepAlive);
                         });
    }

    void StartClose(std::shared_ptr<void> keepAlive) {
        m_ws.async_close(m_reason, [this, keepAlive](const boost::system::error_code& ec) { m_closed(ec); });
    }

    WsStream& m_ws;
    Failed m_failed;
    Closed m_closed;
    std::deque<std::string> m_queue;
    bool m_writing = false;
    bool m_closeAsked = false;
    boost::beast::websocket::close_reason m_reason;
};

} // namespace engine::net::detail
