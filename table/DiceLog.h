#pragma once
// One row of the dice history strip: the round's three faces as small dice, lowest face on the
// left, each die drawn in the colour of its place in the tray (red, blue, green for dice 0, 1, 2).
//
// The row is built from the template "DiceLogRow" (assets/Templates/DiceLogRow.xml): the root
// carries this component and three sprite children "Dice_0", "Dice_1", "Dice_2", left to right,
// which the creation step collects. The round flow makes one row per round and keeps nine.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Sprite.h"

class DiceLog : public engine::Component {
public:
    static constexpr std::array<const char*, 3> TEXTs{"R", "B", "G"};

    // The row's sprites, left to right.
    std::array<engine::Handle<engine::ui::Sprite>, 3> sprDices;
    // (face, die index) pairs as shown, left to right.
    std::vector<std::pair<int, int>> m_pDiceList;

    // Fills the row with the faces of dice 0, 1 and 2; the flag is not read.
    void SetDice(const std::array<int, 3>& values, bool bDoubleChance);

    // "Dice_{face}_{colour}" for a face and the die it was thrown by.
    static std::string SpriteName(int face, int die);

    void Awake() override;
};
