#pragma once
// MatePanel: the daily mate bet (template "Panels/MatePanel"), a side bet on one designated block
// a day. The window shows yesterday (settled: its winner and prize), today (running: the pool,
// its count and the player's own bet, with the time left to the next UTC midnight) and tomorrow
// (open: the player enters a count and a stake and places one bet), a marker on tomorrow's block
// of the board, and a history view of the last settled days (rows MateSlot). The window covers
// the table's upper part only, so the board with its bettor counts stays in sight.
//
// Each opening asks the server again ("MateInfo"), whose answer shows the window and fills it,
// and asks for the history at most once. "BroadMateBet" reaches the panel through the link's
// PanelMate seam in any state of the window. A bet sends the count and the stake as typed once
// both read as whole numbers (the server judges the bet), and only one is in flight at a time
// (until its answer, a reconnect or a time-out).
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "foundation/PanelHooks.h"
#include "panels/kit/InFlightGuard.h"
#include "panels/kit/ListRows.h"
#include "panels/kit/WindowPanel.h"
#include "platform/ui/Grid.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "wire/packets/MatePackets.h"

class DigitalPrize;
class MateSlot;

class MatePanel : public WindowPanel, public PanelMate {
public:
    using LabelRef = engine::Handle<engine::ui::Label>;
    using InputRef = engine::Handle<engine::ui::InputField>;
    using ObjectRef = engine::Handle<engine::GameObject>;

    static constexpr const char* kNotEnoughChip = "Not Enough Chip";
    // A count or a stake that is no whole number.
    static constexpr const char* kInvalidNumber = "Invalid Number";
    static constexpr double kStatusSeconds = 3.0;
    // The tomorrow marker goes onto its block this long after the answer.
    static constexpr double kMarkerDelay = 1.0;

    struct cTomorrow {
        LabelRef labelBlock;
        InputRef inputCount;
        InputRef inputBet;
        LabelRef labelUserCnt;
    };
    struct cToday {
        LabelRef labelBlock;
        LabelRef labelPrize;
        LabelRef labelCount;
        LabelRef labelMyBetMine;
        LabelRef labelMyBetCnt;
        LabelRef labelRemainTime;
    };
    struct cYesterday {
        LabelRef labelBlock;
        LabelRef labelCount;
        LabelRef labelPrize;
        LabelRef labelWinner;
        LabelRef labelWinnerMine;
        LabelRef labelWinnerCnt;
        LabelRef labelMyBetMine;
        LabelRef labelMyBetCnt;
    };
    struct cHistory {
        ObjectRef objRoot;
        std::string pfSlot = "Panels/MateSlot";
        engine::Handle<engine::ui::ScrollView> scrollView;
        engine::Handle<engine::ui::Grid> grid;
        // The rows under `grid`, kept from answer to answer.
        ListRows<MateSlot> rows;
    };

    ObjectRef objBetTabBtn;
    ObjectRef objHistoryTabBtn;
    engine::Handle<DigitalPrize> m_Prize;
    LabelRef labelMyChip;
    ObjectRef objBetBtn;
    ObjectRef objCompleted;
    ObjectRef objNumberPad;
    ObjectRef objGuest;
    ObjectRef transTomorrowPick;
    cTomorrow m_Tomorrow;
    cToday m_Today;
    cYesterday m_Yesterday;
    cHistory m_History;
    std::string m_szInput;
    InputRef m_inputCur;
    std::vector<pktMate_Result> m_pHistorys;

    static engine::ComponentKind Kind();

    void Update() override;
    // Opening asks for the days; the window shows on their answer.
    void Open() override;
    void Close() override;

    void UpdateData(const pktMate_InfoAck& ack);
    // PanelMate: tomorrow's pool and player count.
    void OnBroadBuy(const pktMate_BroadBet& pkt) override;

    void OnClickClose();
    void OnClickBet();
    void OnClickInput(engine::ui::InputField& input);
    // A digit key, by its object name ("Num_7").
    void OnClickNumber(const std::string& szKeyName);
    void OnClickClear();
    void OnClickBetTab();
    void OnClickHistoryTab();
    void OnHistory(const pktMate_HistoryAck& ack);

    bool IsBetPossible() const { return m_bBetPossible; }

    // The text of an amount field as a whole number (32 bits, as the request carries it), or no
    // value.
    static std::optional<int> ReadAmount(const std::string& text);
    // The time left to the next UTC midnight, "hh:mm:ss".
    static std::string RemainText(std::chrono::system_clock::time_point nowUtc);

protected:
    PanelSlot* Slot(LobbyManager& lobby) override;
    void OnAwake() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void BindScene();
    void SetBetState(bool bPossible);
    void ShowBetView(bool bHistory);
    void ClearHistoryRows();
    void PlaceTomorrowPick(int nBlockNo);
    void WriteMyChip();

    InFlightGuard m_BetGuard;
    bool m_bBetPossible = false;
    // Opened and waiting for the "MateInfo" answer that shows the window.
    bool m_bAwaitingInfo = false;
    // The history was asked in this opening (and its answer, if any, carried rounds).
    bool m_bHistoryAsked = false;
    // The input that held the keyboard focus last frame (the touch on an input makes it the pad's
    // target).
    engine::Component* m_lastSelected = nullptr;
};
