// The show panel: binding its scene objects, the lotto show (the machine, the ball releases and
// exits, the paper, the tiers and the player's win, the hard stop) and the ranker show.
#include "table/ShowPanel.h"

#include <algorithm>
#include <exception>
#include <set>

#include <fmt/format.h>

#include "foundation/DataManager.h"
#include "foundation/SoundManager.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/AreaEffector2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/res/Resources.h"
#include "platform/ui/Tween.h"
#include "platform/ui/Widget.h"
#include "table/DealerControl.h"
#include "table/DigitalPrize.h"
#include "table/LobbyManager.h"
#include "table/LottoBall.h"
#include "table/RankShower_List.h"
#include "table/SceneRefs.h"

using namespace table_refs;
using engine::physics2d::Collider2D;

namespace {

// The machine's collision layers: the balls, the layer of a released ball, and the lid over the
// exit that only a released ball passes.
constexpr const char* kLayerBall = "Ball";
constexpr const char* kLayerGate = "Gate";
constexpr const char* kLayerLid = "Lid";

// All delays are in seconds. The first ball is released kMachineStartDelay after the show starts.
// The hide, add and next-ball delays count from a ball's exit, and the win count and machine-off
// delays from the last ball's exit.
constexpr double kMachineStartDelay = 3.5;
constexpr double kLookAtDelay = 1.0;
constexpr double kHideBallDelay = 0.8;
// Must stay below kNextBallDelay: this step redraws the paper with the first m_nBallCount winning
// numbers in red, and once SetBallChoice has run again that count includes a ball still in the
// machine.
constexpr double kAddBallDelay = 1.5;
constexpr double kNextBallDelay = 2.0;
constexpr double kWinCountDelay = 1.5;
constexpr double kMachineOffDelay = 2.0;
constexpr double kMinFinishDelay = 5.0;
constexpr double kFinishWarnSeconds = 3.0;
constexpr double kRankingResultDelay = 3.0;

std::string JoinNumbers(const std::array<int, ShowPanel::WIN_BALL_COUNT>& numbers) {
    return fmt::format("{}, {}, {}, {}", numbers[0], numbers[1], numbers[2], numbers[3]);
}

} // namespace

// Null when there is no current world or no panel in it. A kept panel that is being destroyed is
// passed over and the scene is searched again.
ShowPanel* ShowPanel::Find() {
    engine::World* world = engine::World::Current();
    if (!world) return nullptr;
    // The panel found is kept per world, beside the singletons: the search walks every object of
    // the scene, and the table asks for the panel at each show's start and end.
    if (auto* kept = static_cast<ShowPanel*>(world->RegisteredSingleton(typeid(ShowPanel))))
        if (!kept->gameObject().IsDestroying()) return kept;
    auto* found = world->FindObjectOfType<ShowPanel>(true);
    if (found) world->RegisterSingleton(typeid(ShowPanel), found);
    return found;
}

// --- creation ---

void ShowPanel::Awake() {
    BindScene();
    // A released ball passes the lid, and the other balls too: it sinks through the stirred balls
    // to the exit instead of being knocked about by them.
    auto& physics = engine::physics2d::PhysicsWorld2D::Of(world());
    physics.IgnoreLayerCollision(kLayerGate, kLayerLid);
    physics.IgnoreLayerCollision(kLayerGate, kLayerBall);
    Machine(false);
    Show(objPanel, false);
}

// A missing path is logged and leaves its reference empty, so code using these references tests
// them first. "Machine/Balls" is bound twice: as the parent of the balls and as the grid that puts
// them back in place.
void ShowPanel::BindScene() {
    engine::GameObject& root = gameObject();
    objPanel = ObjectAt(root, "Panel");
    objMyWin = ObjectAt(root, "Panel/MyWin");
    m_Dealer.transLotto = ObjectAt(root, "Panel/DealerLotto");
    m_Dealer.transRanking = ObjectAt(root, "Panel/DealerRanking");

    m_Lotto.objRoot = ObjectAt(root, "Panel/Lotto");
    m_Lotto.m_Prize = ComponentAt<DigitalPrize>(root, "Panel/Lotto/Prize");
    m_Lotto.labelRound = ComponentAt<engine::ui::Label>(root, "Panel/Lotto/Round");
    m_Lotto.labelWinCount = ComponentAt<engine::ui::Label>(root, "Panel/Lotto/WinCount");
    m_Lotto.objPaperRoot = ObjectAt(root, "Panel/Lotto/Paper");
    m_Lotto.tlPaper = ComponentAt<engine::ui::TextList>(root, "Panel/Lotto/Paper/List");
    m_Lotto.sprBgHeight = ComponentAt<engine::ui::Sprite>(root, "Panel/Lotto/Paper/Bg");
    m_Lotto.gridWinBall = ComponentAt<engine::ui::Grid>(root, "Panel/Lotto/WinBalls");
    m_Lotto.transBallRoot = ObjectAt(root, "Panel/Lotto/Machine/Balls");
    m_Lotto.aeMachine = ComponentAt<engine::physics2d::AreaEffector2D>(root, "Panel/Lotto/Machine/Effector");
    m_Lotto.objLight = ObjectAt(root, "Panel/Lotto/Machine/Light");
    m_gridBall = ComponentAt<engine::ui::Grid>(root, "Panel/Lotto/Machine/Balls");

    m_Ranking.objRoot = ObjectAt(root, "Panel/Ranking");
    m_Ranking.m_Prize = ComponentAt<DigitalPrize>(root, "Panel/Ranking/Prize");
    m_Ranking.ranklist[0] = ComponentAt<RankShower_List>(root, "Panel/Ranking/List_1");
    m_Ranking.ranklist[1] = ComponentAt<RankShower_List>(root, "Panel/Ranking/List_2");

    // The machine's balls, by number. Their own creation step waits for the panel to be shown, so
    // the numbers are read here.
    m_mapBall.clear();
    if (engine::GameObject* balls = m_Lotto.transBallRoot.Get())
        for (engine::GameObject* child : balls->children()) {
            auto* ball = child->GetComponent<LottoBall>();
            if (!ball) continue;
            ball->InitSet();
            // emplace keeps the first ball of a number. A second one stays out of the map, so
            // StartLottoShow does not reset it and BallOf cannot return it.
            if (!m_mapBall.emplace(ball->BALL_NUMBER, ball).second)
                engine::LogWarning(
                    fmt::format("# ShowPanel : ball number {0} is used twice", ball->BALL_NUMBER));
        }
}

// Close clears both flags, so this restores the music only when the panel is destroyed with a show
// still marked as running.
void ShowPanel::OnDestroy() {
    if (m_bLottoShown || m_bRankingShown) SoundManager::instance()->PlayBgm("Lobby");
}

// --- the panel ---

void ShowPanel::Open() {
    Show(objPanel, true);
}

// On a hidden panel this still stops the waiting steps and the machine, but leaves the music and
// the dealer alone. m_bLottoEndPending is not touched: a lotto closed before its end was reported
// is reported by SettlePendingLotto when the next show starts.
void ShowPanel::Close() {
    StopAllCoroutines();
    Machine(false);
    // Read before the panel is hidden; afterwards IsOpen would be false and the music and dealer
    // would not be restored.
    const bool wasShown = IsOpen();
    Show(objPanel, false);
    m_bLottoShown = m_bRankingShown = false;
    if (!wasShown) return;
    SoundManager::instance()->PlayBgm("Lobby");
    // The show took the dealer to its own place; the table has it back behind the tray.
    if (DealerControl* dealer = Dealer()) dealer->EndShow();
}

bool ShowPanel::IsOpen() const {
    engine::GameObject* panel = objPanel.Get();
    return panel && panel->activeSelf();
}

bool ShowPanel::IsLottoShown() const {
    return m_bLottoShown && IsOpen();
}
bool ShowPanel::IsRankingShown() const {
    return m_bRankingShown && IsOpen();
}

// The common start of both shows: one part is made visible, the other hidden, and the two shown
// flags are set to match. The win mark is hidden too, so a win from the last show is not carried
// into this one.
void ShowPanel::ShowPart(bool bLotto) {
    Show(objPanel, true);
    Show(m_Lotto.objRoot, bLotto);
    Show(m_Ranking.objRoot, !bLotto);
    Show(objMyWin, false);
    // Each show has its own place for the win mark ("WinAt" of its part), clear of what it lists.
    engine::GameObject* part = bLotto ? m_Lotto.objRoot.Get() : m_Ranking.objRoot.Get();
    engine::GameObject* at = part ? part->Find("WinAt") : nullptr;
    // The mark and "WinAt" have different parents, so the place is converted from world space to
    // the space of the mark's parent. A part without "WinAt" leaves the mark where it was.
    if (engine::GameObject* mark = objMyWin.Get(); mark && at)
        mark->transform.localPosition = engine::ui::WorldToLocal(at->WorldPosition(), mark->parent());
    m_bLottoShown = bLotto;
    m_bRankingShown = !bLotto;
    SoundManager::instance()->PlayBgm("Show");
}

// Looked up at first use and again once the kept handle is empty. The result may still be null, so
// callers test it.
DealerControl* ShowPanel::Dealer() {
    if (!m_Dealer.m_DealerControl) m_Dealer.m_DealerControl = DealerControl::Find();
    return m_Dealer.m_DealerControl.Get();
}

// m_fShowFinishTime is a point on this clock, so the two can be compared and subtracted directly.
double ShowPanel::Now() const {
    return world().clock().realtimeSinceStartup();
}

// Queues one step of a show. Steps are coroutines of this component, so StopAllCoroutines drops
// those still waiting; a new show and Close both rely on that.
void ShowPanel::After(double fSeconds, std::function<void()> step) {
    StartCoroutine(coAfter(fSeconds, std::move(step)));
}

// Both parameters are taken by value: the coroutine keeps them in its own frame, whereas a
// reference would outlive After's argument.
engine::Routine ShowPanel::coAfter(double fSeconds, std::function<void()> step) {
    co_await engine::Seconds{fSeconds};
    step();
}

void ShowPanel::Update() {
    // However the balls behave, the lotto show ends at its finish time.
    if (!IsLottoShown() || Now() < m_fShowFinishTime) return;
    StopAllCoroutines();
    ReportLottoEnd();
    Close();
}

// The flag is cleared before the controller is told. If its handler starts another show,
// SettlePendingLotto then finds nothing pending and does not report the same end again.
void ShowPanel::ReportLottoEnd() {
    m_bLottoEndPending = false;
    if (LobbyManager* lobby = LobbyManager::Find())
        lobby->OnLottoFinished();
    else
        engine::Log("> ShowPanel : the lotto show ended outside the table scene");
}

// Both shows call this first. Without it, waiting steps of the earlier show would run into the new
// one, releasing balls or closing the panel, and a lotto cut short would leave its end unreported.
void ShowPanel::SettlePendingLotto() {
    StopAllCoroutines();
    if (m_bLottoEndPending) ReportLottoEnd();
}

// --- lotto show ---

bool ShowPanel::ValidDraw(const pktLotto_BroadAnnounce& pkt) {
    if (pkt.nBallSet < 0) {
        engine::LogWarning(fmt::format("# Lotto show : ball set {0} is negative", pkt.nBallSet));
        return false;
    }
    std::array<int, WIN_BALL_COUNT> numbers{};
    // The number text comes with the packet, and a parsing failure is turned into a refused draw
    // instead of ending the show's start halfway.
    try {
        numbers = pkt.pResult.GetWInNumber();
    } catch (const std::exception& e) {
        engine::LogWarning(
            fmt::format("# Lotto show : winning numbers \"{0}\" : {1}", pkt.pResult.szWinNumber, e.what()));
        return false;
    }
    std::set<int> seen;
    for (int number : numbers) {
        // The draw 4, 9, 9, 21 is refused at its third number, as insert finds 9 already there. A
        // ball is hidden after its exit, so it could not be drawn twice in one show.
        if (!BallOf(number) || !seen.insert(number).second) {
            engine::LogWarning(
                fmt::format("# Lotto show : winning numbers \"{0}\" are not {1} balls of the machine",
                            pkt.pResult.szWinNumber, WIN_BALL_COUNT));
            return false;
        }
    }
    m_nWinNumbers = numbers;
    return true;
}

LottoBall* ShowPanel::BallOf(int nNumber) const {
    auto it = m_mapBall.find(nNumber);
    return it == m_mapBall.end() ? nullptr : it->second.Get();
}

void ShowPanel::StartLottoShow(const pktLotto_BroadAnnounce& pkt) {
    SettlePendingLotto();
    ++m_nShowSeq;
    if (LobbyManager* lobby = LobbyManager::Find()) lobby->m_bLottoFinishing = false;
    // Set after SettlePendingLotto, which would otherwise report the end of the show that is only
    // starting.
    m_bLottoEndPending = true;

    ShowPart(true);
    if (DealerControl* dealer = Dealer()) dealer->ShowIntro("L_Intro", m_Dealer.transLotto.Get());

    if (engine::ui::Grid* grid = m_Lotto.gridWinBall.Get()) {
        const std::vector<engine::GameObject*> drawn = grid->gameObject().children();
        for (engine::GameObject* ball : drawn) {
            ball->SetActive(false);
            world().Destroy(ball);
        }
    }
    const bool bValid = ValidDraw(pkt);
    for (auto& [number, handle] : m_mapBall) {
        LottoBall* ball = handle.Get();
        if (!ball) continue;
        // Balls drawn in the last show were hidden by BallOut, and one released without coming out
        // is still on kLayerGate. Each is shown and returned to kLayerBall before the grid lays
        // the balls out.
        ball->gameObject().SetActive(true);
        // A refused draw can carry a negative set; its balls take the colour of set 0.
        ball->SetColor(std::max(pkt.nBallSet, 0));
        if (auto* collider = ball->GetComponent<Collider2D>()) collider->SetLayer(kLayerBall);
    }
    // Back to their places in the machine, at rest; the bodies follow their objects at the next step.
    if (engine::ui::Grid* grid = m_gridBall.Get()) grid->Reposition();
    for (auto& [number, handle] : m_mapBall)
        if (LottoBall* ball = handle.Get())
            if (auto* body = ball->GetComponent<engine::physics2d::Rigidbody2D>()) {
                body->SetVelocity({0.0f, 0.0f});
                body->SetAngularVelocity(0.0f);
            }

    m_pResult = pkt.pResult;
    ShowOf(m_Lotto.labelWinCount, false);
    SetText(m_Lotto.labelWinCount, "");
    // Zeroed before UpdatePaper, which then marks no number red, even when a refused draw has left
    // old winning numbers behind.
    m_nBallCount = 0;
    m_nLastOutIndex = -1;
    UpdatePaper();
    // Shows the last three digits without leading zeros: round 12345 reads 345 and round 12007
    // reads 7.
    SetText(m_Lotto.labelRound, std::to_string(pkt.pResult.nRound % 1000));
    if (DigitalPrize* prize = m_Lotto.m_Prize.Get()) prize->UpdateAmount(pkt.pResult.nTotalPrize);

    m_fShowFinishTime = Now() + pkt.nSecShowTime;
    // A draw the machine cannot show keeps the screen until the hard stop ends it.
    if (!bValid) return;
    After(kMachineStartDelay, [this] {
        Machine(true);
        SetBallChoice();
    });
}

void ShowPanel::Machine(bool on) {
    if (auto* effector = m_Lotto.aeMachine.Get()) effector->SetEnabled(on);
    if (engine::GameObject* light = m_Lotto.objLight.Get()) {
        light->SetActive(on);
        if (on)
            for (auto* tween : light->GetComponentsInChildren<engine::ui::TweenScale>(true)) {
                tween->ResetToBeginning();
                tween->PlayForward();
            }
    }
}

// Releases the next ball by moving it to kLayerGate, whose collisions with the lid and the other
// balls Awake has turned off. BallOut carries the sequence on; if the ball does not come out, no
// further one is released and Update ends the show at its finish time.
void ShowPanel::SetBallChoice() {
    if (m_nBallCount >= WIN_BALL_COUNT) {
        engine::LogWarning(fmt::format("# Set Ball Error : {0} ", JoinNumbers(m_nWinNumbers)));
        return;
    }
    LottoBall* ball = BallOf(m_nWinNumbers[static_cast<std::size_t>(m_nBallCount)]);
    if (ball)
        if (auto* collider = ball->GetComponent<Collider2D>()) collider->SetLayer(kLayerGate);
    After(kLookAtDelay,
          [this, target = engine::Handle<engine::GameObject>(ball ? &ball->gameObject() : nullptr)] {
              if (DealerControl* dealer = Dealer())
                  if (engine::GameObject* object = target.Get()) dealer->LottoLookAt(object);
          });
    // Counts released balls, so the ball now on its way out has index m_nBallCount - 1, which
    // BallOut relies on.
    ++m_nBallCount;
}

// Moves the show on from one ball to the next. The layer is restored before any check, so an
// unexpected ball collides normally again. Then only the ball released last counts, and only once:
// with two released, k is 1 and the ball must carry m_nWinNumbers[1]; a repeated call finds k
// equal to m_nLastOutIndex and stops.
void ShowPanel::BallOut(Collider2D& collider) {
    collider.SetLayer(kLayerBall);
    auto* ball = collider.GetComponent<LottoBall>();
    if (!ball || !IsLottoShown()) return;
    const int k = m_nBallCount - 1;
    if (k < 0 || k >= WIN_BALL_COUNT || k == m_nLastOutIndex) return;
    if (ball->BALL_NUMBER != m_nWinNumbers[static_cast<std::size_t>(k)]) return;

    m_nLastOutIndex = k;
    if (DealerControl* dealer = Dealer()) dealer->LottoPick(*ball);
    const engine::Handle<LottoBall> handle(ball);
    // The ball is hidden, not destroyed: the next step still copies it, and the next show puts it
    // back in the machine.
    After(kHideBallDelay, [handle] {
        if (LottoBall* out = handle.Get()) out->gameObject().SetActive(false);
    });
    After(kAddBallDelay, [this, handle] {
        engine::ui::Grid* grid = m_Lotto.gridWinBall.Get();
        LottoBall* from = handle.Get();
        if (grid && from) {
            engine::GameObject* copy =
                engine::Resources::Instance().Instantiate(m_Lotto.pfWinBall, &grid->gameObject());
            if (LottoBall* drawn = copy ? copy->GetComponent<LottoBall>() : nullptr) drawn->CopyBall(*from);
            grid->Reposition();
        }
        UpdatePaper();
    });
    if (m_nBallCount < WIN_BALL_COUNT) {
        After(kNextBallDelay, [this] { SetBallChoice(); });
        return;
    }
    After(kWinCountDelay, [this] {
        if (m_pResult) SetText(m_Lotto.labelWinCount, WinCountText(*m_pResult));
        ShowOf(m_Lotto.labelWinCount, true);
        tryMyWin();
    });
    After(kMachineOffDelay, [this] { Machine(false); });
    const double now = Now();
    After(FinishDelay(m_fShowFinishTime, now), [this] { ReportLottoEnd(); });
    if (m_fShowFinishTime - now <= kFinishWarnSeconds)
        engine::LogWarning(fmt::format("# Lotto Finish : {0:.2f}", m_fShowFinishTime - now));
}

// With no tickets there is no win, so the mark stays hidden and the dealer plays neither result.
void ShowPanel::tryMyWin() {
    const auto& tickets = DataManager::instance()->nLottosList;
    const bool bWin = IsMyWin(tickets, m_nWinNumbers);
    Show(objMyWin, bWin);
    if (tickets.empty()) return;
    if (DealerControl* dealer = Dealer()) dealer->PlayAni(bWin ? "L_Result(W)" : "L_Result(L)");
}

// Rewrites the whole paper, once at the start of the show and again after each drawn ball. Without
// tickets it is hidden.
void ShowPanel::UpdatePaper() {
    const auto& tickets = DataManager::instance()->nLottosList;
    Show(m_Lotto.objPaperRoot, !tickets.empty());
    const float height = PaperHeight(tickets.size());
    if (engine::ui::Sprite* bg = m_Lotto.sprBgHeight.Get()) bg->height = height;
    engine::ui::TextList* list = m_Lotto.tlPaper.Get();
    if (!list) return;
    // The list shows as many of its lines as its label holds: it is made as tall as the paper.
    if (engine::ui::Label* label = list->label.Get()) label->height = height - kPaperMargin;
    const int released = std::clamp(m_nBallCount, 0, WIN_BALL_COUNT);
    // With 2 balls released of 5, 12, 20, 31 this holds 5 and 12. The clamp above keeps the end of
    // the range inside the array.
    const std::vector<int> drawn(m_nWinNumbers.begin(), m_nWinNumbers.begin() + released);
    list->Clear();
    for (const auto& ticket : tickets)
        list->Add(PaperLine(ticket, drawn));
}

// --- ranker show ---

void ShowPanel::StartRankingShow(const pktRanker_BroadAnnounce& pkt) {
    SettlePendingLotto();
    ++m_nShowSeq;
    ShowPart(false);
    if (DealerControl* dealer = Dealer()) {
        dealer->ShowIntro("R_Intro", m_Dealer.transRanking.Get());
        dealer->LookAtOff();
    }
    // Ends one second short of the announced time: 20 gives 19 s. The last step below closes this
    // show, since Update acts on a lotto only.
    m_fShowFinishTime = Now() + (pkt.nSecShowTime - 1);
    if (DigitalPrize* prize = m_Ranking.m_Prize.Get()) prize->UpdateAmount(pkt.nTotalPrize);

    m_pRanks_1 = pkt.pRankers_1;
    m_pRanks_2 = pkt.pRankers_2;
    if (RankShower_List* list = m_Ranking.ranklist[0].Get()) list->UpdateList_Ranker(m_pRanks_1, 1);
    if (RankShower_List* list = m_Ranking.ranklist[1].Get()) list->UpdateList_Ranker(m_pRanks_2, 2);

    const std::string& me = DataManager::instance()->USER_NICKNAME;
    auto mine = [&me](const pktRanker& row) { return row.szName == me; };
    // Decided now and captured by value, so the result step does not depend on later changes to
    // the rows or the nickname.
    const bool bWin = std::any_of(m_pRanks_1.begin(), m_pRanks_1.end(), mine) ||
                      std::any_of(m_pRanks_2.begin(), m_pRanks_2.end(), mine);
    After(kRankingResultDelay, [this, bWin] {
        Show(objMyWin, bWin);
        if (DealerControl* dealer = Dealer()) dealer->PlayAni(bWin ? "R_Result(W)" : "R_Result(L)");
    });
    // An announced time of 0 puts the finish in the past, and max turns that into no wait. With 3
    // the show closes after 2 s, and Close drops the result step still waiting for its 3 s.
    After(std::max(0.0, m_fShowFinishTime - Now()), [this] {
        if (LobbyManager* lobby = LobbyManager::Find()) lobby->OnRankerShowFinished();
        Close();
    });
}

// --- rules ---

int ShowPanel::CountMatches(const std::array<int, 4>& ticket, const std::array<int, WIN_BALL_COUNT>& win) {
    std::set<int> hits;
    for (int number : ticket)
        if (std::find(win.begin(), win.end(), number) != win.end()) hits.insert(number);
    return static_cast<int>(hits.size());
}

// One ticket with at least kWinMatches hits is enough; hits are not added up across tickets.
bool ShowPanel::IsMyWin(const std::vector<std::array<int, 4>>& tickets,
                        const std::array<int, WIN_BALL_COUNT>& win) {
    return std::any_of(tickets.begin(), tickets.end(),
                       [&win](const auto& ticket) { return CountMatches(ticket, win) >= kWinMatches; });
}

// The paper grows with the tickets between two limits: none still gives kPaperMinRows rows, and
// beyond kPaperMaxRows it stops growing although UpdatePaper adds a line for every ticket.
float ShowPanel::PaperHeight(std::size_t nTickets) {
    const auto rows = std::clamp<std::size_t>(nTickets, kPaperMinRows, kPaperMaxRows);
    return static_cast<float>(rows) * kPaperRowHeight + kPaperMargin;
}

// Numbers keep the ticket's order and are padded to two digits: for 3, 12, 20, 31 with 12 drawn,
// 03 is white and 12 red.
std::string ShowPanel::PaperLine(const std::array<int, 4>& ticket, const std::vector<int>& drawn) {
    std::string line = "- ";
    for (int number : ticket) {
        const bool hit = std::find(drawn.begin(), drawn.end(), number) != drawn.end();
        line += fmt::format("{1}{0:02}[-] ", number, hit ? "[ff0000]" : "[ffffff]");
    }
    return line;
}

// Prizes are right-aligned to 6 places and counts to 2, so the two lines match up; a longer value
// widens its line and is not cut.
std::string ShowPanel::WinCountText(const pktLotto_Result& result) {
    return fmt::format("No.1 {0:>6} x {1:>2}\nNo.2 {2:>6} x {3:>2}", result.nPrize_1, result.nWinCnt_1,
                       result.nPrize_2, result.nWinCnt_2);
}

// Aims at one second before the hard stop, but waits at least kMinFinishDelay. With 20 s left it
// gives 19. With 3 s left it gives 5, so the hard stop in Update comes first and drops this step.
double ShowPanel::FinishDelay(double fFinishTime, double fNow) {
    return std::max(fFinishTime - fNow - 1.0, kMinFinishDelay);
}
