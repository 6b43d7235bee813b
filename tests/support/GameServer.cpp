/*
 * Serves WebSocket and plain HTTP clients from one listening port. Each accepted socket becomes a
 * connection that does the TLS handshake if needed, reads one HTTP request, and then either
 * upgrades and loops over frames or answers from a route and closes. Frames go to the shared Impl,
 * which records them and runs the handler registered for their command. Pending operations hold
 * shared references to the connections, and those to the Impl, so both can outlive the GameServer;
 * the alive flag tells late completions to do nothing more. All of it runs on whichever thread
 * polls the io_context, without locks.
 */
#include "tests/support/GameServer.h"

#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <fmt/format.h>

#include "platform/net/FrameOutbox.h"
#include "platform/net/Transport.h"

namespace testing_support {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using error_code = boost::system::error_code;
using engine::net::detail::FrameOutbox;
using engine::net::detail::MakeLayer;
using engine::net::detail::Stream;

namespace {

// Hides whether a connection is plain or TLS, so that one map can hold both template instances.
class Connection {
public:
    virtual ~Connection() = default;
    virtual bool IsOpen() const = 0;
    virtual void Send(std::string text) = 0;
    virtual void Close(int code, const std::string& reason) = 0;
    virtual void Drop() = 0;
    virtual void Silence() = 0;
    virtual void SendRaw(std::string bytes) = 0;
};

} // namespace

// The state behind GameServer, held by shared_ptr because the pending accept and each connection
// refer to it after the GameServer itself may be gone.
struct GameServer::Impl : std::enable_shared_from_this<GameServer::Impl> {
    Impl(asio::io_context& io, Options o);
    void Accept();
    void OnText(int connection, const std::string& text);
    template <class F>
    void ForEach(int connection, F&& action);

    asio::io_context& io;
    Options options;
    asio::ssl::context tls{asio::ssl::context::tls_server};
    tcp::acceptor acceptor;
    std::uint16_t port = 0;
    // Cleared by ~GameServer; completions that arrive later check it before they route a request,
    // run a handler or accept again.
    bool alive = true;
    bool refusing = false;
    // Ids start at 1 because 0 stands for all connections in ForEach.
    int nextId = 1;
    int accepted = 0;
    std::map<std::string, Handler> handlers;
    std::map<std::string, HttpHandler> routes;
    std::vector<Request> received;
    // Weak, because a connection is owned by its pending operations: when the last one completes
    // without starting another, the connection goes away and its entry here no longer locks.
    std::map<int, std::weak_ptr<Connection>> connections;
    std::vector<std::shared_ptr<void>> stalled; // HTTP requests left unanswered, silenced sockets
};

namespace {

// One client from handshake to close. Every asynchronous step captures a shared pointer to the
// connection, which is what keeps it alive between steps. m_open is true only once the WebSocket
// upgrade has succeeded, so a connection that is still in its handshake or serves plain HTTP never
// counts as open.
template <bool Tls>
class ServerConnection final : public Connection, public std::enable_shared_from_this<ServerConnection<Tls>> {
public:
    // The TLS context is read through m_server, since the server parameter has already been moved
    // from by then.
    ServerConnection(std::shared_ptr<GameServer::Impl> server, tcp::socket socket, int id)
        : m_server(std::move(server)),
          m_ws(MakeLayer<websocket::stream<Stream<Tls>>, Tls>(std::move(socket), m_server->tls)),
          m_outbox(
              m_ws, [this](const error_code&) { Drop(); }, [](const error_code&) {}),
          m_id(id) {}

    void Start() {
        auto self = this->shared_from_this();
        if constexpr (Tls) {
            m_ws.next_layer().async_handshake(asio::ssl::stream_base::server, [self](const error_code& ec) {
                if (!ec) self->ReadRequest();
            });
        } else {
            ReadRequest();
        }
    }

    bool IsOpen() const override { return m_open; }
    void Send(std::string text) override {
        if (m_open && !m_silent) m_outbox.Push(std::move(text), this->shared_from_this());
    }
    void Close(int code, const std::string& reason) override {
        if (m_open && !m_silent)
            m_outbox.Close(websocket::close_reason(static_cast<websocket::close_code>(code), reason), this->shared_from_this());
    }
    // Closing the socket makes the pending operations complete with an error, and they then
    // release their references to the connection.
    void Drop() override {
        m_open = false;
        error_code ignored;
        beast::get_lowest_layer(m_ws).socket().close(ignored);
    }
    // The cancelled read completes with an error, and Read() returns without starting another.
    // That would release the last reference and close the socket, so the stalled list takes one
    // over.
    void Silence() override {
        if (m_silent) return;
        m_silent = true;
        // Ends the pending read (and with it the stream's automatic answers) but not the socket.
        error_code ignored;
        beast::get_lowest_layer(m_ws).socket().cancel(ignored);
        m_server->stalled.push_back(this->shared_from_this());
    }
    void SendRaw(std::string bytes) override {
        // The bytes must stay in place until the write completes, so the completion handler shares
        // ownership of them.
        auto data = std::make_shared<std::string>(std::move(bytes));
        asio::async_write(m_ws.next_layer(), asio::buffer(*data),
                          [self = this->shared_from_this(), data](const error_code&, std::size_t) {});
    }

private:
    // The request is read as ordinary HTTP before any WebSocket step, which lets Route() choose
    // between an upgrade and a plain answer on the same port.
    void ReadRequest() {
        auto self = this->shared_from_this();
        http::async_read(m_ws.next_layer(), m_buffer, m_request, [self](const error_code& ec, std::size_t) {
            if (!ec && self->m_server->alive) self->Route();
        });
    }

    void Route() {
        const std::string target(m_request.target());
        // Without a '?' find() gives npos and the whole target is kept; "/a?b=1" gives "/a".
        // Routes are matched on the path, but their handler gets the full target.
        const std::string path = target.substr(0, target.find('?'));
        if (websocket::is_upgrade(m_request)) {
            if (m_server->refusing) return Respond({503, "refused", "text/plain"});
            if (path != m_server->options.path) return Respond({404, "not found", "text/plain"});
            auto self = this->shared_from_this();
            m_ws.async_accept(m_request, [self](const error_code& ec) {
                if (!ec) self->OnAccepted();
            });
            return;
        }
        auto route = m_server->routes.find(path);
        if (route == m_server->routes.end()) return Respond({404, "not found", "text/plain"});
        // A copy runs, so the handler may replace its own route through OnHttp without destroying
        // itself in mid-call.
        auto handler = route->second;
        auto reply = handler(target);
        if (!reply) {
            // With no operation pending, this reference alone keeps the socket open, so the client
            // waits instead of seeing a disconnect.
            m_server->stalled.push_back(this->shared_from_this());
            return;
        }
        Respond(*reply);
    }

    // The response is a member because async_write needs it until completion. Each HTTP connection
    // serves one request: keep-alive is off, and the socket is dropped once the write ends,
    // whether or not it succeeded.
    void Respond(const GameServer::HttpReply& reply) {
        m_response.result(static_cast<unsigned>(reply.status));
        m_response.version(11);
        m_response.set(http::field::content_type, reply.contentType);
        m_response.body() = reply.body;
        m_response.keep_alive(false);
        m_response.prepare_payload();
        auto self = this->shared_from_this();
        http::async_write(m_ws.next_layer(), m_response, [self](const error_code&, std::size_t) { self->Drop(); });
    }

    void OnAccepted() {
        m_open = true;
        ++m_server->accepted;
        Read();
    }

    // Handles one frame and then starts the next read, so frames are processed one at a time and
    // in order. The first error ends the loop and, unless the connection was silenced, removes it
    // from the map.
    void Read() {
        auto self = this->shared_from_this();
        m_ws.async_read(m_frame, [self](const error_code& ec, std::size_t) {
            if (ec) {
                if (self->m_silent) return; // the connection stays up, kept by the server's list
                self->m_open = false;
                self->m_server->connections.erase(self->m_id);
                return;
            }
            std::string text = beast::buffers_to_string(self->m_frame.data());
            // async_read appends to the buffer, so without this the next text would begin with the
            // previous frame.
            self->m_frame.consume(self->m_frame.size());
            if (self->m_server->alive) self->m_server->OnText(self->m_id, text);
            self->Read();
        });
    }

    std::shared_ptr<GameServer::Impl> m_server;
    websocket::stream<Stream<Tls>> m_ws;
    FrameOutbox<websocket::stream<Stream<Tls>>> m_outbox;
    beast::flat_buffer m_buffer;
    beast::flat_buffer m_frame;
    http::request<http::string_body> m_request;
    http::response<http::string_body> m_response;
    int m_id;
    bool m_open = false;
    bool m_silent = false;
};

} // namespace

// Port 0 asks the system for a free port. The acceptor is already bound and listening when its
// constructor returns, so the port is known before the first Accept().
GameServer::Impl::Impl(asio::io_context& context, Options o)
    : io(context), options(std::move(o)), acceptor(context, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)) {
    port = acceptor.local_endpoint().port();
    if (options.tls) {
        // The new certificate is stored back into the options, so Cert() returns the one that is
        // really presented.
        if (options.cert.chainPem.empty()) options.cert = TestCert::Make();
        tls.use_certificate_chain(asio::buffer(options.cert.chainPem));
        tls.use_private_key(asio::buffer(options.cert.keyPem), asio::ssl::context::pem);
    }
}

// Takes one client and then calls itself for the next. An accept error, or the end of the server,
// stops the chain for good.
void GameServer::Impl::Accept() {
    acceptor.async_accept([self = shared_from_this()](const error_code& ec, tcp::socket socket) {
        if (ec || !self->alive) return;
        const int id = self->nextId++;
        if (self->options.tls) {
            auto connection = std::make_shared<ServerConnection<true>>(self, std::move(socket), id);
            self->connections[id] = connection;
            connection->Start();
        } else {
            auto connection = std::make_shared<ServerConnection<false>>(self, std::move(socket), id);
            self->connections[id] = connection;
            connection->Start();
        }
        self->Accept();
    });
}

// Applies the action to open connections only. It walks a copy of the map, so an action may lead
// to entries being added or erased. With connection 2 the entries 1 and 3 are skipped; with 0 none
// is skipped by id.
template <class F>
void GameServer::Impl::ForEach(int connection, F&& action) {
    auto copy = connections;
    for (auto& [id, weak] : copy) {
        if (connection != 0 && id != connection) continue;
        if (auto c = weak.lock(); c && c->IsOpen()) action(*c);
    }
}

// Parsing with exceptions off turns malformed text into a discarded value, which is not an object.
// Such a frame is still recorded, with an empty cmd, and gets no answer. Recording comes before
// the handler runs, so the handler finds its own request in Received().
void GameServer::Impl::OnText(int connection, const std::string& text) {
    Request request;
    request.connection = connection;
    request.text = text;
    auto json = nlohmann::ordered_json::parse(text, nullptr, false);
    if (json.is_object()) {
        if (auto cmd = json.find("Cmd"); cmd != json.end() && cmd->is_string()) request.cmd = cmd->get<std::string>();
        if (auto data = json.find("Data"); data != json.end()) request.data = *data;
    }
    received.push_back(request);
    auto handler = handlers.find(request.cmd);
    if (request.cmd.empty() || handler == handlers.end()) return;
    auto run = handler->second; // the handler may register others meanwhile
    for (const auto& reply : run(request)) ForEach(connection, [&](Connection& c) { c.Send(reply.dump()); });
}

GameServer::GameServer(Options options) : m_ownIo(std::make_unique<asio::io_context>()) {
    m_impl = std::make_shared<Impl>(*m_ownIo, std::move(options));
    // Accept() uses shared_from_this(), which works only once make_shared has returned, so the
    // Impl constructor cannot call it.
    m_impl->Accept();
}

GameServer::GameServer(asio::io_context& io, Options options) : m_impl(std::make_shared<Impl>(io, std::move(options))) {
    m_impl->Accept();
}

// Completions may still be queued on a shared context, so the Impl is emptied here and not left to
// its destructor. Stalled connections and the Impl own each other, and clearing the list breaks
// that cycle. Clearing handlers and routes releases whatever the test's lambdas captured.
GameServer::~GameServer() {
    m_impl->alive = false;
    error_code ignored;
    m_impl->acceptor.close(ignored);
    for (auto& [id, weak] : m_impl->connections)
        if (auto c = weak.lock()) c->Drop();
    m_impl->connections.clear();
    m_impl->stalled.clear();
    m_impl->handlers.clear();
    m_impl->routes.clear();
}

std::size_t GameServer::Poll() {
    if (!m_ownIo) return 0;
    // An io_context stops itself when poll() finds no work left, and later polls would then do
    // nothing until a restart.
    if (m_ownIo->stopped()) m_ownIo->restart();
    return m_ownIo->poll();
}

std::uint16_t GameServer::Port() const { return m_impl->port; }

std::string GameServer::Url(const std::string& host) const {
    return fmt::format("{}://{}:{}{}", m_impl->options.tls ? "wss" : "ws", host, m_impl->port, m_impl->options.path);
}

std::string GameServer::HttpUrl(const std::string& target, const std::string& host) const {
    return fmt::format("{}://{}:{}{}", m_impl->options.tls ? "https" : "http", host, m_impl->port, target);
}

const TestCert& GameServer::Cert() const { return m_impl->options.cert; }

nlohmann::ordered_json GameServer::Envelope(const std::string& cmd, nlohmann::ordered_json data,
                                            const std::string& error) {
    nlohmann::ordered_json envelope;
    envelope["Cmd"] = cmd;
    envelope["Data"] = std::move(data);
    envelope["szError"] = error;
    return envelope;
}

// A second handler for the same command replaces the first.
void GameServer::On(const std::string& cmd, Handler handler) { m_impl->handlers[cmd] = std::move(handler); }

void GameServer::OnHttp(const std::string& path, HttpHandler handler) { m_impl->routes[path] = std::move(handler); }

void GameServer::Push(const nlohmann::ordered_json& envelope, int connection) { PushText(envelope.dump(), connection); }

void GameServer::PushText(const std::string& text, int connection) {
    m_impl->ForEach(connection, [&](Connection& c) { c.Send(text); });
}

void GameServer::CloseConnections(int code, const std::string& reason, int connection) {
    m_impl->ForEach(connection, [&](Connection& c) { c.Close(code, reason); });
}

void GameServer::DropConnections(int connection) {
    m_impl->ForEach(connection, [](Connection& c) { c.Drop(); });
}

void GameServer::SetRefusing(bool refusing) { m_impl->refusing = refusing; }

void GameServer::Silence(int connection) {
    m_impl->ForEach(connection, [](Connection& c) { c.Silence(); });
}

void GameServer::PushRaw(const std::string& bytes, int connection) {
    m_impl->ForEach(connection, [&](Connection& c) { c.SendRaw(bytes); });
}

const std::vector<GameServer::Request>& GameServer::Received() const { return m_impl->received; }

std::vector<std::string> GameServer::ReceivedCommands() const {
    std::vector<std::string> out;
    for (const auto& r : m_impl->received) out.push_back(r.cmd);
    return out;
}

// Silenced connections are counted too, as they stay open.
int GameServer::OpenConnections() const {
    int n = 0;
    m_impl->ForEach(0, [&](Connection&) { ++n; });
    return n;
}

int GameServer::Accepted() const { return m_impl->accepted; }

} // namespace testing_support
