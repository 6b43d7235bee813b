#pragma once
// QrEncodePanel: the shell's QR hand-off panel. It hands one action to the companion wallet app:
// the companion login, a chip charge paid in Orvi, an item mint or an NFT redeem. For each it asks
// the server to open the action, builds the action's QR payload (HttpManager's records) from the
// answer, shows it as a QR code for three minutes and, on a phone, opens the companion link too.
// The companion app completes the action with the server, which tells the client by a push; the
// panel then hides and hands the outcome to whoever opened it. For the login the panel itself polls
// "QrPolling" every 0.5 s, one poll at a time, until the server hands a token, then logs in.
//
// It is built into the persistent shell (template "Panels/QrEncodePanel"), so it answers in both
// scenes: it is the shell's m_QrPanel, the link's PanelQrEncode seam and the item panel's PanelQrNft
// while it lives.
//
// One hand-off on screen at a time: each opening replaces the one before, and answers that belong
// to an earlier one are dropped. A hand-off the player closed (or a later opening replaced) stops
// its polling and countdown but may still be finished by the server until its code would have
// expired, so its finish push is still applied (assets refreshed, the outcome shown). A push is
// matched by the trade id or serial it names; a redeem's push names none, so each redeem keeps
// the serial it started with, and a push that could belong to redeems of different items
// removes nothing: the item list is asked from the server again instead. A push for another
// trade or serial is dropped with a log line. The expiry counts on the real-time clock, which runs on
// while the game is paused, as the server's expiry does. A poll that gets no answer within
// kPollTimeoutSeconds, or whose connection was replaced, no longer holds the next one back.
//
// Payloads carry the Telegram launch data and login ids, so no payload, id or token is logged;
// the mint's log line shows its payload with the launch data masked.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/CommonManager.h"
#include "foundation/PanelHooks.h"
#include "foundation/money/ChipQuote.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/qr/QrEncoder.h"
#include "platform/ui/Event.h"
#include "wire/packets/ItemPackets.h"

namespace engine {
class ComponentKind;
}
namespace engine::ui {
class Label;
class RawImage;
} // namespace engine::ui

enum class FromQrType { None = 0, Login = 1, Exchange = 2, Mint = 3 };

class QrEncodePanel : public engine::Component, public ShellQrPanel, public PanelQrEncode, public PanelQrNft {
public:
    static constexpr double kExpireSeconds = 180.0;
    static constexpr double kPollSeconds = 0.5;
    static constexpr double kPollTimeoutSeconds = 10.0;

    using ChargeFinish = std::function<void(bool bSuccess)>;
    using MintFinish = std::function<void(const std::optional<pktNft_MintFinished>&)>;
    // With the serial of the item the redeem started with.
    using RedeemFinish = std::function<void(bool bSuccess, int nSn)>;

    // Listens to ActionClosed for as long as it lives (moved, not copied).
    class ActionClosedListener {
    public:
        ActionClosedListener() = default;
        explicit ActionClosedListener(int id) : m_id(id) {}
        ActionClosedListener(ActionClosedListener&& other) noexcept : m_id(std::exchange(other.m_id, 0)) {}
        ActionClosedListener& operator=(ActionClosedListener&& other) noexcept;
        ~ActionClosedListener() { Reset(); }
        void Reset();
        bool IsListening() const { return m_id != 0; }

    private:
        int m_id = 0;
    };

    // Scene references, set by the template.
    engine::Handle<engine::qr::QrEncoder> m_qrController;
    engine::Handle<engine::GameObject> objUiRoot;
    engine::Handle<engine::ui::RawImage> txImage;
    engine::Handle<engine::ui::Label> labelTitle;
    engine::Handle<engine::ui::Label> labelRemainTime;
    engine::Handle<engine::ui::Label> labelStatus;

    static engine::ComponentKind Kind();
    // The shell's panel while it lives, else null.
    static QrEncodePanel* Find();
    // Raised when the player closes the panel (its close button or the back key).
    [[nodiscard]] static ActionClosedListener ListenActionClosed(std::function<void()> listener);

    // --- openings ---
    void Login() override;
    // Spends quote.orviIn on quote.nChips chips: "ChargeChipQr", then the "UseToken" code.
    void Exchange(const money::ChipQuote& quote, ChargeFinish onFinish);
    void Nft_Minting(const pktItem& item, MintFinish onFinish);
    void Nft_Redeem(const pktItem& item, RedeemFinish onFinish);
    // The item panel's forms (PanelQrNft): the finish goes to the table's PanelItemNft.
    void Nft_Minting(const pktItem& item) override;
    void Nft_Redeem(const pktItem& item) override;
    int AddActionClosed(std::function<void()> listener) override {
        return ActionClosed().Add(std::move(listener));
    }
    void RemoveActionClosed(int id) override { ActionClosed().Remove(id); }
    // Shows a wallet's connect link as it is, with no request and no expiry of the server's.
    void TonWalletLogin(const std::string& link);

    // --- ends (the link's pushes) ---
    void OnChargeChipFinish(bool bSuccess) override;
    void OnChargeChipTradeFinish(bool bSuccess, const std::string& szTradeId) override;
    void OnNft_MintFinish(const std::optional<pktNft_MintFinished>& pkt) override;
    void OnNft_RedeemFinish(bool bSuccess) override;
    void OnHandOffRefused(std::string_view cmd) override;

    // The encoder's picture; a missing one leaves the code area empty.
    void OnQrEncodeFinished(const engine::SurfacePtr& picture);
    // The close button (and the back key, an unserviceable area, a connected wallet).
    void OnClickClose() override;
    engine::GameObject* UiRoot() override { return objUiRoot.Get(); }

    // --- state, for the scene and the tests ---
    FromQrType From() const { return m_eFrom; }
    bool IsPolling() const { return m_bPolling; }
    bool IsPollInFlight() const { return m_bSendLoginPolling; }
    bool IsShown() const;
    // The text the code shows (empty when none).
    const std::string& Payload() const { return m_szPayload; }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    enum class Action { None, Login, Exchange, Mint, Redeem, WalletLogin };

    // A hand-off closed (or replaced) before its finish: kept until its code would have expired.
    struct ClosedHandOff {
        Action action = Action::None;
        std::string szTradeId;
        std::optional<int> nSn;
        double dtExpired = 0;
        ChargeFinish onCharge;
        MintFinish onMint;
        RedeemFinish onRedeem;
    };
    // The hand-offs a finish push of `action` can belong to: the one shown (when it can) and the
    // closed ones. `fits` scores a hand-off by its trade id and serial: 0 not this push's, 1 may
    // be (the push or the hand-off names nothing to compare), 2 named by the push.
    struct Belongs {
        bool current = false;
        std::vector<std::size_t> closed;
        // The candidates differ in what they name (two redeems of different items): the push
        // cannot be told to belong to one.
        bool unclear = false;
        bool Any() const { return current || !closed.empty(); }
    };
    using Fits = std::function<int(const std::string& szTradeId, const std::optional<int>& nSn)>;

    // Starts a hand-off: replaces the one before, sets the mode and title.
    std::uint64_t Begin(Action action, FromQrType from, const char* title, bool showRoot);
    bool IsCurrent(std::uint64_t seq, Action action) const { return seq == m_nSeq && m_eAction == action; }
    void ShowCode(const std::string& payload);
    void OnGetQid(const std::string& qid);
    void OnTradeId(const money::ChipQuote& quote, const std::string& tradeId);
    void OnMintAnswer(const pktNft_MintAck& ack);
    void OnRedeemAnswer(const std::string& tokenId);
    void SendPoll();
    void OnPollAnswer(std::uint64_t seq, bool ok);
    // Hides the panel and ends the hand-off, keeping no callback.
    void Finish();
    // Keeps the hand-off being closed or replaced for its finish push.
    void KeepClosed();
    Belongs FindHandOff(Action action, const Fits& fits);
    // Ends the hand-off a push belongs to and hands back its finish (and its serial to nSn).
    template <class F>
    F TakeFinish(const Belongs& belongs, F QrEncodePanel::*current, F ClosedHandOff::*closed, int* nSn);
    // The serial of the shown mint or redeem.
    std::optional<int> CurrentSn() const;
    // Finish pushes that cannot be told apart: nothing is removed, the lists are asked again.
    static void RefreshAfterUnclearFinish(Action action);
    void SetText(const engine::Handle<engine::ui::Label>& label, const std::string& text);
    void ShowRoot(bool show);
    double Now() const;

    static engine::ui::Event<>& ActionClosed();

    double m_dtExpired = 0;
    FromQrType m_eFrom = FromQrType::None;
    float m_PollingTime = 0;
    bool m_bPolling = false;
    bool m_bSendLoginPolling = false;

    Action m_eAction = Action::None;
    // Raised by each opening; answers and polls carry it.
    std::uint64_t m_nSeq = 0;
    std::string m_szPayload;
    std::string m_szTradeId;
    std::optional<int> m_nMintSn;
    std::optional<int> m_nRedeemSn;
    std::vector<ClosedHandOff> m_Closed;
    double m_dtPollSent = 0;
    std::uint64_t m_nPollConnect = 0;
    ChargeFinish m_onCharge;
    MintFinish m_onMint;
    RedeemFinish m_onRedeem;
};
