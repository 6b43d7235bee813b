#pragma once
// ShowPanel: the full-screen show of the table scene, in two parts. The lotto show runs the ball
// machine (Box2D circle bodies stirred by an area effector) from which the four winning balls
// leave one after another through the gate while the dealer picks each one up; the ticket paper
// marks the player's numbers, and the prize tiers and the player's win follow. The ranker show
// lists the two ranker kinds' winners. LobbyManager starts a show at the middle of its
// announcement fade and is told when it ends (OnLottoFinished, OnRankerShowFinished).
//
// The panel's delayed steps are its own routines: closing the panel stops those still pending.
// The lotto show also ends by a hard stop on the real-time clock, whatever the balls do.
//
// Each show start raises the show sequence (ShowSeq), so a step that belongs to one show (the
// lotto end's hide at its fade middle) can tell that another show has started since. A show that
// starts while a lotto show has not reported its end yet reports that end first, so the tickets
// and the counter are settled before the next show takes the screen.
//
// Objects (below the panel's own object, which stays active; see assets/Templates/ShowPanel):
//   Panel                      shown while a show runs (IsOpen)
//   Panel/Lotto                the lotto part: Machine (Balls, Gate, Goal, Effector, Light),
//                              Round, WinCount, Prize, Paper (Bg, List), WinBalls
//   Panel/Ranking              the ranker part: Prize, List_1, List_2
//   Panel/MyWin                the player's win mark
//   Panel/DealerLotto, Panel/DealerRanking   where the dealer stands in each show
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TextList.h"
#include "table/TablePanel.h"
#include "wire/packets/LottoPackets.h"
#include "wire/packets/RankerPackets.h"

class DealerControl;
class DigitalPrize;
class LottoBall;
class RankShower_List;

namespace engine::physics2d {
class AreaEffector2D;
class Collider2D;
} // namespace engine::physics2d

class ShowPanel : public engine::Component, public TablePanel {
public:
    using GameObjectRef = engine::Handle<engine::GameObject>;
    using LabelRef = engine::Handle<engine::ui::Label>;

    static constexpr int WIN_BALL_COUNT = 4;
    // A ticket wins with this many of the four winning numbers.
    static constexpr int kWinMatches = 3;
    // The paper's background: rows clamped to 5..30, 36 units a row, 110 of margins.
    static constexpr int kPaperMinRows = 5;
    static constexpr int kPaperMaxRows = 30;
    static constexpr float kPaperRowHeight = 36.0f;
    static constexpr float kPaperMargin = 110.0f;

    struct cDealer {
        GameObjectRef transLotto;
        GameObjectRef transRanking;
        engine::Handle<DealerControl> m_DealerControl;
    };
    struct cLotto {
        GameObjectRef objRoot;
        engine::Handle<DigitalPrize> m_Prize;
        LabelRef labelRound;
        LabelRef labelWinCount;
        GameObjectRef objPaperRoot;
        engine::Handle<engine::ui::TextList> tlPaper;
        engine::Handle<engine::ui::Sprite> sprBgHeight;
        engine::Handle<engine::ui::Grid> gridWinBall;
        std::string pfWinBall = "LottoWinBall"; // template of a drawn ball
        GameObjectRef transBallRoot;
        engine::Handle<engine::physics2d::AreaEffector2D> aeMachine;
        GameObjectRef objLight;
    };
    struct cRanking {
        GameObjectRef objRoot;
        engine::Handle<DigitalPrize> m_Prize;
        std::array<engine::Handle<RankShower_List>, 2> ranklist;
    };

    // --- scene references ---
    GameObjectRef objPanel; // the panel's visible root
    GameObjectRef objMyWin;
    cDealer m_Dealer;
    engine::Handle<engine::ui::Grid> m_gridBall;
    cLotto m_Lotto;
    cRanking m_Ranking;

    // --- show state ---
    std::map<int, engine::Handle<LottoBall>> m_mapBall; // by ball number
    std::optional<pktLotto_Result> m_pResult;
    int m_nBallCount = 0;
    int m_nLastOutIndex = -1;
    double m_fShowFinishTime = 0; // real time since start
    std::array<int, WIN_BALL_COUNT> m_nWinNumbers{0, 0, 0, 0};
    std::vector<pktRanker> m_pRanks_1;
    std::vector<pktRanker> m_pRanks_2;

    // The show panel of the loaded scene, or null.
    static ShowPanel* Find();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // TablePanel: Open shows the panel without a show; Close hides it and stops its steps.
    void Open() override;
    void Close() override;
    bool IsOpen() const override;

    void StartLottoShow(const pktLotto_BroadAnnounce& pkt);
    void StartRankingShow(const pktRanker_BroadAnnounce& pkt);
    // A collider whose object name holds "Ball" reached the machine's exit (LottoGoal).
    void BallOut(engine::physics2d::Collider2D& collider);

    // Raised at each show start.
    int ShowSeq() const { return m_nShowSeq; }
    bool IsLottoShown() const;
    bool IsRankingShown() const;
    // The lotto show's end has not been reported yet.
    bool IsLottoEndPending() const { return m_bLottoEndPending; }

    // --- rules, on plain values ---
    // Distinct numbers a ticket shares with the winning numbers.
    static int CountMatches(const std::array<int, 4>& ticket, const std::array<int, WIN_BALL_COUNT>& win);
    // Whether any ticket shares kWinMatches or more numbers with the winning four.
    static bool IsMyWin(const std::vector<std::array<int, 4>>& tickets,
                        const std::array<int, WIN_BALL_COUNT>& win);
    static float PaperHeight(std::size_t nTickets);
    // One paper line: "- " and each number as "{1}{0:00}[-] ", red when it is among `drawn`.
    static std::string PaperLine(const std::array<int, 4>& ticket, const std::vector<int>& drawn);
    // "No.1 {0,6} x {1,2}\nNo.2 {2,6} x {3,2}".
    static std::string WinCountText(const pktLotto_Result& result);
    // Seconds from the fourth ball to the show's end call: the larger of (finish - now - 1) and 5.
    static double FinishDelay(double fFinishTime, double fNow);

private:
    void BindScene();
    void ShowPart(bool bLotto);
    void Machine(bool on);
    void SetBallChoice();
    void UpdatePaper();
    void tryMyWin();
    // Tells the controller that the lotto show is over (it lets the first report through).
    void ReportLottoEnd();
    // A show that starts over a lotto show still waiting for its end reports that end first.
    void SettlePendingLotto();
    // Checks a draw against the machine; logs and returns false for one it cannot show.
    bool ValidDraw(const pktLotto_BroadAnnounce& pkt);
    LottoBall* BallOf(int nNumber) const;
    DealerControl* Dealer();
    double Now() const;
    // Runs a step of the show after a delay, as a routine of the panel (closing the panel drops it).
    void After(double fSeconds, std::function<void()> step);
    engine::Routine coAfter(double fSeconds, std::function<void()> step);

    int m_nShowSeq = 0;
    bool m_bLottoEndPending = false;
    bool m_bLottoShown = false;
    bool m_bRankingShown = false;
};
