#pragma once
// RanksPanel: the table's tabbed ranking window (template "Panels/RanksPanel", opened by the
// "Ranks" button) with three boards: 1 profit (players by total profit; super operators may
// reverse the order), 2 jackpot (the largest block wins of the day, month or year, kept in the
// player data record and fetched again only when stale) and 3 lotto (lotto prize winners, 15 rows
// a page, the next page asked when the list is dragged past its last row). The tab is kept in the
// preference TAB_RANK when the close button closes the window; Left and Right switch tabs (the
// toolkit's TabbedPanel).
//
// Each answer reaches the callback of the request it answers (the link queues them), with the
// ticket of that request, so a jackpot answer is cached under the period it was asked for and a
// lotto page lands in the list it was asked for; only an answer to the board, period or list on
// screen in this opening is drawn (RequestContext). The
// lotto pager asks one page at a time and never appends a page twice.
#include <array>
#include <string>
#include <vector>

#include "panels/kit/ListRows.h"
#include "panels/kit/Pager.h"
#include "panels/kit/TabbedPanel.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/ui/Grid.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Toggle.h"
#include "wire/packets/RankingPackets.h"
#include "wire/packets/WireEnums.h"

class JackpotRankSlot;
class LottoRankSlot;
class ProfitRankSlot;

class RanksPanel : public TabbedPanel {
public:
    // Toggle groups of the jackpot periods and the lotto lists (the tabs are group 131).
    static constexpr int kPeriodGroup = 132;
    static constexpr int kLottoGroup = 133;
    static constexpr int kLottoPage = 15;
    // The last rank loaded up to which another lotto page is asked (a player in overall loss
    // sees more).
    static constexpr int kLottoLastRankLoss = 80;
    static constexpr int kLottoLastRank = 30;

    using ToggleRef = engine::Handle<engine::ui::Toggle>;
    struct cProfit {
        std::string pfSlot = "Panels/ProfitRankSlot";
        engine::Handle<ProfitRankSlot> mySlot;
        engine::Handle<engine::ui::ScrollView> scrollView;
        engine::Handle<engine::ui::Grid> grid;
        engine::Handle<engine::GameObject> transAdminOrder;
        bool bReverse = false;
        ListRows<ProfitRankSlot> rows; // under grid
    };
    struct cJackpot {
        std::string pfSlot = "Panels/JackpotRankSlot";
        engine::Handle<engine::ui::ScrollView> scrollView;
        engine::Handle<engine::ui::Grid> grid;
        std::vector<ToggleRef> tgButtons;
        bool bReady = false;
        PeriodType eType = PeriodType::Daily;
        ListRows<JackpotRankSlot> rows; // under grid
    };
    struct cLotto {
        std::string pfSlot = "Panels/LottoRankSlot";
        engine::Handle<engine::ui::ScrollView> scrollView;
        engine::Handle<engine::ui::Grid> grid;
        std::vector<ToggleRef> tgButtons;
        std::array<int, 2> nLastRanks{0, 0};
        bool bReady = false;
        int nIndex = 1;
        ListRows<LottoRankSlot> rows; // under grid
    };

    engine::Handle<engine::ui::ScrollView> svMain;
    bool m_bLastLine = false;
    cProfit m_Profit;
    cJackpot m_Jackpot;
    cLotto m_Lotto;

    static engine::ComponentKind Kind();

    // Opens the window on the remembered tab (the tabs, their keys and the close button are the
    // TabbedPanel's).
    void ShowRankList() { Open(); }
    void OnClickAdminOrder();
    void OnJackpotToggle(engine::ui::Toggle& toggle);
    void OnLottoToggle(engine::ui::Toggle& toggle);

    // The tab keys, and the paging of the lotto list while the window is shown.
    void Update() override;

    // The answers, each with the ticket of the request it answers.
    struct JackpotTicket {
        RequestContext::Ticket ticket;
        PeriodType eType;
    };
    struct LottoTicket {
        RequestContext::Ticket ticket;
        int nIndex;
        int nFromRank;
    };
    void OnProfitRank(const RequestContext::Ticket& ticket, const std::optional<pktProfitRankAck>& ack);
    void OnJackpotRank(const JackpotTicket& asked, const std::optional<pktJackpotRankAck>& ack);
    void OnLottoRank(const LottoTicket& asked, const std::optional<std::vector<pktLottoRank>>& rows);

protected:
    PanelSlot* Slot(LobbyManager& lobby) override;
    void OnAwake() override;
    const PrefKey<int>& TabKey() const override { return PrefKeys::TAB_RANK; }
    void OnTab(int nTab) override;

private:
    void LoadProfit();
    void LoadJackpot();
    void DrawJackpot();
    void LoadLotto();
    void RequestLottoPage();
    void DrawLotto();
    void StepPaging();
    engine::Routine coResetScroll(engine::Handle<engine::ui::ScrollView> view);
    void ResetScrollNextFrame(const engine::Handle<engine::ui::ScrollView>& view);
    static int Context(int board, int variant) { return board * 10 + variant; }

    Pager m_LottoPager;
};
