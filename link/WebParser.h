#pragma once
// WebParser: the codec and router between the game server's WebSocket and the rest of the client.
// It turns a request record into the envelope {"Cmd":...,"Data":{...}} and sends it, reads the
// "Cmd" of every incoming text and hands the message to the handlers registered under it, and, in
// emulated mode, hands the outgoing text to the in-process emulator instead of the socket.
//
// WebSocketManager owns the one WebParser; the parser owns the current socket and the handler
// lists. The parser knows nothing of the scenes or of Global: the layer above tells it, through
// the hooks below, whether the emulator should answer and how to reach it.
//
// Connections. Open() makes a new socket through the factory and empties every handler list. The
// previous socket, if any, is closed, and from then on none of its events reaches the parser or
// the connection hooks; it is freed later, so a handler may reopen from inside the socket's own
// event. Socket events are raised only from the socket's per-frame poll.
//
// Reading. Every handler runs inside its own guard: any failure (a "Data" that does not fit the
// record, a missing record or callback the handler needs, an exception of the callback) is logged
// as "# Parser On<{type}> Error [{cmd}] : {what}\n{message}" and ends that handler only. Logged
// message texts pass through Redact, then TextForLog: a server's text is cut to a stated length
// and its control characters escaped, so it can neither fill the disk nor forge a line. Handler
// lists are copied before they run, so a handler may send, register or even reconnect.
//
// Sending. Emit() builds the envelope; in emulated mode the emulator hook gets the text and may
// answer at once through OnMessageReceived, so the reply's handler has run when Emit returns (a
// sender stores its waiting callback before it emits). Otherwise the text goes out as one frame
// while the socket is open; any other request is dropped with the warning
// "# Request not sent [{cmd}] : {reason}".
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "link/Commands.h"
#include "link/Envelope.h"
#include "platform/net/WebSocket.h"
#include "wire/Record.h"

class WebParser {
public:
    // One registered handler: the parsed envelope and the whole message text.
    using ReceiveEvent = std::function<void(const wire::Json& envelope, const std::string& message)>;

    // What the owner hears of the current socket.
    struct ConnectionEvents {
        std::function<void()> onOpen;
        std::function<void(engine::net::WebSocketState state, int code, const std::string& reason)> onClosed;
        std::function<void(const std::string& error)> onError;
    };

    explicit WebParser(engine::net::WebSocketFactory factory = {});
    ~WebParser();
    WebParser(const WebParser&) = delete;
    WebParser& operator=(const WebParser&) = delete;

    void SetSocketFactory(engine::net::WebSocketFactory factory) { m_factory = std::move(factory); }
    void SetConnectionEvents(ConnectionEvents events) { m_events = std::move(events); }

    // Emulated mode: requests go to the emulator while emulatorOn() is true and sceneName() is
    // "Lobby". The emulator hook gets each request text; it answers through OnMessageReceived and
    // sends its broadcasts through EmulMessageReceived.
    void SetEmulatorSwitch(std::function<bool()> emulatorOn) { m_emulatorOn = std::move(emulatorOn); }
    void SetSceneName(std::function<std::string()> sceneName) { m_sceneName = std::move(sceneName); }
    void SetEmulator(std::function<void(const std::string& request)> emulator) {
        m_emulator = std::move(emulator);
    }
    bool IsEmulated() const;

    // What the owner hears around each handler run and of each request that did not go out: the
    // link pairs answers with the callbacks waiting for them through these. `after` is told
    // whether the handler failed (its guard caught an exception).
    struct AnswerHooks {
        std::function<void(std::string_view cmd)> before;
        std::function<void(std::string_view cmd, bool failed)> after;
        std::function<void(std::string_view cmd)> notSent;
    };
    void SetAnswerHooks(AnswerHooks hooks) { *m_answerHooks = std::move(hooks); }

    // Makes the socket for the address (not yet connecting), closes the previous one and empties
    // every handler list. Returns the new socket, or nullptr when none could be made.
    engine::net::IWebSocket* Open(const std::string& szUrl);
    // Starts the current socket connecting.
    void Connect();
    // Closes the current socket, if there is one.
    void Close();
    engine::net::IWebSocket* Socket() const { return m_webSocket.get(); }
    // A socket exists and reports itself open.
    bool IS_CONNECT() const;

    // Registers a typed handler for a command. A second registration of the same command logs
    // "#Parser On Error : {cmd}" and is kept as well: both run, in registration order.
    template <class T> void On(std::string_view szEventName, std::function<void(const pAck<T>&)> callback);

    // Sends one request (see the class comment).
    template <class T> void Emit(std::string_view szEventName, const T& data);

    // The catalogue-checked forms: the command's own request and reply records.
    template <class C> void Send(const typename C::Request& data) {
        static_assert(IsSentKind(C::kind), "the client does not send this command");
        Emit(C::name, data);
    }
    template <class C> void Handle(std::function<void(const pAck<typename C::Reply>&)> callback) {
        static_assert(IsHandledKind(C::kind), "the client registers no handler for this command");
        On<typename C::Reply>(C::name, std::move(callback));
    }

    // The entry for every incoming text.
    void OnMessageReceived(const std::string& message);
    // The same, for the emulator's broadcasts.
    void EmulMessageReceived(const std::string& message) { OnMessageReceived(message); }

    // Commands with at least one handler, sorted, and the handler count of one command.
    std::vector<std::string> RegisteredCommands() const;
    std::size_t HandlerCount(std::string_view szEventName) const;

private:
    void AddHandler(std::string_view szEventName, ReceiveEvent handler);
    void EmitText(std::string_view szEventName, const std::string& text);
    void NotSent(std::string_view szEventName, std::string_view reason);
    // Logs a handler's failure; the message text is redacted.
    static void LogHandlerFailure(const std::string& typeName, std::string_view cmd, std::string_view what,
                                  const std::string& message);

    engine::net::WebSocketFactory m_factory;
    ConnectionEvents m_events;
    std::function<bool()> m_emulatorOn;
    std::function<std::string()> m_sceneName;
    std::function<void(const std::string&)> m_emulator;
    // Shared with the registered handlers, which the parser's lists may hold beyond its own life.
    std::shared_ptr<AnswerHooks> m_answerHooks = std::make_shared<AnswerHooks>();

    std::unique_ptr<engine::net::IWebSocket> m_webSocket;
    // Sockets that Open replaced: closed and no longer heard, but kept until an Open that runs
    // outside every socket event, since one of them may be raising the event that reopened.
    std::vector<std::unique_ptr<engine::net::IWebSocket>> m_retiredSockets;
    int m_eventDepth = 0;
    // Each list is replaced, never changed, when a handler is added: a message being dispatched
    // keeps the list it started with, without a copy per message.
    using HandlerList = std::vector<ReceiveEvent>;
    std::map<std::string, std::shared_ptr<const HandlerList>, std::less<>> m_mapEventCB;
};

template <class T>
void WebParser::On(std::string_view szEventName, std::function<void(const pAck<T>&)> callback) {
    std::string cmd(szEventName);
    AddHandler(szEventName, [cmd, callback = std::move(callback),
                             hooks = m_answerHooks](const wire::Json& envelope, const std::string& message) {
        // Told before the record is read, so that an answer that does not fit its record still
        // takes its place in the order of answers.
        if (hooks->before) hooks->before(cmd);
        bool failed = true;
        try {
            pAck<T> ack = ReadAck<T>(envelope);
            if (!callback) throw HandlerFailure("no callback is registered");
            callback(ack);
            failed = false;
        } catch (const std::exception& e) {
            LogHandlerFailure(wire::RecordName<T>(), cmd, e.what(), message);
        } catch (...) {
            LogHandlerFailure(wire::RecordName<T>(), cmd, "unknown failure", message);
        }
        if (hooks->after) hooks->after(cmd, failed);
    });
}

template <class T> void WebParser::Emit(std::string_view szEventName, const T& data) {
    pktReq2 envelope;
    envelope.Cmd = std::string(szEventName);
    envelope.Data = wire::ToJson(data);
    EmitText(szEventName, wire::ToText(envelope));
}
