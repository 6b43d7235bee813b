/*
 * Opens a connection step by step: name lookup, loopback filter for plain schemes, TCP connect
 * and, for TLS, the handshake. Each step starts the next from its completion handler, and the
 * outcome reaches the caller through one `done` callback, with an empty text for success. A
 * separate timer can cut the work at any step by closing the socket; the flag it sets lets the
 * failing step report a time-out instead of the abort.
 */
#include "platform/net/Transport.h"

#include <fmt/format.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

namespace engine::net::detail {

std::string DescribeError(const error_code& ec, SSL* ssl) {
    std::string text = ec.message();
    if (ssl && ec.category() == asio::error::get_ssl_category()) {
        // The verify result explains only TLS errors, so other failures, such as a reset
        // connection, keep their plain message.
        const long verify = SSL_get_verify_result(ssl);
        if (verify != X509_V_OK) text += fmt::format(" ({})", X509_verify_cert_error_string(verify));
    }
    return text;
}

template <bool Tls>
Opener<Tls>::Opener(Stream<Tls>& stream)
    : m_stream(stream), m_resolver(stream.get_executor()), m_deadline(stream.get_executor()) {}

template <bool Tls>
void Opener<Tls>::Arm(std::chrono::milliseconds timeout, std::shared_ptr<void> keepAlive) {
    m_timedOut = false;
    m_deadline.expires_after(timeout);
    // The lambda uses a raw `this`, and keepAlive is what keeps it valid. The owner is thus held
    // until the timer fires or Disarm cancels it.
    m_deadline.async_wait([this, keepAlive](const error_code& ec) {
        if (ec) return; // disarmed
        m_timedOut = true;
        Cancel();
    });
}

template <bool Tls>
void Opener<Tls>::Disarm() {
    m_deadline.cancel();
}

template <bool Tls>
void Opener<Tls>::Cancel() {
    // Both are needed: closing the socket doesn't stop a name lookup, and cancelling the lookup
    // doesn't stop a connect, handshake, read or write.
    m_resolver.cancel();
    error_code ignored;
    beast::get_lowest_layer(m_stream).socket().close(ignored);
}

template <bool Tls>
void Opener<Tls>::Open(const Url& url, Done done) {
    // Copied because the later handlers build their messages from it, when the caller's argument
    // may be gone.
    m_url = url;
    if constexpr (Tls) {
        // The chain is checked against the trusted store and the name against the certificate;
        // SNI carries a host name only (an address is not allowed there).
        SSL* ssl = m_stream.native_handle();
        m_stream.set_verify_mode(asio::ssl::verify_peer);
        bool named = true;
        if (url.HostIsAddress()) {
            named = X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(ssl), url.host.c_str()) == 1;
        } else {
            // The first call tells the server which certificate to present, the second sets the
            // name that certificate is checked against. Without the second, a valid certificate
            // for another host would pass.
            named = SSL_set_tlsext_host_name(ssl, url.host.c_str()) == 1 && SSL_set1_host(ssl, url.host.c_str()) == 1;
        }
        if (!named) {
            // Posted so that `done` doesn't run before Open has returned.
            asio::post(m_stream.get_executor(), [done] { done("Cannot set the TLS host name"); });
            return;
        }
    }
    error_code ec;
    auto address = asio::ip::make_address(url.host, ec);
    if (!ec) {
        Connect({tcp::endpoint(address, url.port)}, std::move(done));
        return;
    }
    m_resolver.async_resolve(url.host, std::to_string(url.port),
                             [this, done](const error_code& ec, tcp::resolver::results_type results) {
                                 if (ec) {
                                     done(m_timedOut ? "timed out" : "Cannot resolve " + m_url.host + ": " + ec.message());
                                     return;
                                 }
                                 std::vector<tcp::endpoint> endpoints;
                                 for (const auto& entry : results) endpoints.push_back(entry.endpoint());
                                 Connect(std::move(endpoints), done);
                             });
}

template <bool Tls>
void Opener<Tls>::Connect(std::vector<tcp::endpoint> endpoints, Done done) {
    // A name that resolves off this machine must not carry a plain connection.
    if (!m_url.Secure())
        std::erase_if(endpoints, [](const tcp::endpoint& e) { return !e.address().is_loopback(); });
    if (endpoints.empty()) {
        asio::post(m_stream.get_executor(), [this, done] {
            done(fmt::format("{} has no loopback address for a plain connection", m_url.host));
        });
        return;
    }
    // The endpoints are tried in turn, so an error here means that none of them accepted.
    beast::get_lowest_layer(m_stream).async_connect(
        endpoints, [this, done](const error_code& ec, const tcp::endpoint&) {
            if (ec) {
                done(m_timedOut ? "timed out" : "Cannot connect to " + m_url.HostHeader() + ": " + ec.message());
                return;
            }
            if constexpr (Tls) {
                m_stream.async_handshake(asio::ssl::stream_base::client, [this, done](const error_code& ec) {
                    if (ec)
                        done(m_timedOut ? "timed out"
                                        : "TLS handshake failed: " + DescribeError(ec, m_stream.native_handle()));
                    else
                        done({});
                });
            } else {
                done({});
            }
        });
}

// The member bodies are visible only in this source file, so both forms are instantiated here, to
// match the extern declarations in the header.
template class Opener<false>;
template class Opener<true>;

} // namespace engine::net::detail
