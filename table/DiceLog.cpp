/*
 * Shows one round's three faces as a sorted row of small sprites. Awake binds the three child
 * sprites, and SetDice pairs each face with its die index before sorting, so the colour still
 * tells which die threw it.
 */
#include "table/DiceLog.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/core/GameObject.h"

void DiceLog::Awake() {
    for (std::size_t i = 0; i < sprDices.size(); ++i)
        if (engine::GameObject* child = gameObject().Find(fmt::format("Dice_{0}", i)))
            sprDices[i] = child->GetComponent<engine::ui::Sprite>();
}

std::string DiceLog::SpriteName(int face, int die) {
    return fmt::format("Dice_{0}_{1}", face, TEXTs.at(static_cast<std::size_t>(die)));
}

void DiceLog::SetDice(const std::array<int, 3>& values, bool /*bDoubleChance*/) {
    m_pDiceList.clear();
    for (int die = 0; die < static_cast<int>(values.size()); ++die)
        m_pDiceList.emplace_back(values[static_cast<std::size_t>(die)], die);
    // Equal faces keep their die order, so a row reads the same every time it is drawn.
    std::stable_sort(m_pDiceList.begin(), m_pDiceList.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // Faces 5, 2, 5 give the pairs (2,1), (5,0), (5,2) and so the sprites Dice_2_B, Dice_5_R,
    // Dice_5_G.
    for (std::size_t k = 0; k < sprDices.size(); ++k)
        if (engine::ui::Sprite* sprite = sprDices[k].Get())
            sprite->SetSpriteName(SpriteName(m_pDiceList[k].first, m_pDiceList[k].second));
}
