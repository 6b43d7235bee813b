#pragma once
// JackpotPanel: the table's pop-up (template "Panels/JackpotPanel") that announces, one entry at
// a time, the winners of a lucky-bag round and the big block wins of the round. The controller
// queues both through TableJackpotPopup; each frame the pop-up hides the entry whose time is up,
// or else shows the next one, lucky results always before big wins. A big win is drawn larger,
// stays longer and rings the jackpot sound the more digits its prize has beyond the table's
// largest chip; it waits in its queue while the player has no table record. Times are real time
// since start-up, so the pop-up runs through pauses of the game clock.
//
// The component's object stays active (it is registered into the controller's m_JackpotPanel
// slot when it is made); `objRoot` is what shows. It takes no taps.
#include <cstdint>
#include <deque>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/res/ComponentRegistry.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "table/TableJackpotPopup.h"
#include "table/TablePanel.h"
#include "wire/packets/RoomPackets.h"

namespace engine {
class Renderer;
}

class JackpotPanel : public engine::Component, public TablePanel, public TableJackpotPopup {
public:
    using LabelRef = engine::Handle<engine::ui::Label>;

    // A lucky result shows this long.
    static constexpr float kLuckySeconds = 5.0f;
    // A big win shows this long at the least.
    static constexpr float kMinJackpotSeconds = 3.0f;
    // The big effect from this many times the table's largest chip.
    static constexpr std::int64_t kBigEffectTimes = 10;

    // One row of the lucky layout.
    struct cLucky {
        LabelRef labelRank;
        LabelRef labelName;
        LabelRef labelPrize;
    };

    engine::Handle<engine::GameObject> objRoot;
    engine::Handle<engine::GameObject> transScaleRoot;
    engine::Handle<engine::ui::Sprite> sprBg;
    LabelRef labelName;
    LabelRef labelBlock;
    LabelRef labelPrize;
    engine::Handle<engine::GameObject> objBigEffect;
    engine::Handle<engine::GameObject> objJackRoot;
    engine::Handle<engine::GameObject> objLuckyRoot;
    // The rows' parent: each child is a row with "Rank", "Name" and "Prize" labels, top first.
    engine::Handle<engine::GameObject> objLuckyRows;
    std::vector<cLucky> m_Luckys;
    std::deque<pktLucky_BroadResult> m_QueueLucky;
    std::deque<pktJackpot> m_QueueJackpot;
    float m_fShowStartTime = 0;
    float m_fShowTime = 0;
    // What draws the pop-up's layer: its output height places the pop-up.
    engine::Renderer* uiCamera = nullptr;

    static engine::ComponentKind Kind();

    void Awake() override;
    void Start() override;
    void Update() override;

    // TableJackpotPopup: append to the queues; nothing else.
    void AddJackpot(const pktJackpot& pkt) override;
    void AddLuckyResult(const pktLucky_BroadResult& pkt) override;

    // TablePanel: the pop-up opens itself from its queues; Close hides the entry shown.
    void Open() override {}
    void Close() override;
    bool IsOpen() const override;

    // The sizing of a big win: d is the prize's digits (as written, a minus sign counted) less
    // the table's largest chip's digits.
    static int DigitsOver(std::int64_t nPrizeChip, int nMaxChipLen);
    // 1 + (d - 3) / 10, within 0.3 .. 1.5.
    static float ContentScale(int d);
    // max(d + 3, 3) seconds.
    static float ShowSeconds(int d);
    // The sound rings for d of 2 or more.
    static bool RingsSound(int d) { return d + 3 > 4; }
    // The pop-up's height on its layer: cameraHeight the camera's pixel height, scaleY the pop-up's
    // own vertical scale, bgHeight the background's height.
    static float PlaceY(float cameraHeight, float scaleY, float bgHeight);

private:
    void ShowLucky(const pktLucky_BroadResult& pkt);
    void ShowJackpot(const pktJackpot& pkt, const pktRoomInfo& room);
    void Place();
    float RealNow() const;
};
