#pragma once
// The dealers, as the table calls them: the round's triggers (Bet when betting opens, Bell once
// near the end of the countdown, Dice when the result phase begins, PlayAni with the player's
// result, SetRotateBody with the small/big balance), the hub's (Welcome on entering a room,
// SetSealer when the room's state arrives, SetDayTime with the day period), the chat's (Shout,
// Emotion, Refresh) and the shows' (ShowIntro, LottoLookAt, LottoPick, LookAtOff, PlayAni).
//
// It owns the two Dealer characters (one works, the other is hidden; which one follows the UTC
// clock in 90-minute shifts offset by the table index, changed only when betting opens), the
// weighted trigger table, the look target both characters gaze at, and the day-time scenery.
// The scene object "Upper/DiceRoot/Dealer" carries it (template "DealerStage").
//
// Every call is also kept in a small record (a count per call, the last call and its argument,
// a short history), which tests and the table's observers read back.
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "foundation/MonoSingleton.h"
#include "platform/core/Handle.h"
#include "table/DealerTrigger.h"

class Dealer;
class LottoBall;
namespace engine {
class GameObject;
}

class DealerControl : public MonoSingleton<DealerControl> {
public:
    using GameObjectRef = engine::Handle<engine::GameObject>;
    struct Call {
        std::string szName; // the operation, or the trigger for PlayAni
        std::string szArg;  // its argument as text; empty when it has none
    };
    // Calls kept in the history, newest last.
    static constexpr std::size_t kHistory = 32;
    // A shift change that has not ended by then is ended at once.
    static constexpr double kChangeWatchdogSeconds = 12;
    // Field of view of the characters' view: 10 on a screen taller than 9:16, else 11.
    static constexpr float kFovLong = 10, kFovNormal = 11;

    // Part of the table scene only: never made on demand.
    static DealerControl* instance() = delete;
    static DealerControl* Find() { return MonoSingleton<DealerControl>::Find(); }

    // Scene values and references (found by name below the object when created).
    std::vector<engine::Handle<Dealer>> m_Dealers; // "Stage/Dealer_0", "Stage/Dealer_1"
    GameObjectRef transLookTarget;                 // "Stage/LookRoot/LookTarget"
    std::vector<GameObjectRef> objDayTimes;        // the children of "DayTimes"
    // The characters' view: its scale follows the field of view (11 shows it at scale 1).
    GameObjectRef camera3D; // "Stage"
    int nLookAround = 30;
    std::vector<engine::Handle<DealerTrigger>> pTriggers; // below "Triggers"
    std::map<std::string, DealerTrigger*, std::less<>> m_mapTrigger;

    glm::vec3 m_vLookOrigin{0.0f};
    bool m_bChangeDealing = false;
    bool m_bDoubleChance = false;
    bool m_bWelcome = false;
    int m_nWorker = 0;
    float m_fFieldOfView = kFovNormal;

    // The draws the dealers make: a whole number in [min, max) and a real in [min, max]. Tests
    // replace them; by default they come from the world's random source.
    std::function<int(int, int)> fnRandomInt;
    std::function<float(float, float)> fnRandomFloat;
    int RandomInt(int minInclusive, int maxExclusive);
    float RandomFloat(float min, float max);

    void Welcome();
    void Bell();
    void Bet();
    void Dice(bool bDouble);
    // A trigger of the dealer's animation table ("Result_W", "Result_D", "Result_L", ...).
    void PlayAni(const std::string& szTrigger);
    // The sum of the recent small/big outcomes.
    void SetRotateBody(int nBalance);
    void SetDayTime(int nIndex);
    void SetSealer();
    void Shout(const std::string& szMsg);
    void Emotion(const std::string& szMsg);
    void Refresh();
    void ShowIntro(const std::string& szTrigger, engine::GameObject* place);
    void LottoLookAt(engine::GameObject* target);
    void LottoPick(const LottoBall& ball);
    void LookAtOff();
    // The end of a show: the working dealer back at its own place behind the tray, its gaze on
    // the table again (a show moves the body to the show's place and may switch the gaze off).
    void EndShow();
    // The end of a shift change (the third change event of the incoming character).
    void OnDealerChanged();

    // The working character (null before the scene's characters exist), the trigger of a name.
    Dealer* m_Dealer() const;
    Dealer* DealerAt(int index) const;
    const DealerTrigger* FindTrigger(std::string_view szName) const;

    // The dealer on shift at UTC hour:minute for table `nRoomId`: 0 or 1.
    static int GetWorkingDealerIndex(int nHour, int nMinute, int nRoomId);
    // The same from the world's clock and Global's table index.
    int GetWorkingDealerIndex() const;

    int Count(std::string_view szName) const;
    // The last call of that operation; an empty call when there was none.
    Call Last(std::string_view szName) const;
    // The last call of any operation.
    const Call& LastCall() const { return m_Last; }
    const std::deque<Call>& history() const { return m_History; }

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void Keep(std::string szName, std::string szArg = {});
    // The working dealer plays a trigger (the record keeps only the callers' PlayAni).
    void Play(const std::string& szTrigger);
    void Init();
    // Makes the dealer on shift the worker at once, the other hidden (no change animation).
    void SetWorkerNow();
    void SetLootargetRoot();
    void StartChange(int nNext);
    void EndChangeFlag();
    void TouchLook();

    bool m_bInit = false;
    bool m_bPointerWasDown = false;
    unsigned m_nChangeToken = 0;
    std::map<std::string, std::pair<int, Call>, std::less<>> m_Calls;
    std::deque<Call> m_History;
    Call m_Last;
};
