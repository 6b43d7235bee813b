/*
 * Runs one QR hand-off to the companion app at a time: login, chip purchase, mint, redeem or
 * wallet login. An opening goes through Begin, which resets the shared fields and yields a
 * sequence number. Except for the wallet login, a server request follows, and its answer is used
 * if IsCurrent still accepts that number. ShowCode then encodes the payload, the finished picture
 * starts the countdown in Update, and for a login Update also polls the server. Purchases, mints
 * and redeems end by server pushes, which FindHandOff matches against the hand-off shown and those
 * kept in m_Closed after a close or a replacement.
 */
#include "panels/money/QrEncodePanel.h"

#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "foundation/DataManager.h"
#include "foundation/Global.h"
#include "foundation/TableHooks.h"
#include "foundation/bridges/HttpManager.h"
#include "link/WebSocketManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/res/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RawImage.h"

namespace {

// "mm:ss" of a remaining time, whole seconds cut down: 179.5 s reads 02:59.
std::string RemainText(double seconds) {
    // Minutes are not wrapped at the hour: 3600 s reads 60:00.
    const int whole = static_cast<int>(std::floor(seconds));
    return fmt::format("{0:02}:{1:02}", whole / 60, whole % 60);
}

// Null outside the login scene, so callers test the result and skip the login buttons or loading
// display there.
ShellLoginScene* LoginScene() {
    return CommonManager::IS_LOGIN_SCENE() ? FindShellHook<ShellLoginScene>() : nullptr;
}

} // namespace

// --- ActionClosed ---

engine::ui::Event<>& QrEncodePanel::ActionClosed() {
    // Built on first use and shared by the class, so a listener can be added before a panel
    // exists.
    static engine::ui::Event<> event;
    return event;
}

// The registration lasts until the returned object is Reset or assigned over; an id of 0 stands
// for no registration.
QrEncodePanel::ActionClosedListener QrEncodePanel::ListenActionClosed(std::function<void()> listener) {
    return ActionClosedListener(ActionClosed().Add(std::move(listener)));
}

QrEncodePanel::ActionClosedListener&
QrEncodePanel::ActionClosedListener::operator=(ActionClosedListener&& other) noexcept {
    // Assigning to itself must not reach Reset, which would remove the registration being kept.
    // The old registration is removed before the other's id is taken over, since its id would be
    // lost afterwards.
    if (this != &other) {
        Reset();
        m_id = std::exchange(other.m_id, 0);
    }
    return *this;
}

void QrEncodePanel::ActionClosedListener::Reset() {
    // The id is zeroed as it is handed over, so a second Reset does nothing.
    if (m_id != 0) ActionClosed().Remove(std::exchange(m_id, 0));
}

// --- creation ---

engine::ComponentKind QrEncodePanel::Kind() {
    return engine::ComponentKind::Of<QrEncodePanel>("QrEncodePanel")
        .Link("m_qrController", &QrEncodePanel::m_qrController)
        .Link("objUiRoot", &QrEncodePanel::objUiRoot)
        .Link("txImage", &QrEncodePanel::txImage)
        .Link("labelTitle", &QrEncodePanel::labelTitle)
        .Link("labelRemainTime", &QrEncodePanel::labelRemainTime)
        .Link("labelStatus", &QrEncodePanel::labelStatus);
}

QrEncodePanel* QrEncodePanel::Find() {
    // Null when no panel is registered under the hook, or when the registered one is of another
    // class.
    return dynamic_cast<QrEncodePanel*>(FindShellHook<PanelQrEncode>());
}

void QrEncodePanel::Awake() {
    RegisterShellHook<PanelQrEncode>(this);
    RegisterShellHook<PanelQrNft>(this);
    if (CommonManager* shell = CommonManager::Find()) shell->m_QrPanel = this;
    ShowRoot(false);
    // The callbacks hold a handle and resolve it when they run, so a picture or click that arrives
    // after the panel is gone finds null and is dropped.
    const engine::Handle<QrEncodePanel> self(this);
    if (engine::qr::QrEncoder* encoder = m_qrController.Get())
        encoder->onFinished = [self](const engine::SurfacePtr& picture) {
            if (QrEncodePanel* me = self.Get()) me->OnQrEncodeFinished(picture);
        };
    engine::GameObject* root = objUiRoot.Get();
    engine::GameObject* close = root ? root->Find("Close") : nullptr;
    if (auto* button = close ? close->GetComponent<engine::ui::Button>() : nullptr)
        button->onClick.Add([self] {
            if (QrEncodePanel* me = self.Get()) me->OnClickClose();
        });
}

void QrEncodePanel::OnDestroy() {
    // The slot is cleared if it still points here; a panel that has taken it over in its own Awake
    // stays registered.
    if (CommonManager* shell = CommonManager::Find(); shell && shell->m_QrPanel.Get() == this)
        shell->m_QrPanel = HookRef<ShellQrPanel>();
}

double QrEncodePanel::Now() const {
    // The expiry times and the poll time-out are measured on this one clock, so they can be
    // compared with each other and keep counting while the game is paused.
    return world().clock().realtimeSinceStartup();
}

bool QrEncodePanel::IsShown() const {
    const engine::GameObject* root = objUiRoot.Get();
    return root && root->activeInHierarchy();
}

void QrEncodePanel::ShowRoot(bool show) {
    if (engine::GameObject* root = objUiRoot.Get()) root->SetActive(show);
}

void QrEncodePanel::SetText(const engine::Handle<engine::ui::Label>& label, const std::string& text) {
    if (engine::ui::Label* l = label.Get()) l->SetText(text);
}

// --- openings ---

std::uint64_t QrEncodePanel::Begin(Action action, FromQrType from, const char* title, bool showRoot) {
    if (m_eAction != Action::None && m_eAction != Action::Login)
        engine::Log("> QrEncodePanel : a new hand-off replaces the one that was waiting");
    // Must come before the resets below: it reads the old action, payload, trade id and serial,
    // and moves the old finish callbacks out.
    KeepClosed();
    m_eAction = action;
    m_eFrom = from;
    m_szPayload.clear();
    m_szTradeId.clear();
    m_nMintSn.reset();
    m_nRedeemSn.reset();
    m_dtExpired = 0;
    m_onCharge = nullptr;
    m_onMint = nullptr;
    m_onRedeem = nullptr;
    m_bPolling = false;
    m_bSendLoginPolling = false;
    if (engine::ui::RawImage* image = txImage.Get()) image->SetPicture(nullptr);
    SetText(labelTitle, title);
    SetText(labelStatus, "");
    SetText(labelRemainTime, "");
    ShowRoot(showRoot);
    // The request callbacks capture this number, so an answer to an earlier opening, even one of
    // the same action, can be told from an answer to this one.
    return ++m_nSeq;
}

void QrEncodePanel::ShowCode(const std::string& payload) {
    // A filled payload also tells KeepClosed that a code was shown and that m_dtExpired belongs to
    // this hand-off.
    m_szPayload = payload;
    if (engine::ui::RawImage* image = txImage.Get()) {
        // The old code is taken off until the encoder delivers the new one. The image is switched
        // on again because Update switches it off at expiry.
        image->SetPicture(nullptr);
        image->gameObject().SetActive(true);
    }
    m_dtExpired = Now() + kExpireSeconds;
    if (engine::qr::QrEncoder* encoder = m_qrController.Get()) encoder->Encode(payload);
}

void QrEncodePanel::Login() {
    // The panel stays hidden until the qid arrives, so a refused login does not flash an empty
    // window.
    const std::uint64_t seq = Begin(Action::Login, FromQrType::Login, "Login", false);
    WebSocketManager::instance()->Request_GetQid(
        [self = engine::Handle<QrEncodePanel>(this), seq](const std::string& qid) {
            QrEncodePanel* me = self.Get();
            if (me && me->IsCurrent(seq, Action::Login)) me->OnGetQid(qid);
        });
}

void QrEncodePanel::OnGetQid(const std::string& qid) {
    if (qid.empty()) {
        // An empty qid means no code can be made; it ends the same way as a refusal from the
        // server.
        OnHandOffRefused(PacketCmd::GET_QID_LOGIN);
        return;
    }
    SetText(labelStatus, "");
    // Zero makes the next Update poll at once instead of waiting a full interval.
    m_PollingTime = 0;
    // A login polls from here on, without waiting for the picture as the other hand-offs do.
    m_bPolling = true;
    m_bSendLoginPolling = false;
    ShowRoot(true);

    HttpManager::cMetaLoginGetQid payload;
    payload.qid = qid;
    ShowCode(payload.ToJson());

    const DataManager& data = *DataManager::instance();
    // The companion app takes over on this device; polling goes on behind the hidden panel.
    if (data.IS_RUN_WALLET_APP && CommonManager::IsAppInstalled(Global::WALLET_ID)) ShowRoot(false);
    m_dtExpired = Now() + kExpireSeconds;
    if (data.IS_RUN_WALLET_APP &&
        WebSocketManager::instance()->CONNECT_FROM != CommonManager::CONNECT_FROM_QR)
        HttpManager::RunWalletApp_Login(qid);
}

void QrEncodePanel::Exchange(const money::ChipQuote& quote, ChargeFinish onFinish) {
    const std::uint64_t seq = Begin(Action::Exchange, FromQrType::Exchange, "Exchange", true);
    // Set after Begin, which clears the finish callbacks; stored earlier it would be lost.
    m_onCharge = std::move(onFinish);
    // The quote is captured by value, so the code shown later carries the same amount the trade
    // was requested with.
    WebSocketManager::instance()->Request_BuyChip_QR(
        quote.AmountIn(), quote.AmountOut(),
        [self = engine::Handle<QrEncodePanel>(this), seq, quote](const std::string& tradeId) {
            QrEncodePanel* me = self.Get();
            if (me && me->IsCurrent(seq, Action::Exchange)) me->OnTradeId(quote, tradeId);
        });
}

void QrEncodePanel::OnTradeId(const money::ChipQuote& quote, const std::string& tradeId) {
    if (tradeId.empty()) {
        OnHandOffRefused(PacketCmd::CHARGECHIP_QR);
        return;
    }
    // Kept so a finish push naming this trade can be matched, even after the panel has been
    // closed.
    m_szTradeId = tradeId;
    m_PollingTime = 0;
    SetText(labelStatus, "");

    HttpManager::cMetaBuyChipGetQid payload;
    payload.num = quote.AmountIn();
    payload.tradeId = tradeId;
    ShowCode(payload.ToJson());
    m_dtExpired = Now() + kExpireSeconds;
    if (Global::instance()->IS_MOBILE)
        HttpManager::RunWalletApp_BuyPoint(std::string_view(payload.num), tradeId);
}

void QrEncodePanel::Nft_Minting(const pktItem& item, MintFinish onFinish) {
    const std::uint64_t seq = Begin(Action::Mint, FromQrType::Mint, "Minting", false);
    m_onMint = std::move(onFinish);
    // The serial comes from the item, not the answer, so a mint closed before its answer can still
    // be matched by its finish push.
    m_nMintSn = item.nSn;
    WebSocketManager::instance()->Request_Nft_Mint(
        item, [self = engine::Handle<QrEncodePanel>(this), seq](const std::optional<pktNft_MintAck>& ack) {
            QrEncodePanel* me = self.Get();
            if (!me || !me->IsCurrent(seq, Action::Mint)) return;
            if (ack)
                me->OnMintAnswer(*ack);
            else
                me->OnHandOffRefused(PacketCmd::NFT_MINT_GET_QR);
        });
}

void QrEncodePanel::OnMintAnswer(const pktNft_MintAck& ack) {
    SetText(labelStatus, "");
    m_PollingTime = 0;
    ShowRoot(true);

    HttpManager::cMetaNftMintGetQid payload;
    payload.tradeId = ack.tradeId;
    payload.imageHash = ack.imageHash;
    payload.metaHash = ack.metaHash;
    ShowCode(payload.ToJson());
    // The launch data in `name` is what the server trades for a session: it stays out of the log.
    HttpManager::cMetaNftMintGetQid logged = payload;
    logged.name = "***";
    engine::Log(fmt::format("> Mint QR : {0}", logged.ToJson()));
    m_dtExpired = Now() + kExpireSeconds;
    if (Global::instance()->IS_MOBILE) HttpManager::RunWalletApp_NftMint(ack);
}

void QrEncodePanel::Nft_Redeem(const pktItem& item, RedeemFinish onFinish) {
    // The origin matters to Update only as Login or not, so with Mint here a redeem shows the
    // countdown and sends no polls.
    const std::uint64_t seq = Begin(Action::Redeem, FromQrType::Mint, "Redeem", false);
    m_onRedeem = std::move(onFinish);
    m_nRedeemSn = item.nSn;
    WebSocketManager::instance()->Request_Nft_Redeem(
        item, [self = engine::Handle<QrEncodePanel>(this), seq](const std::string& tokenId) {
            QrEncodePanel* me = self.Get();
            if (me && me->IsCurrent(seq, Action::Redeem)) me->OnRedeemAnswer(tokenId);
        });
}

// For callers without a callback of their own: the item panel is looked up when the mint ends, not
// now, so it may be opened or replaced in between.
void QrEncodePanel::Nft_Minting(const pktItem& item) {
    Nft_Minting(item, [](const std::optional<pktNft_MintFinished>& pkt) {
        if (PanelItemNft* items = FindPanelHook<PanelItemNft>(PacketCmd::NFT_MINT_FINISHED, true))
            items->OnNftMintFinished(pkt);
    });
}

void QrEncodePanel::Nft_Redeem(const pktItem& item) {
    Nft_Redeem(item, [](bool bSuccess, int nSn) {
        if (PanelItemNft* items = FindPanelHook<PanelItemNft>(PacketCmd::NFT_REDEEM_FINISHED, true))
            items->OnNftRedeemFinished(bSuccess, nSn);
    });
}

void QrEncodePanel::OnRedeemAnswer(const std::string& tokenId) {
    engine::Log(fmt::format("> Redeem QR : {0}", tokenId));
    // No token: this redeem (the one shown) fails at once.
    if (tokenId.empty() || tokenId == "0") {
        // The callback is taken out before Finish, which clears it, and runs after Finish, so it
        // may open a new hand-off without that one being reset.
        RedeemFinish done = std::move(m_onRedeem);
        const int nSn = m_nRedeemSn.value_or(0);
        Finish();
        if (done) done(false, nSn);
        return;
    }
    SetText(labelStatus, "");
    m_PollingTime = 0;
    ShowRoot(true);

    HttpManager::cMetaNftRedeemGetQid payload;
    payload.tokenId = tokenId;
    ShowCode(payload.ToJson());
    HttpManager::cMetaNftRedeemGetQid logged = payload;
    logged.name = "***";
    engine::Log(fmt::format("> Mint QR : {0}", logged.ToJson()));
    m_dtExpired = Now() + kExpireSeconds;
    if (Global::instance()->IS_MOBILE) HttpManager::RunWalletApp_NftRedeem(tokenId);
}

void QrEncodePanel::TonWalletLogin(const std::string& link) {
    // No server request is made, so the sequence number is not needed; the link itself becomes the
    // code.
    Begin(Action::WalletLogin, FromQrType::None, "Wallet Login", true);
    ShowCode(link);
}

// --- the code and the countdown ---

void QrEncodePanel::OnQrEncodeFinished(const engine::SurfacePtr& picture) {
    // Without a picture nothing changes. With one, the countdown starts here for purchases, mints,
    // redeems and the wallet login, since Update stops early while m_bPolling is false.
    if (!picture) return;
    if (engine::ui::RawImage* image = txImage.Get()) image->SetPicture(picture);
    m_PollingTime = 0;
    m_bPolling = true;
}

// Releases a poll whose answer is overdue, then runs the countdown and, for a login, the polling.
// The release comes before the m_bPolling test, so it also works while no countdown runs.
void QrEncodePanel::Update() {
    const WebSocketManager* link = WebSocketManager::Find();
    if (m_bSendLoginPolling) {
        // An answer that cannot come any more (timed out, or asked on a connection since replaced)
        // no longer holds the next poll back.
        const bool replaced = !link || link->ConnectSeq() != m_nPollConnect;
        if (replaced || Now() - m_dtPollSent > kPollTimeoutSeconds) {
            engine::LogWarning(replaced ? "# QrPolling : the connection changed before the answer"
                                        : "# QrPolling : no answer in time");
            m_bSendLoginPolling = false;
        }
    }
    if (!m_bPolling) return;

    const double remaining = m_dtExpired - Now();
    SetText(labelRemainTime, remaining > 0 ? RemainText(remaining) : std::string("Expired"));
    if (remaining < 0) {
        if (engine::ui::RawImage* image = txImage.Get()) {
            image->SetPicture(nullptr);
            image->gameObject().SetActive(false);
        }
        SetText(labelStatus, "Expired");
        // Expiry stops the countdown and the polls but leaves the action and its callback in
        // place, so a finish push that comes late still reaches its caller.
        m_bPolling = false;
        return;
    }

    // Polls follow real time too, so a paused game does not stop a login under way.
    m_PollingTime -= static_cast<float>(world().clock().unscaledDeltaTime());
    if (m_PollingTime > 0) return;
    // The interval restarts even if the last poll is still unanswered; that turn is then skipped,
    // so polls do not pile up.
    m_PollingTime = static_cast<float>(kPollSeconds);
    if (m_eFrom == FromQrType::Login && !m_bSendLoginPolling) SendPoll();
}

void QrEncodePanel::SendPoll() {
    WebSocketManager* link = WebSocketManager::instance();
    // Flag, time and connection are recorded before the request goes out, so an answer delivered
    // within the call would still clear the flag.
    m_bSendLoginPolling = true;
    m_dtPollSent = Now();
    m_nPollConnect = link->ConnectSeq();
    link->Request_QrPolling([self = engine::Handle<QrEncodePanel>(this), seq = m_nSeq](bool ok) {
        if (QrEncodePanel* me = self.Get()) me->OnPollAnswer(seq, ok);
    });
}

void QrEncodePanel::OnPollAnswer(std::uint64_t seq, bool ok) {
    // Cleared before the tests, so a negative answer also lets the next interval ask again.
    m_bSendLoginPolling = false;
    if (!ok || !IsCurrent(seq, Action::Login)) return;
    if (ShellLoginScene* login = LoginScene()) login->LoadingStart();
    // Ends the hand-off before the token login starts, so a further positive answer no longer
    // finds a login waiting and cannot start a second one.
    Finish();
    WebSocketManager::instance()->Login_Token();
}

// --- ends ---

void QrEncodePanel::Finish() {
    // Ends the current hand-off for good: unlike OnClickClose it keeps nothing in m_Closed, so
    // callers must move out the callback and serial they need beforehand.
    m_bPolling = false;
    m_bSendLoginPolling = false;
    ShowRoot(false);
    m_eAction = Action::None;
    m_onCharge = nullptr;
    m_onMint = nullptr;
    m_onRedeem = nullptr;
    ++m_nSeq;
}

void QrEncodePanel::OnChargeChipFinish(bool bSuccess) {
    // An empty trade id fits each waiting charge weakly, so this works when the waiting charges
    // cannot be told apart by trade.
    OnChargeChipTradeFinish(bSuccess, std::string());
}

std::optional<int> QrEncodePanel::CurrentSn() const {
    if (m_eAction == Action::Mint) return m_nMintSn;
    if (m_eAction == Action::Redeem) return m_nRedeemSn;
    return std::nullopt;
}

void QrEncodePanel::KeepClosed() {
    // Purchases, mints and redeems are finished by a later push and carry a callback, so they are
    // kept; the login and the wallet login have none to deliver.
    if (m_eAction != Action::Exchange && m_eAction != Action::Mint && m_eAction != Action::Redeem) return;
    ClosedHandOff closed;
    closed.action = m_eAction;
    closed.szTradeId = m_szTradeId;
    closed.nSn = CurrentSn();
    // Closed before its code came: it could not be finished later than a code shown now.
    closed.dtExpired = m_szPayload.empty() ? Now() + kExpireSeconds : m_dtExpired;
    // Moved, not copied, so a callback has one holder and cannot run both from here and from the
    // current hand-off.
    closed.onCharge = std::move(m_onCharge);
    closed.onMint = std::move(m_onMint);
    closed.onRedeem = std::move(m_onRedeem);
    m_Closed.push_back(std::move(closed));
}

// Scores the current and the closed hand-offs of one action and collects those with the best
// score. A score of 0 means no match, 1 a possible one and 2 a match by name.
QrEncodePanel::Belongs QrEncodePanel::FindHandOff(Action action, const Fits& fits) {
    const double now = Now();
    // Expired entries of every action go first, before positions are collected. The positions in
    // the result hold only until m_Closed changes again.
    std::erase_if(m_Closed, [now](const ClosedHandOff& closed) { return closed.dtExpired < now; });
    Belongs belongs;
    int best = 0;
    // What the first candidate at the best score names; another naming otherwise makes it unclear.
    std::string firstTrade;
    int firstSn = -1;
    auto consider = [&](const std::string& trade, const std::optional<int>& serial, auto&& take) {
        const int score = fits(trade, serial);
        if (score == 0 || score < best) return;
        const int sn = serial.value_or(-1);
        if (score > best) {
            // A better score discards the weaker candidates. If the push names trade B while the
            // current charge has no trade id yet (1) and a closed one has B (2), only the closed
            // one remains and the result is clear.
            best = score;
            belongs = Belongs{};
            firstTrade = trade;
            firstSn = sn;
        } else if (trade != firstTrade || sn != firstSn) {
            // Equal scores under different names cannot be decided. Two entries with the same
            // name, such as one item's redeem opened twice, stay clear because either stands for
            // the same thing.
            belongs.unclear = true;
        }
        take();
    };
    if (m_eAction == action) consider(m_szTradeId, CurrentSn(), [&] { belongs.current = true; });
    // Closed entries are appended as they close, so the first position collected is the oldest
    // one.
    for (std::size_t i = 0; i < m_Closed.size(); ++i)
        if (m_Closed[i].action == action)
            consider(m_Closed[i].szTradeId, m_Closed[i].nSn, [&belongs, i] { belongs.closed.push_back(i); });
    return belongs;
}

// No callback runs and no hand-off is removed here: the display is refreshed from current data,
// and the entries wait for a clearer push or their expiry.
void QrEncodePanel::RefreshAfterUnclearFinish(Action action) {
    if (action == Action::Exchange) {
        // The link has set the chips already; only the labels are behind.
        if (TableHub* table = FindTableHook<TableHub>("ChargeChipFinish")) table->UpdateAsset();
        return;
    }
    if (PanelItemNft* items = FindPanelHook<PanelItemNft>("QrEncodePanel", true)) items->RefreshNftItems();
}

// Hands out the finish callback of the matched hand-off and removes that hand-off, preferring the
// one shown over the oldest closed one. Needs a result with at least one match and m_Closed
// unchanged since FindHandOff, because it uses the stored position.
template <class F>
F QrEncodePanel::TakeFinish(const Belongs& belongs, F QrEncodePanel::*current, F ClosedHandOff::*closed,
                            int* nSn) {
    F done;
    if (belongs.current) {
        done = std::move(this->*current);
        // Read before Finish, which resets the action; CurrentSn would then give no serial and the
        // caller would get 0.
        if (nSn) *nSn = CurrentSn().value_or(0);
        Finish();
        return done;
    }
    ClosedHandOff& handOff = m_Closed[belongs.closed.front()];
    // The callback is moved out before the erase, which ends the entry it refers to.
    done = std::move(handOff.*closed);
    if (nSn) *nSn = handOff.nSn.value_or(0);
    m_Closed.erase(m_Closed.begin() + static_cast<std::ptrdiff_t>(belongs.closed.front()));
    return done;
}

void QrEncodePanel::OnChargeChipTradeFinish(bool bSuccess, const std::string& szTradeId) {
    const Belongs belongs =
        FindHandOff(Action::Exchange, [&szTradeId](const std::string& trade, const auto&) {
            // A missing id on either side, such as a charge still waiting for its trade, may fit
            // (1); equal ids fit for certain (2), different ones not at all.
            if (szTradeId.empty() || trade.empty()) return 1;
            return trade == szTradeId ? 2 : 0;
        });
    if (!belongs.Any()) {
        engine::Log("> ChargeChipFinish : no charge of that trade is waiting here, ignored");
        return;
    }
    if (belongs.unclear) {
        engine::LogWarning(
            "# ChargeChipFinish : the push names no trade of those waiting; the chips are shown");
        RefreshAfterUnclearFinish(Action::Exchange);
        return;
    }
    ChargeFinish done = TakeFinish(belongs, &QrEncodePanel::m_onCharge, &ClosedHandOff::onCharge, nullptr);
    // Runs after the charge has been removed, so a repeated push for the same trade does not call
    // it again.
    if (done) done(bSuccess);
}

void QrEncodePanel::OnNft_MintFinish(const std::optional<pktNft_MintFinished>& pkt) {
    const Belongs belongs =
        FindHandOff(Action::Mint, [&pkt](const std::string&, const std::optional<int>& nSn) {
            // A push without data may belong to any waiting mint, so one mint is finished with it
            // and mints of different serials come out unclear.
            if (!pkt || !nSn) return 1;
            return pkt->nSn == *nSn ? 2 : 0;
        });
    if (!belongs.Any()) {
        engine::Log(
            fmt::format("> ItemMintQrFinish : serial {0} is not one waiting, ignored", pkt ? pkt->nSn : 0));
        return;
    }
    if (belongs.unclear) {
        engine::LogWarning(
            "# ItemMintQrFinish : the push names none of the mints waiting; the items are asked again");
        RefreshAfterUnclearFinish(Action::Mint);
        return;
    }
    MintFinish done = TakeFinish(belongs, &QrEncodePanel::m_onMint, &ClosedHandOff::onMint, nullptr);
    if (done) done(pkt);
}

void QrEncodePanel::OnNft_RedeemFinish(bool bSuccess) {
    // The push names no item: every redeem waiting may be its own.
    const Belongs belongs = FindHandOff(Action::Redeem, [](const std::string&, const auto&) { return 1; });
    if (!belongs.Any()) {
        engine::Log("> ItemBurnQrFinish : no redeem is waiting here, ignored");
        return;
    }
    // With redeems of items 7 and 9 waiting, both score 1 under different serials and neither is
    // finished. With two for item 7, the shown one is taken, or else the oldest closed one.
    if (belongs.unclear) {
        engine::LogWarning("# ItemBurnQrFinish : redeems of different items wait; nothing is removed, the "
                           "items are asked again");
        RefreshAfterUnclearFinish(Action::Redeem);
        return;
    }
    int nSn = 0;
    RedeemFinish done = TakeFinish(belongs, &QrEncodePanel::m_onRedeem, &ClosedHandOff::onRedeem, &nSn);
    if (done) done(bSuccess, nSn);
}

void QrEncodePanel::OnHandOffRefused(std::string_view cmd) {
    // Copied because Finish resets m_eAction and the switch below still needs it.
    const Action action = m_eAction;
    const bool ours = (cmd == PacketCmd::GET_QID_LOGIN && action == Action::Login) ||
                      (cmd == PacketCmd::CHARGECHIP_QR && action == Action::Exchange) ||
                      (cmd == PacketCmd::NFT_MINT_GET_QR && action == Action::Mint) ||
                      (cmd == PacketCmd::NFT_REDEEM_GET_QR && action == Action::Redeem);
    // A refusal counts only if its command fits the action waiting now, so a late one for a
    // purchase does not close a mint opened since.
    if (!ours) {
        engine::Log(fmt::format("> {0} : refused, but no such hand-off is waiting here", cmd));
        return;
    }
    engine::LogWarning(fmt::format("# {0} : the server refused the hand-off; the QR panel closes", cmd));
    ChargeFinish charge = std::move(m_onCharge);
    MintFinish mint = std::move(m_onMint);
    RedeemFinish redeem = std::move(m_onRedeem);
    const int redeemSn = m_nRedeemSn.value_or(0);
    // The panel is closed and free before a callback runs, so the callback may start the next
    // hand-off.
    Finish();
    switch (action) {
    case Action::Login:
        CommonManager::StatusBar("Login Fail", 3.0);
        if (ShellLoginScene* login = LoginScene()) login->ShowLoginButtons();
        break;
    case Action::Exchange:
        if (charge) charge(false);
        break;
    case Action::Mint:
        // No value tells the caller that the mint failed.
        if (mint) mint(std::nullopt);
        break;
    case Action::Redeem:
        if (redeem) redeem(false, redeemSn);
        break;
    default:
        break;
    }
}

void QrEncodePanel::OnClickClose() {
    m_bPolling = false;
    ShowRoot(false);
    // Must run before the action and callbacks are cleared. The player may already have scanned
    // the code, and the finish push then still finds its callback until the entry expires.
    KeepClosed();
    m_eAction = Action::None;
    m_onCharge = nullptr;
    m_onMint = nullptr;
    m_onRedeem = nullptr;
    m_bSendLoginPolling = false;
    // Answers still on their way for the closed hand-off now carry an old number and are ignored.
    ++m_nSeq;
    if (ShellLoginScene* login = LoginScene()) login->ShowLoginButtons();
    // Comes last, so listeners see the panel already closed and may open a new hand-off.
    ActionClosed().Invoke();
}
