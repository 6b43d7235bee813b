#pragma once
// The dealer, as the table calls it: the round's triggers (Bet when betting opens, Bell once near
// the end of the countdown, Dice when the result phase begins, PlayAni with the player's result,
// SetRotateBody with the small/big balance), the hub's (Welcome on entering a room, SetSealer
// when the room's state arrives, SetDayTime with the day period), the chat's (Shout, Emotion,
// Refresh) and the shows' (ShowIntro, LottoLookAt, LottoPick, LookAtOff, PlayAni).
//
// Every call is also kept in a small record (a count per call, the last call and its argument,
// a short history), which tests and the table's observers read back.
#include <cstddef>
#include <deque>
#include <map>
#include <string>
#include <string_view>

#include "foundation/MonoSingleton.h"

class LottoBall;
namespace engine {
class GameObject;
}

class DealerControl : public MonoSingleton<DealerControl> {
public:
    struct Call {
        std::string szName; // the operation, or the trigger for PlayAni
        std::string szArg;  // its argument as text; empty when it has none
    };
    // Calls kept in the history, newest last.
    static constexpr std::size_t kHistory = 32;

    // Part of the table scene only: never made on demand.
    static DealerControl* instance() = delete;
    static DealerControl* Find() { return MonoSingleton<DealerControl>::Find(); }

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

    int Count(std::string_view szName) const;
    // The last call of that operation; an empty call when there was none.
    Call Last(std::string_view szName) const;
    // The last call of any operation.
    const Call& LastCall() const { return m_Last; }
    const std::deque<Call>& history() const { return m_History; }

private:
    void Keep(std::string szName, std::string szArg = {});

    std::map<std::string, std::pair<int, Call>, std::less<>> m_Calls;
    std::deque<Call> m_History;
    Call m_Last;
};
