#include "table/DealerControl.h"

void DealerControl::Welcome() {
    Keep("Welcome");
}
void DealerControl::Bell() {
    Keep("Bell");
}
void DealerControl::Bet() {
    Keep("Bet");
}
void DealerControl::Dice(bool bDouble) {
    Keep("Dice", bDouble ? "true" : "false");
}
void DealerControl::PlayAni(const std::string& szTrigger) {
    Keep("PlayAni", szTrigger);
}
void DealerControl::SetRotateBody(int nBalance) {
    Keep("SetRotateBody", std::to_string(nBalance));
}
void DealerControl::SetDayTime(int nIndex) {
    Keep("SetDayTime", std::to_string(nIndex));
}
void DealerControl::SetSealer() {
    Keep("SetSealer");
}
void DealerControl::Shout(const std::string& szMsg) {
    Keep("Shout", szMsg);
}
void DealerControl::Emotion(const std::string& szMsg) {
    Keep("Emotion", szMsg);
}
void DealerControl::Refresh() {
    Keep("Refresh");
}
void DealerControl::ShowIntro(const std::string& szTrigger, engine::GameObject*) {
    Keep("ShowIntro", szTrigger);
}
void DealerControl::LottoLookAt(engine::GameObject*) {
    Keep("LottoLookAt");
}
void DealerControl::LottoPick(const LottoBall&) {
    Keep("LottoPick");
}
void DealerControl::LookAtOff() {
    Keep("LookAtOff");
}

void DealerControl::Keep(std::string szName, std::string szArg) {
    m_Last = {std::move(szName), std::move(szArg)};
    auto& [count, last] = m_Calls[m_Last.szName];
    ++count;
    last = m_Last;
    m_History.push_back(m_Last);
    if (m_History.size() > kHistory) m_History.pop_front();
}

int DealerControl::Count(std::string_view szName) const {
    auto it = m_Calls.find(szName);
    return it == m_Calls.end() ? 0 : it->second.first;
}

DealerControl::Call DealerControl::Last(std::string_view szName) const {
    auto it = m_Calls.find(szName);
    return it == m_Calls.end() ? Call{} : it->second.second;
}
