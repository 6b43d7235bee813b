/*
 * Moves message texts between the current socket, an optional in-process emulator and the handler
 * lists keyed by command. Open replaces the socket and empties the lists, so handlers are
 * registered after it and, to miss no message, before Connect. Outgoing text passes through
 * EmitText, which picks emulator or socket; incoming text from either meets in OnMessageReceived,
 * which parses it once and runs the command's handlers. The depth counter shared by Open and the
 * socket callbacks decides when replaced sockets may be freed.
 */
#include "link/WebParser.h"

#include <fmt/format.h>

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "wire/Redact.h"

namespace {

constexpr std::string_view kEmulatedScene = "Lobby";

// Counts the socket events being dispatched, so that Open knows whether a socket may be freed.
class EventScope {
public:
    // The destructor lowers the count even when a callback throws. It writes through a reference
    // to the parser's member, so the parser must outlive the event it is dispatching.
    explicit EventScope(int& depth) : m_depth(depth) { ++m_depth; }
    ~EventScope() { --m_depth; }
    EventScope(const EventScope&) = delete;
    EventScope& operator=(const EventScope&) = delete;

private:
    int& m_depth;
};

} // namespace

WebParser::WebParser(engine::net::WebSocketFactory factory) : m_factory(std::move(factory)) {}

WebParser::~WebParser() = default;

bool WebParser::IsEmulated() const {
    // A hook that was never set counts as "not emulated". The scene is asked anew for each
    // request, so leaving the lobby sends the next one to the socket.
    return m_emulatorOn && m_emulatorOn() && m_sceneName && m_sceneName() == kEmulatedScene;
}

engine::net::IWebSocket* WebParser::Open(const std::string& szUrl) {
    // Emptied before the factory runs, so the old handlers are gone even when no new socket can be
    // made.
    m_mapEventCB.clear();
    // Sockets replaced earlier go only when none of their events is on the stack.
    if (m_eventDepth == 0) m_retiredSockets.clear();
    if (m_webSocket) {
        auto state = m_webSocket->GetState();
        if (state == engine::net::WebSocketState::Connecting || state == engine::net::WebSocketState::Open)
            m_webSocket->Close();
        m_retiredSockets.push_back(std::move(m_webSocket));
    }

    m_webSocket = m_factory ? m_factory(szUrl) : nullptr;
    engine::net::IWebSocket* socket = m_webSocket.get();
    if (!socket) {
        engine::LogWarning(fmt::format("# WebSocket not made : {0}", Redact(szUrl)));
        return nullptr;
    }
    // Each callback compares its own socket with the current one: after a replacement the two
    // differ and a late event ends here.
    socket->OnOpen = [this, socket] {
        if (socket != m_webSocket.get()) return;
        EventScope scope(m_eventDepth);
        // Runs a local copy, since the callback may set new connection events and so destroy the
        // stored function while it runs.
        if (auto onOpen = m_events.onOpen) onOpen();
    };
    socket->OnMessage = [this, socket](const std::string& text) {
        if (socket != m_webSocket.get()) return;
        EventScope scope(m_eventDepth);
        OnMessageReceived(text);
    };
    socket->OnClosed = [this, socket](int code, const std::string& reason) {
        if (socket != m_webSocket.get()) return;
        EventScope scope(m_eventDepth);
        if (auto onClosed = m_events.onClosed) onClosed(socket->GetState(), code, reason);
    };
    socket->OnError = [this, socket](const std::string& error) {
        if (socket != m_webSocket.get()) return;
        EventScope scope(m_eventDepth);
        if (auto onError = m_events.onError) onError(error);
    };
    return socket;
}

void WebParser::Connect() {
    if (m_webSocket) m_webSocket->Connect();
}

void WebParser::Close() {
    if (m_webSocket) m_webSocket->Close();
}

bool WebParser::IS_CONNECT() const {
    return m_webSocket && m_webSocket->GetState() == engine::net::WebSocketState::Open;
}

// Copies the present list, extends the copy and swaps it in. With one handler registered, a second
// registration makes a new list of two, while a dispatch already running finishes with its list of
// one.
void WebParser::AddHandler(std::string_view szEventName, ReceiveEvent handler) {
    auto it = m_mapEventCB.find(szEventName);
    auto list = std::make_shared<HandlerList>();
    if (it != m_mapEventCB.end()) {
        engine::LogWarning(fmt::format("#Parser On Error : {0}", szEventName));
        *list = *it->second;
    }
    list->push_back(std::move(handler));
    if (it == m_mapEventCB.end())
        m_mapEventCB.emplace(std::string(szEventName), std::move(list));
    else
        it->second = std::move(list);
}

void WebParser::EmitText(std::string_view szEventName, const std::string& text) {
    if (IsEmulated()) {
        if (auto emulator = m_emulator) {
            emulator(text);
        } else {
            NotSent(szEventName, "no emulator");
        }
        return;
    }
    if (!m_webSocket) {
        NotSent(szEventName, "no socket");
        return;
    }
    // Read before Send, so when an open socket refuses the text the warning names the state from
    // before the attempt.
    auto state = m_webSocket->GetState();
    if (state != engine::net::WebSocketState::Open || !m_webSocket->Send(text))
        NotSent(szEventName, fmt::format("socket {0}", engine::net::ToString(state)));
}

void WebParser::NotSent(std::string_view szEventName, std::string_view reason) {
    engine::LogWarning(fmt::format("# Request not sent [{0}] : {1}", szEventName, reason));
    // The hooks object exists from construction on, but each function in it may be unset.
    if (m_answerHooks->notSent) m_answerHooks->notSent(szEventName);
}

void WebParser::OnMessageReceived(const std::string& message) {
    try {
        wire::Json envelope;
        try {
            envelope = engine::ParseJson<wire::Json>(message);
        } catch (const engine::JsonError& e) {
            // Its text says only where the parse stopped: the message may hold a token.
            throw wire::RecordError(fmt::format("the message is {}", e.what()));
        }
        if (!envelope.is_object()) throw wire::RecordError("the message is not a JSON object");
        auto cmd = envelope.find("Cmd");
        // An absent, null or empty "Cmd" is dropped without a log line, whereas one of another
        // type, such as a number, throws and is logged below.
        if (cmd == envelope.end() || cmd->is_null()) return;
        if (!cmd->is_string())
            throw wire::RecordError(fmt::format("\"Cmd\" is {}, not a string", cmd->type_name()));
        // Refers into the envelope, which therefore must stay alive and unchanged until the lookup
        // and the warning are done.
        const std::string& name = cmd->get_ref<const std::string&>();
        if (name.empty()) return;

        auto it = m_mapEventCB.find(name);
        if (it == m_mapEventCB.end() || it->second->empty()) {
            engine::LogWarning(fmt::format("# Unhandled Cmd : {0}", engine::TextForLog(Redact(name))));
            return;
        }
        // Held, since a handler may register, send or reopen, which replaces or drops the lists.
        const std::shared_ptr<const HandlerList> handlers = it->second;
        for (const ReceiveEvent& handler : *handlers)
            handler(envelope, message);
    } catch (const std::exception& e) {
        engine::LogWarning(fmt::format("# OnMessageReceived Error : {0}\n{1}",
                                       engine::TextForLog(Redact(e.what())),
                                       engine::TextForLog(Redact(message))));
    }
}

std::vector<std::string> WebParser::RegisteredCommands() const {
    std::vector<std::string> names;
    // The map is ordered by name, which gives the sorted result without a separate sort.
    for (const auto& [name, handlers] : m_mapEventCB)
        if (!handlers->empty()) names.push_back(name);
    return names;
}

std::size_t WebParser::HandlerCount(std::string_view szEventName) const {
    auto it = m_mapEventCB.find(szEventName);
    return it == m_mapEventCB.end() ? 0 : it->second->size();
}

void WebParser::LogHandlerFailure(const std::string& typeName, std::string_view cmd, std::string_view what,
                                  const std::string& message) {
    // Redact sees the raw text first; TextForLog cuts and escapes only what is already masked.
    engine::LogWarning(fmt::format("# Parser On<{0}> Error [{1}] : {2}\n{3}", typeName, cmd,
                                   engine::TextForLog(Redact(what)), engine::TextForLog(Redact(message))));
}
