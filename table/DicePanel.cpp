#include "table/DicePanel.h"

#include "platform/core/GameObject.h"

void DicePanel::Awake() {
    if (!objTray) objTray = gameObject().Find("Tray");
}

void DicePanel::StartDice(const std::array<int, 3>& values, const std::string& szDiceRand, bool bDouble) {
    m_Last = {values, szDiceRand, bDouble};
    ++m_nThrows;
    if (engine::GameObject* tray = objTray.Get()) tray->SetActive(true);
}

void DicePanel::Close() {
    ++m_nCloses;
    if (engine::GameObject* tray = objTray.Get()) tray->SetActive(false);
}
