// The server link: creation, the connection and its events, the login chain, kick-out and the
// refused region.
#include "link/WebSocketManager.h"

#include <ctime>

#include <fmt/format.h>

#include "foundation/CoroutineUtils.h"
#include "foundation/DataManager.h"
#include "foundation/Global.h"
#include "platform/core/Log.h"
#include "platform/ui/Markup.h"
#include "wire/Redact.h"

namespace {

// "HH:mm:ss" of the local time.
std::string LocalClockText(const engine::Clock& clock) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(clock.LocalNow());
    std::tm parts{};
    // gmtime_r applies no time zone of its own, so the text shows LocalNow's value as it stands;
    // localtime_r would add the machine's offset on top.
    gmtime_r(&seconds, &parts);
    return fmt::format("{:02}:{:02}:{:02}", parts.tm_hour, parts.tm_min, parts.tm_sec);
}

// Null, with a log line, when there is no shell; callers test the result, so a missing shell skips
// their step instead of crashing.
CommonManager* Shell() {
    CommonManager* shell = CommonManager::Find();
    if (!shell) engine::LogWarning("# WebSocketManager : the shell is not loaded");
    return shell;
}

} // namespace

// --- creation ---

void WebSocketManager::Awake() {
    MonoSingleton<WebSocketManager>::Awake();
    // Only the instance the singleton settled on becomes the shell's link; a duplicate must not
    // replace it.
    if (Find() == this) RegisterShellHook<ShellLink>(this);

    // Passed as functions rather than values, so the parser can read the current switch and scene
    // instead of those at Awake.
    m_Parser.SetEmulatorSwitch([] { return Global::instance()->IS_EMUL_SERVER; });
    m_Parser.SetSceneName([] { return CommonManager::GetSceneName(); });
    WebParser::ConnectionEvents events;
    events.onOpen = [this] { OnSocketOpen(); };
    events.onClosed = [this](engine::net::WebSocketState state, int, const std::string&) {
        OnSocketClosed(state);
    };
    // An error is only logged. The loss itself is handled by the close event or, for an attempt
    // that never opens, by the deadline in Update.
    events.onError = [](const std::string& error) {
        engine::LogWarning(fmt::format("# WebSocket Error : {0}", engine::TextForLog(Redact(error))));
    };
    m_Parser.SetConnectionEvents(std::move(events));
    WebParser::AnswerHooks answers;
    // These two bracket each handler: BeginAnswer sets aside the waiter that Waiting looks up, and
    // EndAnswer removes it again.
    answers.before = [this](std::string_view cmd) { BeginAnswer(cmd); };
    answers.after = [this](std::string_view cmd, bool failed) { EndAnswer(cmd, failed); };
    answers.notSent = [this](std::string_view cmd) { OnNotSent(cmd); };
    m_Parser.SetAnswerHooks(std::move(answers));
}

void WebSocketManager::SetSocketFactory(engine::net::WebSocketFactory factory) {
    m_Parser.SetSocketFactory(std::move(factory));
}

// Runs again at each OpenSocket, so every set must bear being registered repeatedly.
void WebSocketManager::SetSocketOn() {
    SetSocketOn_Login();
    SetSocketOn_Table();
    SetSocketOn_Lotto();
    SetSocketOn_Ranks();
    SetSocketOn_Mate();
    SetSocketOn_Social();
    SetSocketOn_Items();
    SetSocketOn_Exchange();
    SetSocketOn_Admin();
}

void WebSocketManager::ShowFailure(std::string_view error) {
    constexpr double kStatusBarSeconds = 3.0;
    CommonManager::StatusBar(engine::ui::EscapeMarkup(error), kStatusBarSeconds);
}

void WebSocketManager::RefreshAsset(std::string_view cmd) {
    if (TableHub* table = FindTableHook<TableHub>(cmd)) table->UpdateAsset();
}

// --- connection ---

void WebSocketManager::ConnectServer(int connectFrom) {
    // Stays false until OnLoginReady; an open socket alone does not make the link ready.
    IS_READY = false;
    CONNECT_FROM = connectFrom;
    if (connectFrom > 9)
        engine::Log(fmt::format("> Connect try({0}) : {1}", connectFrom, IS_CONNECT() ? "True" : "False"));
    if (CommonManager::IS_LOBBY_SCENE()) CommonManager::StatusBar("[00FF22]try to Connect to Server[-]", 5.0);
    // No answer to a request of the earlier connection comes any more.
    FailAllWaiting();

    // Only the last request of a frame opens a socket.
    const std::uint64_t attempt = ++m_nConnectSeq;
    // The number is captured by value. Two calls in one frame raise it to 5 and then 6; on the
    // next frame OpenSocket(5) finds 6 and returns, and only OpenSocket(6) goes on.
    CoroutineUtils::OnNextFrameRoutine(
        WeakCall(this, [attempt](WebSocketManager* self) { self->OpenSocket(attempt); }));
}

void WebSocketManager::OpenSocket(std::uint64_t attempt) {
    if (attempt != m_nConnectSeq) return;
    // Open closes the previous socket and stops hearing it, so connections never stack up.
    engine::net::IWebSocket* socket = m_Parser.Open(Global::URL_WSS());
    SetSocketOn();
    // Must be cleared before the socket test: OnSocketClosed returns at once while it is set, and
    // a failure to create the socket would go unreported.
    m_bCloseHandled = false;
    if (!socket) {
        OnSocketClosed(engine::net::WebSocketState::Closed);
        return;
    }
    // Flag and deadline are set before Connect, because a socket may open inside that call. Set
    // afterwards, they would undo OnSocketOpen's reset, and Update would close a working
    // connection 15 seconds later.
    m_bAwaitingOpen = true;
    m_fOpenDeadline = world().clock().realtimeSinceStartup() + kOpenTimeoutSeconds;
    m_Parser.Connect();
}

void WebSocketManager::Update() {
    // Comes before the early return, since callbacks have to expire whether or not an attempt is
    // pending.
    ExpireWaiting();
    if (!m_bAwaitingOpen || world().clock().realtimeSinceStartup() < m_fOpenDeadline) return;
    m_bAwaitingOpen = false;
    engine::LogWarning(fmt::format("# Connect timed out after {0} s", kOpenTimeoutSeconds));
    // Read before Close, so the log shows the state the attempt was stuck in.
    const engine::net::WebSocketState state =
        m_Parser.Socket() ? m_Parser.Socket()->GetState() : engine::net::WebSocketState::Closed;
    m_Parser.Close();
    // Called directly, without relying on Close to raise an event; if it does raise one,
    // m_bCloseHandled still lets the shell hear of the loss only once.
    OnSocketClosed(state);
}

void WebSocketManager::Close() {
    m_Parser.Close();
}

void WebSocketManager::OnSocketOpen() {
    // An attempt already given up for lost stays lost.
    if (m_bCloseHandled) return;
    // Stops the deadline in Update, which would otherwise close the open socket.
    m_bAwaitingOpen = false;
    engine::Log("> Connected to Server");
    if (CommonManager::IS_LOBBY_SCENE()) {
        if (auto* table = FindShellHook<TableChat>())
            table->AddSystemMsg(
                fmt::format("[{0}] [00AA00]Connected to Server[-]", LocalClockText(world().clock())));
    }
    if (DataManager::instance()->IS_TELEGRAM) {
        Authentication_Telegram();
    } else {
        Authentication_Ostrela();
    }
}

// Reached from the close event, a socket that could not be made and the open time-out. The first
// to arrive reports the loss and the rest are ignored until OpenSocket clears the flag.
void WebSocketManager::OnSocketClosed(engine::net::WebSocketState state) {
    if (m_bCloseHandled) return;
    m_bCloseHandled = true;
    m_bAwaitingOpen = false;
    engine::LogWarning(fmt::format("# DisConnected : {0}", engine::net::ToString(state)));
    if (CommonManager* shell = Shell()) shell->ShowDisConnected(true);
}

// --- waiting callbacks ---

namespace {

// A failure heard by a waiting callback: a fault inside it ends that callback only.
void RunFailure(const std::function<void()>& fail, std::string_view cmd) {
    if (!fail) return;
    // The callers' loops hold callbacks already removed from the stores; an exception escaping
    // here would leave the remaining ones without any reply.
    try {
        fail();
    } catch (const std::exception& e) {
        engine::LogWarning(fmt::format("# Waiting callback [{0}] failed : {1}", cmd, Redact(e.what())));
    }
}

} // namespace

// Must use the same clock as ExpireWaiting. A request queued at game time 40 expires at 70.
double WebSocketManager::AnswerDeadline() const {
    return world().clock().time() + kAnswerTimeoutSeconds;
}

WebSocketManager::Answer& WebSocketManager::CurrentAnswer(std::string_view name) {
    // Searched from the innermost answer, so when a callback's new request of the same command is
    // answered at once, the nested handler gets its own waiter and not the outer one. The
    // reference returned is good only until m_answers changes, which is why Waiting copies the
    // callback out.
    for (auto it = m_answers.rbegin(); it != m_answers.rend(); ++it)
        if (it->name == name) {
            if (it->taken) throw HandlerFailure(fmt::format("the \"{0}\" answer's callback was taken", name));
            return *it;
        }
    throw HandlerFailure(fmt::format("no callback is waiting for \"{0}\"", name));
}

void WebSocketManager::BeginAnswer(std::string_view cmd) {
    const CommandInfo* row = FindCommand(cmd);
    if (!row || row->kind != CommandKind::Request || row->life == CallbackLife::None) return;
    Answer answer{row->name, std::nullopt, false};
    // The waiter leaves its store before the handler runs, so a request of the same command sent
    // from the callback queues for the next answer. The entry is pushed even when nobody waits, to
    // keep EndAnswer's pop matched.
    answer.waiter = row->life == CallbackLife::Connection ? m_mapCallback.TakeOldest(row->name)
                                                          : m_mapKept.TakeOldest(row->name);
    m_answers.push_back(std::move(answer));
}

void WebSocketManager::EndAnswer(std::string_view cmd, bool failed) {
    // Commands that BeginAnswer passed over, such as pushes, have no entry here, and the innermost
    // one belongs to another answer.
    if (m_answers.empty() || m_answers.back().name != cmd) return;
    // Moved out and popped before the failure runs, since that callback may send a request whose
    // immediate answer changes m_answers. A timed-out waiter is skipped below because
    // ExpireWaiting has already told it.
    Answer answer = std::move(m_answers.back());
    m_answers.pop_back();
    // A handler that failed before it reached the callback: the request is answered all the same,
    // and its owner hears a failure instead of waiting for good. A handler that ended without the
    // callback answered its owner its own way.
    if (failed && !answer.taken && answer.waiter && !answer.waiter->timedOut)
        RunFailure(answer.waiter->fail, cmd);
}

// Keeps answers paired with requests: if the second of three requests did not go out, the second
// answer belongs to the third.
void WebSocketManager::OnNotSent(std::string_view cmd) {
    const CommandInfo* row = FindCommand(cmd);
    if (!row || row->life == CallbackLife::None) return;
    if (row->life == CallbackLife::Connection)
        m_mapCallback.NotSent(row->name);
    else
        m_mapKept.NotSent(row->name);
}

void WebSocketManager::FailAllWaiting() {
    // Both stores are emptied before any callback runs, so a request sent from one of these
    // callbacks is not failed along with the old ones.
    std::vector<std::function<void()>> failures = m_mapCallback.Drain();
    for (std::function<void()>& fail : m_mapKept.Drain())
        failures.push_back(std::move(fail));
    if (!failures.empty())
        engine::Log(
            fmt::format("> A new connection : {0} waiting callbacks hear a failure", failures.size()));
    for (const std::function<void()>& fail : failures)
        RunFailure(fail, "connect");
}

void WebSocketManager::ExpireWaiting() {
    const double now = world().clock().time();
    // Expired entries are collected first and run afterwards, because a callback may queue new
    // requests in the same stores. A late answer then meets a waiter marked timedOut and is
    // dropped, not handed to a newer request.
    auto failures = m_mapCallback.Expire(now);
    for (auto& failure : m_mapKept.Expire(now))
        failures.push_back(std::move(failure));
    for (const auto& [cmd, fail] : failures) {
        engine::LogWarning(fmt::format("# No answer to \"{0}\" within {1} s", cmd, kAnswerTimeoutSeconds));
        RunFailure(fail, cmd);
    }
}

WebSocketManager::BoolCallback WebSocketManager::MapCallback(std::string_view cmd) {
    // The waiter is used up even when the checks below throw. The pointer form of any_cast gives
    // null on another callback type instead of throwing.
    std::optional<Waiter> waiter = m_mapCallback.TakeOldest(cmd);
    const auto* callback = waiter ? std::any_cast<BoolCallback>(&waiter->callback) : nullptr;
    if (!callback || !*callback || waiter->timedOut)
        throw HandlerFailure(fmt::format("no callback is waiting for \"{0}\"", cmd));
    return *callback;
}

// --- login chain ---

void WebSocketManager::Authentication_Telegram() {
    Request_TokenTelegram([this](bool ok) {
        // Without a token the chain stops here, and the disconnect notice stays up.
        if (!ok) return;
        if (DataManager::instance()->IS_GUEST) {
            Request_GuestIn(LoginReadyCallback());
        } else {
            Login_Token();
        }
        if (CommonManager* shell = Shell()) shell->ShowDisConnected(false);
    });
}

void WebSocketManager::Authentication_Ostrela() {
    // Tested before the scene, so a guest in the login scene gets the guest login and not the QR
    // panel.
    if (DataManager::instance()->IS_GUEST) {
        Request_GuestIn(LoginReadyCallback());
    } else if (CommonManager::IS_LOGIN_SCENE()) {
        CommonManager* shell = Shell();
        if (ShellQrPanel* qr = shell ? shell->m_QrPanel.Get() : nullptr) {
            qr->Login();
        } else {
            engine::LogWarning("# QR login : the QR panel is not loaded");
        }
    } else {
        Login_Token();
    }
    // Hides the notice once the login has been started, not when it succeeds; IS_READY tells of
    // success.
    if (CommonManager* shell = Shell()) shell->ShowDisConnected(false);
}

void WebSocketManager::Login_Token() {
    if (Global::LOBBY_START) {
        Request_AdminLogin(LoginReadyCallback());
    } else {
        Request_Login_Token(LoginReadyCallback());
    }
}

WebSocketManager::BoolCallback WebSocketManager::LoginReadyCallback() {
    // A refused or timed-out login does nothing here, leaving IS_READY false.
    return [this](bool ok) {
        if (ok) OnLoginReady();
    };
}

void WebSocketManager::OnLoginReady() {
    // Set before LoginOk, so shell code that asks IsLinkReady during the call already sees true.
    IS_READY = true;
    if (CommonManager* shell = Shell()) shell->LoginOk();
}

// --- endings ---

void WebSocketManager::NotSeviceArea() {
    // Set before Close, so whatever reacts to the closing already finds the kick-out marked.
    Global::instance()->IS_KICKOUT = true;
    Close();
    CommonManager* shell = Shell();
    if (ShellQrPanel* qr = shell ? shell->m_QrPanel.Get() : nullptr) qr->OnClickClose();
    CommonManager::ShowEnding("It's not a serviceable area");
}

// A message without a record still ends the session, with nothing under the heading.
void WebSocketManager::OnPacket_KickOut(const pAck<pktKickOut>& ack) {
    engine::Log("- KickOut");
    Global::instance()->IS_KICKOUT = true;
    Close();
    // The server's text is shown as it came, never read as colour markup.
    const std::string message = ack.Data ? ack.Data->szMsg : std::string();
    CommonManager::ShowEnding(fmt::format("< Kick out>\n{0}", engine::ui::EscapeMarkup(message)));
}
