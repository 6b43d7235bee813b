/*
 * Runs one GET as a chain of asynchronous steps: open the connection, write the request, read the
 * header, read the body, report the result. The shared_ptr held by the pending handlers keeps the
 * exchange alive, so the caller has nothing to own. Success and failure both end in Finish, which
 * closes the socket and hands an HttpResponse to the callback. An address that does not parse
 * skips the chain and has its error posted to the io_context.
 */
#include "platform/net/HttpClient.h"

#include <boost/beast/http.hpp>
#include <exception>
#include <fmt/format.h>

#include "platform/core/Log.h"
#include "platform/net/NetCore.h"
#include "platform/net/Transport.h"
#include "platform/net/Url.h"

namespace engine::net::detail {
namespace {

namespace http = beast::http;

// An exception from the callback is logged and stops here; otherwise it would leave the handler
// and unwind through io_context::poll() into the code that runs the frame.
void Complete(const HttpCallback& callback, const HttpResponse& response) {
    if (!callback) return;
    try {
        callback(response);
    } catch (const std::exception& e) {
        LogError(fmt::format("### HTTP completion failed: {}", e.what()));
    } catch (...) {
        LogError("### HTTP completion failed");
    }
}

template <bool Tls> class HttpFetch final : public std::enable_shared_from_this<HttpFetch<Tls>> {
public:
    HttpFetch(NetCore& core, Url url, std::chrono::milliseconds timeout, HttpCallback callback)
        : m_stream(MakeLayer<Stream<Tls>, Tls>(core.io, core.tls)), m_opener(m_stream), m_url(std::move(url)),
          m_timeout(timeout), m_maxBytes(core.settings.maxMessageBytes), m_callback(std::move(callback)) {}

    // The object must already be owned by a shared_ptr, or shared_from_this throws. The deadline
    // is armed before opening starts, so it covers the name lookup and the connection too.
    void Start() {
        auto self = this->shared_from_this();
        m_opener.Arm(m_timeout, self);
        m_opener.Open(m_url, [self](const std::string& error) { self->OnOpen(error); });
    }

private:
    void OnOpen(const std::string& error) {
        if (!error.empty()) return Finish(error);
        m_request.method(http::verb::get);
        m_request.target(m_url.target);
        m_request.version(11);
        m_request.set(http::field::host, m_url.HostHeader());
        m_request.set(http::field::user_agent, "Tolvane");
        m_request.set(http::field::connection, "close");
        auto self = this->shared_from_this();
        // async_write keeps a reference to the request until it completes, so the request is a
        // member and not a local of this method.
        http::async_write(m_stream, m_request, [self](const error_code& ec, std::size_t) {
            if (ec) return self->Finish(self->Failure(ec));
            self->Read();
        });
    }

    // The header is read on its own first: Beast 1.74 loses the body-limit error of a too long
    // Content-Length when the header and the body are parsed in one eager pass.
    void Read() {
        m_parser.body_limit(m_maxBytes);
        auto self = this->shared_from_this();
        http::async_read_header(m_stream, m_buffer, m_parser, [self](const error_code& ec, std::size_t) {
            if (ec) return self->OnRead(ec);
            // Both reads share one buffer and one parser: the header read may already have pulled
            // in the start of the body, and this read carries on from there.
            http::async_read(self->m_stream, self->m_buffer, self->m_parser,
                             [self](const error_code& ec, std::size_t) { self->OnRead(ec); });
        });
    }

    void OnRead(const error_code& ec) {
        // With the default cap of 1048576, a body of 1048576 bytes passes the size check and one
        // of 1048577 is refused.
        if (ec == http::error::body_limit || (!ec && m_parser.get().body().size() > m_maxBytes))
            return Finish(fmt::format("The answer exceeds the {}-byte cap", m_maxBytes));
        if (ec) return Finish(Failure(ec));
        Finish({});
    }

    // When the deadline closes the connection, the pending step sees just an aborted operation, so
    // TimedOut() is asked first for the real cause.
    std::string Failure(const error_code& ec) const {
        return m_opener.TimedOut() ? std::string("timed out") : DescribeError(ec);
    }

    void Finish(const std::string& error) {
        m_opener.Disarm();
        error_code ignored;
        beast::get_lowest_layer(m_stream).socket().close(ignored);
        HttpResponse response;
        response.timedOut = m_opener.TimedOut();
        if (!error.empty()) {
            // Error texts reach the log: the address is written as the log writes addresses,
            // with no query value (a key or a token may ride there).
            const std::string address = UrlForLog(m_url.HostHeader() + m_url.target);
            response.error = response.timedOut
                                 ? fmt::format("GET {} timed out after {} ms", address, m_timeout.count())
                                 : fmt::format("GET {}: {}", address, error);
        } else {
            // A 404 or a redirect also lands here, with an empty error; HttpResponse::Ok() tells
            // 2xx from the rest. The body is moved out because the parser is not read again.
            response.status = static_cast<int>(m_parser.get().result_int());
            response.body = std::move(m_parser.get().body());
        }
        Complete(m_callback, response);
    }

    // Declared before m_opener, which is constructed with a reference to it.
    Stream<Tls> m_stream;
    Opener<Tls> m_opener;
    Url m_url;
    std::chrono::milliseconds m_timeout;
    std::size_t m_maxBytes;
    HttpCallback m_callback;
    http::request<http::empty_body> m_request;
    beast::flat_buffer m_buffer;
    http::response_parser<http::string_body> m_parser;
};

} // namespace

void StartHttpGet(NetCore& core, const std::string& text, std::chrono::milliseconds timeout,
                  HttpCallback callback) {
    std::string error;
    auto url = ParseUrl(text, UrlKind::Http, error);
    if (!url) {
        HttpResponse response;
        response.error = error;
        // Posted, not called directly, so that the callback does not run inside the caller's own
        // HttpGet.
        asio::post(core.io, [callback = std::move(callback), response] { Complete(callback, response); });
    } else if (url->Secure()) {
        core.PrepareTls();
        std::make_shared<HttpFetch<true>>(core, *url, timeout, std::move(callback))->Start();
    } else {
        std::make_shared<HttpFetch<false>>(core, *url, timeout, std::move(callback))->Start();
    }
}

} // namespace engine::net::detail
