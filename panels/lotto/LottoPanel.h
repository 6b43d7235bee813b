#pragma once
// LottoPanel: the table's lotto ticket window (template "Panels/LottoPanel"). The player picks four
// of the numbers 1 to 14 (by hand, at random, or a pick no held ticket has) and buys the ticket
// with Mine or with chips; the window shows the next draw's round, pool and prices, the tickets
// held, the buyers of the draw and the last 24 draws (rows of LottoHistorySlot), and buys a
// random ticket every 30 s while it is open and the player holds fewer tickets than the auto-buy
// target the table keeps (LobbyManager::m_nLottoRegularBuy).
//
// The panel object stays active and sits in the controller's m_LottoPanel slot; its window opens
// and closes (WindowPanel). The controller forwards the sale broadcasts, asset changes and draw
// ends to it (LottoTicketPanel). The holders' widgets are found by their paths under the window
// when the panel is made (FindWidgets); the template names them.
//
// One purchase at a time: a purchase waits for its answer (or a reconnect, or the guard's
// time-out) before another is sent, so a double tap or a manual buy meeting the auto-buy buys one
// ticket. Keys: Return buys the picked numbers, Backspace or Delete clears them, Escape closes
// (through the table's back key).
//
// The code is split by concern: LottoPanel.cpp (creation, data, prices, payment unit),
// LottoPanel_Buy.cpp (picks, purchases, auto-buy, keys), LottoPanel_Lists.cpp (buyers, history).
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "panels/kit/InFlightGuard.h"
#include "panels/kit/ListRows.h"
#include "panels/kit/WindowPanel.h"
#include "platform/core/Handle.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextList.h"
#include "platform/ui/Toggle.h"
#include "table/DigitalPrize.h"
#include "table/LottoTicketPanel.h"

namespace engine {
class ComponentKind;
}

class LottoHistorySlot;

class LottoPanel : public WindowPanel, public LottoTicketPanel {
public:
    using Pick = std::array<int, 4>;
    static constexpr int kNumbers = 14;
    static constexpr int kHistoryRounds = 24;
    // Seconds between automatic purchases, and the largest auto-buy target.
    static constexpr double kAutoBuySeconds = 30.0;
    static constexpr int kAutoBuyMax = 100;
    static constexpr double kStatusSeconds = 3.0;
    static constexpr const char* kNotEnough = "Not Enough Chip";
    static constexpr const char* kNoUnique = "Cannot find unique number. Please try manual selection.";

    struct cBuy {
        engine::Handle<engine::GameObject> transNumbers;
        engine::Handle<engine::GameObject> objBuyActiveBtn;
        engine::Handle<engine::GameObject> objRandomBuyActiveBtn;
        engine::Handle<engine::ui::TextList> tlPaper;
    };
    struct cHistory {
        std::string pfSlot;
        engine::Handle<engine::ui::ScrollView> scrollView;
        engine::Handle<engine::ui::Grid> grid;
        // The rows under `grid`, kept from answer to answer.
        ListRows<LottoHistorySlot> rows;
    };
    struct cBuyer {
        engine::Handle<engine::GameObject> objBtn;
        engine::Handle<engine::GameObject> objRoot;
        engine::Handle<engine::ui::TextList> tlBuyer;
    };
    struct cAutoBuy {
        engine::Handle<engine::GameObject> objRoot;
        engine::Handle<engine::GameObject> objMark;
        engine::Handle<engine::ui::Label> labelCount;
    };

    engine::Handle<DigitalPrize> m_Prize;
    engine::Handle<engine::ui::Label> labelRound, labelPriceMine, labelPriceChip, labelMine, labelChip,
        labelMyPaperCnt, labelTransferCnt;
    engine::Handle<engine::GameObject> objMarkMine, objMarkChip;
    cBuy m_Buy;
    std::vector<engine::Handle<engine::ui::Toggle>> m_tgNumbers;
    cHistory m_History;
    cBuyer m_Buyer;
    cAutoBuy m_AutoBuy;
    engine::Handle<engine::GameObject> objUniqueNumber;
    engine::Handle<engine::ui::Label> labelAdmin;
    // The history tab toggle and the two views it switches: the history and the tickets held.
    engine::Handle<engine::ui::Toggle> tgHistory;
    engine::Handle<engine::GameObject> objHistory, objPapers;
    // The history row template.
    std::string pfHistorySlot = "Panels/LottoHistorySlot";

    bool m_bBuyUnitChip = false;
    std::vector<int> m_SelNumberList;
    bool m_bUniueNumber = false;
    // In 64 bits: the server's price times the unique-number factor may not fit in 32.
    std::int64_t m_nPriceChip = 0;
    std::int64_t m_nPriceMine = 0;
    std::vector<pktLottoBuyer> m_pBuyers;
    double m_fAdmin_ClickTimer = 0;

    static engine::ComponentKind Kind();

    void Update() override;

    // LottoTicketPanel.
    void OnLottoBroadBuy(const pktLotto_BroadBuy& pkt) override;
    void UpdateAsset() override;
    void Clear() override;

    void UpdateData();
    void UpdatePrice();
    void UpdateBuyUnit();

    void OnClickClose() { CloseSelf(); }
    void OnToggleSelectNum(engine::ui::Toggle& toggle);
    void OnClickClear();
    void OnClickAuto();
    void OnClickBuy();
    void OnClickRandomBuy();
    void OnClickUnit(const std::string& szButtonName);
    void OnToggleUniqueNumber(bool bOn);
    void OnToggleHistory(bool bOn);
    void OnClickBuyerPanelOpen();
    void OnClickBuyerPanelClose();
    void OnClickRegularBuy(const std::string& szButtonName);

    // Four distinct numbers of 1 to 14, in shuffled order.
    static Pick GetRandomNumbers();
    // A pick that no held ticket has (compared as sets), drawn uniformly from the unused
    // combinations; four zeros when every combination is held.
    static Pick GetUniqueNumbers(const std::vector<Pick>& held);
    // The price factor of unique-number mode and a price under it: single precision, rounded
    // half to even.
    static float PriceFactor(bool bUnique, std::size_t held);
    static std::int64_t Price(float factor, int basePrice);
    // The ticket text: the numbers ascending, joined by ",". Empty unless the selection is four
    // distinct numbers of 1 to 14.
    static std::string TicketText(const std::vector<int>& selection);
    // The number of a toggle or button: the part of its name after the first underscore.
    static int NumberOf(const std::string& szName);

    // Shows a pick on the toggles; the selection then holds exactly the pick, in pick order.
    void UpdateNumers(const Pick& pick);
    bool BuyInFlight() const;

protected:
    PanelSlot* Slot(LobbyManager& lobby) override;
    void OnAwake() override;
    void OnOpen() override;

private:
    static bool Shown(const engine::Handle<engine::GameObject>& object);
    void FindWidgets();
    void BindWidgets();
    void ShowRoles();
    void ShowBuyButton();
    void ShowAutoBuyMark();
    void DrawBuyers();
    void OnHistory(const pktLotto_HistoryAck& ack);
    void OnKeys();
    int Target() const;

    InFlightGuard m_buyGuard;
    // The buyer list's scroll view, back at the top after each drawing.
    engine::Handle<engine::ui::ScrollView> m_buyerScroll;
};
