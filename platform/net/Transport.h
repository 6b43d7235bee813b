#pragma once
// Internal to platform/net (and the loopback test servers): the stream types the clients use and
// the opening of a connection, shared by the WebSocket and the HTTP client. Opening resolves the
// host (an address skips the resolver), keeps only loopback endpoints for plain schemes, connects
// and, for TLS, sets SNI and the name the certificate must carry before the handshake. Everything
// is asynchronous on the caller's io_context; completions run inside its poll.
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "platform/net/Url.h"

namespace engine::net::detail {

namespace asio = boost::asio;
namespace beast = boost::beast;
using tcp = asio::ip::tcp;
using error_code = boost::system::error_code;

template <bool Tls>
using Stream = std::conditional_t<Tls, beast::ssl_stream<beast::tcp_stream>, beast::tcp_stream>;

// Builds a stream (or a layer over one, such as a WebSocket stream) on a new or accepted socket.
template <class Layer, bool Tls, class Arg>
Layer MakeLayer(Arg&& arg, asio::ssl::context& tls) {
    if constexpr (Tls) {
        return Layer(std::forward<Arg>(arg), tls);
    } else {
        (void)tls;
        return Layer(std::forward<Arg>(arg));
    }
}

// Describes a failure for the user; for a TLS handshake it adds why the certificate was refused.
std::string DescribeError(const error_code& ec, SSL* ssl = nullptr);

template <bool Tls>
class Opener {
public:
    // done(error): the error is empty once the connection (and its TLS session) is ready.
    using Done = std::function<void(const std::string& error)>;

    explicit Opener(Stream<Tls>& stream);

    // Starts a deadline for the whole opening (or, for a request, the whole exchange): when it
    // passes, the connection is closed and TimedOut() turns true. `keepAlive` is the owner.
    void Arm(std::chrono::milliseconds timeout, std::shared_ptr<void> keepAlive);
    void Disarm();
    bool TimedOut() const { return m_timedOut; }

    // `done` must keep the owner (and so this opener and the stream) alive.
    void Open(const Url& url, Done done);
    // Aborts whatever is in flight; the pending completion then reports an error.
    void Cancel();

private:
    void Connect(std::vector<tcp::endpoint> endpoints, Done done);

    Stream<Tls>& m_stream;
    tcp::resolver m_resolver;
    asio::steady_timer m_deadline;
    Url m_url;
    bool m_timedOut = false;
};

extern template class Opener<false>;
extern template class Opener<true>;

} // namespace engine::net::detail
