// ServerManager: set-up, users, replies and their delivery, the readout and the connect switch.
#include "emulator/ServerManager.h"

#include <fmt/format.h>

#include "emulator/EmulWire.h"
#include "foundation/CoroutineUtils.h"
#include "foundation/Global.h"
#include "link/WebSocketManager.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

void ServerManager::cLabel::SetText(std::string text) {
    m_text = std::move(text);
    if (onText) onText(m_text);
}

// Narrows the balances only here, on their way out. The chip figure is the whole balance: this
// round's stake is not taken off it, unlike in GetUsableChip.
pktAsset ServerManager::cUser::myAsset() const {
    pktAsset asset;
    asset.nChip = EmulWire::Int(nChip);
    asset.nMine = EmulWire::Int(nMine);
    return asset;
}

ServerManager::ServerManager() {
    // With the default settings this is 1000 * 100 / 20 = 5000, and the maximum is 10000 * 100 /
    // 20 = 50000. Both are worked out once, so changing the prize limits or the percentage later
    // does not move them.
    RANKER_REWARD_MIN = EmulRules::SingleToInt(static_cast<float>(RANKER_PRIZE_MIN) * 100.0f / REWARD_PERCENT_RANKER);
    RANKER_REWARD_MAX = EmulRules::SingleToInt(static_cast<float>(RANKER_PRIZE_MAX) * 100.0f / REWARD_PERCENT_RANKER);
    m_Lotto.nPriceMine = LOTTO_PRICE_MINE_MIN;
}

void ServerManager::Awake() {
    // The local player and the two bots.
    m_mapDbUser.clear();
    // Each user sits behind its own pointer, so the raw pointers kept in m_mapUser stay valid when
    // this vector grows.
    for (const char* id : {"User_1", "User_2", "User_3"})
        m_mapDbUser.push_back(std::make_unique<cUser>(id, INIT_CHIP, INIT_MILEAGE));
    // A "GotoRoom" before the first round reads a deadline of now, not of the clock's origin.
    m_dtBettingStart = Now();
    m_LottoUI.labelWins.SetText("----");
}

void ServerManager::OnEnable() {
    // Enabling the component again must not restart the timers or schedule a second set of bot
    // tickets.
    if (m_firstEnabled) return;
    m_firstEnabled = true;
    Schedule(0.1, [](ServerManager& self) { self.m_eStatus = PlayStatusType::T_Ready; });
    const double now = Now();
    // Short cycles get a quick first run: a lotto cycle of 1 opens after 5 seconds, one of 2 after
    // 120. The ranker line below does the same, with 3 giving 15 seconds and 4 giving 240.
    m_dtLotto = now + (CYCLE_MIN_LOTTO < 2 ? 5.0 : CYCLE_MIN_LOTTO * 60.0);
    m_dtRanker = now + (CYCLE_MIN_RANKER < 4 ? 15.0 : CYCLE_MIN_RANKER * 60.0);
    Emul_LottoBuys();
    Emul_Rank();
    UpdateRankerUI();
}

// Only the phase machine depends on this switch. Actions queued through Schedule do not pass
// through the check.
void ServerManager::Update() {
    Global* global = Global::Find();
    if (!global || !global->IS_EMUL_SERVER) return;
    StepPhase(world().clock().deltaTime());
}

double ServerManager::Now() const { return world().clock().time(); }

// The action receives the manager as an argument, so callers need not capture it in their lambdas.
void ServerManager::Schedule(double seconds, std::function<void(ServerManager&)> action) {
    CoroutineUtils::DelaySecondsRoutine(WeakCall(this, [action = std::move(action)](ServerManager* self) { action(*self); }),
                                        seconds);
}

ServerManager::cUser* ServerManager::FindUser(const std::string& id) {
    for (auto& user : m_mapDbUser)
        if (user->szNickname == id) return user.get();
    return nullptr;
}

void ServerManager::Connect(const std::string& id) {
    // An unknown id is ignored, so m_mapUser only ever points at stored users. Connecting twice
    // leaves a single entry.
    if (cUser* user = FindUser(id)) m_mapUser[id] = user;
}

// Ends the session only. The stored user keeps its balances and stake in m_mapDbUser.
void ServerManager::Disconnect(const std::string& id) { m_mapUser.erase(id); }

std::vector<pktRankLive> ServerManager::EmptyRankLives() const { return {pktRankLive{}, pktRankLive{}}; }

void ServerManager::SetBlockTable(std::vector<EmulBlockRow> rows) {
    m_blocks = std::move(rows);
    // Set even for an empty table, so BlockTable will not replace the given rows with those from
    // TableManager.
    m_blocksLoaded = true;
}

const std::vector<EmulBlockRow>& ServerManager::BlockTable() {
    if (!m_blocksLoaded) {
        m_blocks = EmulBlockSource::Load();
        m_blocksLoaded = true;
    }
    return m_blocks;
}

// --- envelopes and delivery ---

std::string ServerManager::ErrorPacking(std::string_view cmd, int code) {
    // Unlike Packing, the envelope gets no "Data" entry and a non-empty "szError". Codes without a
    // text of their own show their number, so 7 would read "Error 7" if it is neither of the two
    // named ones.
    std::string text;
    if (code == ReturnCode::Insufficient_Chip)
        text = "Insufficient Chip";
    else if (code == ReturnCode::GiftEmptyError)
        text = "Gift Empty";
    else
        text = fmt::format("Error {}", code);
    wire::Json envelope = wire::Json::object();
    envelope["Cmd"] = cmd;
    envelope["szError"] = text;
    return wire::Dump(envelope);
}

void ServerManager::AttachTo(WebParser& parser) {
    parser.SetEmulator([self = engine::Handle<ServerManager>(this)](const std::string& request) {
        // The request is dropped if the handle no longer yields a manager.
        if (ServerManager* me = self.Get()) me->Parse(request);
    });
    // Both callbacks hold the parser by reference, so it has to outlive their use through m_peer.
    m_peer.reply = [&parser](const std::string& text) { parser.OnMessageReceived(text); };
    m_peer.broadcast = [&parser](const std::string& text) { parser.EmulMessageReceived(text); };
}

void ServerManager::AttachToLink() {
    AttachTo(WebSocketManager::instance()->m_Parser);
    SetTokenLogin([](std::function<void()> done) {
        WebSocketManager::instance()->Request_Login_Token([done = std::move(done)](bool) { done(); });
    });
}

void ServerManager::Reply(const std::string& text) {
    // Without a peer the answer is silently discarded. The handlers still change their state as
    // usual.
    if (m_peer.reply) m_peer.reply(text);
}

void ServerManager::BroadPacket(std::string_view /*action*/, const std::string& text) {
    // Only the local player ever connects; checked once rather than walking the connected users,
    // since a handler may disconnect the player while the text is being delivered.
    if (!IsConnected(szSID)) return;
    if (m_peer.broadcast) m_peer.broadcast(text);
}

// --- readout ---

void ServerManager::WriteLostChip() {
    if (cUser* me = FindUser(szSID)) labelLostChip.SetText(fmt::format("Lost : {}", me->nLostChip));
}

// --- connect switch ---

void ServerManager::OnClickConnect(bool value) {
    // False is the way in and true the way out. Going in waits for the next frame, then runs the
    // token login and, from its callback, the room entry. Both functions are looked up when their
    // turn comes, so either may still be set after the click.
    if (!value) {
        CoroutineUtils::OnNextFrameRoutine(WeakCall(this, [](ServerManager* self) {
            if (!self->m_tokenLogin) {
                engine::LogWarning("$ Connect : no token login to send");
                return;
            }
            self->m_tokenLogin(WeakCall(self, [](ServerManager* me) {
                if (me->m_enterRoom)
                    me->m_enterRoom();
                else
                    engine::LogWarning("$ Connect : no table scene to enter");
            }));
        }));
        return;
    }
    // Leaving is immediate and sends no packet. Broadcasts stop from here on, because BroadPacket
    // checks this same connection.
    if (IsConnected(szSID)) {
        Disconnect(szSID);
        engine::Log("> Logout");
    }
}
