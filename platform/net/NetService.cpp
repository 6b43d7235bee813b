/*
 * Owns the io_context and TLS context that the HTTP and WebSocket clients share, and drives them
 * from Poll(). Requests and sockets queue their work on that context, and their handlers run when
 * the next poll finds them ready.
 */
#include "platform/net/NetService.h"

#include <openssl/ssl.h>

#include "platform/core/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/net/NetCore.h"
#include "platform/net/WebSocketClient.h"

namespace engine::net {

namespace detail {

NetCore::NetCore(NetSettings s) : settings(s), tls(boost::asio::ssl::context::tls_client) {
    tls.set_verify_mode(boost::asio::ssl::verify_peer);
    SSL_CTX_set_min_proto_version(tls.native_handle(), TLS1_2_VERSION);
}

// The flag is set before loading, so a failed load is logged once and not tried again; authorities
// added by hand still count.
void NetCore::PrepareTls() {
    if (systemStoreLoaded) return;
    systemStoreLoaded = true;
    boost::system::error_code ec;
    tls.set_default_verify_paths(ec);
    if (ec) LogWarning("# TLS: the system's trusted certificates are unreadable : " + ec.message());
}

} // namespace detail

NetService::NetService(NetSettings settings) : m_core(std::make_unique<detail::NetCore>(settings)) {}

// Runs while the core still exists. Orphan clears each client's pointer to the core, so a client
// destroyed later does not touch the freed set.
NetService::~NetService() {
    auto sockets = m_core->sockets;
    for (WebSocketClient* socket : sockets)
        socket->Orphan();
}

std::size_t NetService::Poll() {
    // A changed number makes a socket restart its per-poll count. With the default of 64, 200
    // waiting messages go out as 64, 64, 64 and 8 over four polls.
    ++m_core->pollSeq;
    // Reads held over from the last poll start again first: their messages are the oldest.
    auto resume = std::move(m_core->resumeNextPoll);
    // A moved-from vector has no guaranteed content; clearing it leaves an empty list for reads
    // held over during this poll.
    m_core->resumeNextPoll.clear();
    for (auto& read : resume)
        read();
    // The context stops whenever it runs out of work; it is restarted for the next frame.
    if (m_core->io.stopped()) m_core->io.restart();
    return m_core->io.poll();
}

std::unique_ptr<IWebSocket> NetService::MakeWebSocket(const std::string& url) {
    return std::make_unique<WebSocketClient>(*m_core, url);
}

WebSocketFactory NetService::Factory() {
    return [this](const std::string& url) { return MakeWebSocket(url); };
}

void NetService::HttpGet(const std::string& url, HttpCallback callback) {
    HttpGet(url, kHttpTimeout, std::move(callback));
}

void NetService::HttpGet(const std::string& url, std::chrono::milliseconds timeout, HttpCallback callback) {
    detail::StartHttpGet(*m_core, url, timeout, std::move(callback));
}

// On failure the reason goes to `error` if one was given; on success `error` is left untouched.
bool NetService::AddTrustedCertificate(const std::string& pem, std::string* error) {
    boost::system::error_code ec;
    m_core->tls.add_certificate_authority(boost::asio::buffer(pem), ec);
    if (ec && error) *error = ec.message();
    return !ec;
}

const NetSettings& NetService::Settings() const {
    return m_core->settings;
}

boost::asio::io_context& NetService::Context() {
    return m_core->io;
}

} // namespace engine::net
