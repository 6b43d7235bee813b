#pragma once
// The dealer, as the table calls it: the round's triggers (Bet when betting opens, Bell once near
// the end of the countdown, Dice when the result phase begins, PlayAni with the player's result,
// SetRotateBody with the small/big balance) and the hub's (Welcome on entering a room, SetSealer
// when the room's state arrives, SetDayTime with the day period).
//
// This stand-in has no character yet: it keeps a count per call, the last call and its argument,
// and a short history of the latest calls, which tests read back. It logs nothing.
#include <cstddef>
#include <deque>
#include <map>
#include <string>
#include <string_view>

#include "platform/core/Component.h"

class DealerControl : public engine::Component {
public:
    struct Call {
        std::string szName; // the operation, or the trigger for PlayAni
        std::string szArg;  // its argument as text; empty when it has none
    };
    // Calls kept in the history, newest last.
    static constexpr std::size_t kHistory = 32;

    void Bet() { Keep("Bet"); }
    void Bell() { Keep("Bell"); }
    void Dice(bool bDouble) { Keep("Dice", bDouble ? "true" : "false"); }
    // A trigger of the dealer's animation table ("Result_W", "Result_D", "Result_L", ...).
    void PlayAni(const std::string& szTrigger) { Keep("PlayAni", szTrigger); }
    // The sum of the recent small/big outcomes.
    void SetRotateBody(int nBalance) { Keep("SetRotateBody", std::to_string(nBalance)); }
    void Welcome() { Keep("Welcome"); }
    void SetSealer() { Keep("SetSealer"); }
    void SetDayTime(int nIndex) { Keep("SetDayTime", std::to_string(nIndex)); }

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
