#pragma once
// One betting area of the table. The player taps its plus button to bet one chip unit, drags the
// own bet pile away to withdraw, and sees every player's chips stacked on it as the server
// broadcasts them. At a round start the block clears itself and repeats the player's last bet when
// auto bet is on; it runs the win marker along its outline when it wins, and slides its chips to
// the dealer when it loses.
//
// The table controller (LobbyManager) owns the blocks in its block map and routes the bet answer
// and the bet broadcast to them; the block reads the phase, the chip unit and the room sequences
// from it, and sends through it, so the controller can match each answer with the bet it answers.
// Nothing is taken from the player's chips locally: the server's answer brings the balance.
//
// Built from the templates "BlockWide", "BlockSum" and "BlockFace": the root carries this
// component and is named "Block_{nNo}"; its children (found by name in the creation step): "Plus"
// (a button over the whole block), "MyBet" (the own bet pile: an event trigger, its sprite and the
// label "MyBet/Amount"), "Stack" (the stack's position tween, with "Stack/Shadow" and the chip
// grid "Stack/Chips"), "Answer" (the win marker), "Count" (the bettor count label, hidden until asked),
// "Center", and the captions "Name", "Times" and "Total" (the table's stake on this block).
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "foundation/GameObjectPool.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Tween.h"

class LobbyManager;
namespace engine {
class ComponentKind;
}

class Block : public engine::Component {
public:
    // One chip of the stack: its value and who bet it (empty for chips rebuilt from a total).
    // The object is still named "Chip_{value}_{owner}", but the owner is read from here.
    class StackChip : public engine::Component {
    public:
        std::int64_t m_nValue = 0;
        std::string m_szOwner;
        int m_nSlot = 0; // place in the stack, from the bottom
    };

    // Chips one stack shows at most (the prize stack's limit); the total label shows the rest.
    static constexpr int kMaxStackChips = 52;
    // Chips the pool makes up front.
    static constexpr int kPoolChips = 10;
    // A withdrawal re-lays the rest of the stack at this many units per chip.
    static constexpr float kRelayStep = 8.0f;
    // A drag of more than this many pointer units withdraws the own bet.
    static constexpr float kDragWithdraw = 70.0f;
    static constexpr float kDragMinAlpha = 0.1f;
    // The win marker runs one edge of the outline in 1 / kEdgeSpeed seconds.
    static constexpr float kEdgeSpeed = 5.0f;
    // The stacking sound plays at most once per this many milliseconds across the table.
    static constexpr int kSoundGapMs = 100;
    // A losing stack slides to the dealer, fading with the table chips' alpha tween; this many
    // seconds later its place is reset, and it stays unseen until the next round clears it.
    static constexpr double kSweepResetSeconds = 1.5;
    // The bet chip's flight when no effect manager is there to fly it.
    static constexpr double kFlightSeconds = 0.5;
    static constexpr float kShadowBase = 52.0f;
    static constexpr float kShadowPerChip = 5.0f;

    // --- scene references ---
    std::string pfChip = "BlockChip";
    engine::Handle<engine::GameObject> objBetRoot;
    engine::Handle<engine::ui::Sprite> sprBetRoot;
    engine::Handle<engine::ui::Label> labelMyBet;
    // The outline's four corners in the block's local units, walked in order by the win marker.
    std::array<glm::vec2, 4> pcEdge{glm::vec2{-70, -75}, glm::vec2{70, -75}, glm::vec2{70, 75},
                                    glm::vec2{-70, 75}};
    engine::Handle<engine::GameObject> objAnswer;
    // A gold frame over the whole block, shown with the win marker so a winning block reads at a
    // glance; optional ("Win").
    engine::Handle<engine::GameObject> objWin;
    engine::Handle<engine::ui::Sprite> sprShadow;
    engine::Handle<engine::ui::TweenPosition> twPosChip;
    engine::Handle<engine::GameObject> transCenter;
    engine::Handle<engine::ui::Grid> gridBlockChip;
    engine::Handle<engine::ui::Label> labelCount;
    engine::Handle<engine::ui::Label> labelName;
    engine::Handle<engine::ui::Label> labelTimes;
    engine::Handle<engine::ui::Label> labelBlockBet;
    engine::Handle<engine::ui::Button> btnPlus;

    // --- state ---
    std::unique_ptr<GameObjectPool> m_poolChip;
    int m_nBlockNo = 0;
    std::int64_t m_nBlockBet = 0;
    std::int64_t m_nMyBet = 0;
    std::int64_t m_nAutoBet = 0;
    std::int64_t m_nBetting = 0;
    // Positive amounts scheduled by this block and not yet sent (the flight, the auto-bet stagger).
    std::int64_t m_nInFlight = 0;
    glm::vec3 m_vBlockChipOrigin{0.0f};
    glm::vec3 m_vMyChipOrigin{0.0f};
    int m_nChipCnt = 0;
    float m_fEdgeFactor = 1.2f;
    glm::vec2 m_vEdgeFrom{0.0f}, m_vEdgeTo{0.0f};
    float m_fShadowAlpha = 1.0f; // the shadow's own alpha, as the template gives it
    int m_nEdgeIndex = 0;
    glm::vec3 m_vPosDown{0.0f};
    bool m_bDragging = false;
    // The sweep took this block's stack: swept from Clean, returned once its place is reset.
    bool m_bSwept = false;
    bool m_bSweepReturned = false;
    // The stack alpha last applied while swept, and to how many pooled chips: the fade is applied
    // each frame, and once it rests (unseen until the next round) there is nothing to apply again.
    float m_fSweptAlpha = -1.0f;
    std::size_t m_nSweptChips = 0;

    // The kind scene descriptions place: "pfChip" (template name) and the outline's corners
    // "pcEdge0" to "pcEdge3"; the other references are found by name in the creation step.
    static engine::ComponentKind Kind();

    // --- operations ---
    void OnClickPlus();
    void OnPressDown(glm::vec2 pointer);
    void OnPressUp(glm::vec2 pointer);
    // Clears the block for a new round and schedules the automatic bet after fDelay seconds;
    // true when auto bet is on and this block has an amount to repeat (even if it cannot be sent).
    bool StageBetInit(bool bAuto, float fDelay);
    void Clean();
    void CleanNow(bool bSend);
    // Clears the block for the picture of a table entry, as CleanNow without a withdrawal, but
    // keeps the auto-bet amount: a reconnect re-enters the table without leaving it, and only the
    // blocks the entry's answer names get their own bet (and auto bet) from it.
    void ClearForEntry();
    void SendBetInit();
    void UpdateBlockBet(std::int64_t nBlockBet, double fAddBet, const std::string& szName);
    void SetMyBet(double fBet);
    // A bet of this block was refused or dropped: the requested amount falls back to what is
    // confirmed plus what is still on its way (nPending: sent and not yet answered).
    void OnBetRefused(std::int64_t nPending);
    void Answer(bool bShow);
    void ShowCount(int nCount);
    glm::vec3 GetCenterPos() const;

    // Chips shown in the stack, in grid order.
    std::vector<engine::GameObject*> StackChips() const;

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    engine::Routine coSendBet(std::int64_t nAmount, double fDelay);
    void AimSweepAtDealer();
    void BetClear();
    void StackChipsOf(std::int64_t nAmount, const std::string& szName, bool bSound);
    void LayChip(engine::GameObject& chip, int k, float step);
    void RefreshMyBet();
    void RefreshShadow();
    void RefreshTotal();
    // The swept stack's alpha: the table chips' tween until its place is reset, then none.
    void FadeSwept();
    void SetStackAlpha(float fAlpha);
    void EndSweep();
    void PlayStackSound();
    float CellHeight() const;
    glm::vec3 LandingPos() const;
};
