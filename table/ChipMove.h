#pragma once
// A flying bet chip (the template "FlyChip"): a position tween that carries it from the bettor's
// seat to a block, and pile pictures of growing size of which exactly one shows, chosen by how
// many digits the bet has. EffectManager takes these from its pool and calls InitSet.
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine::ui {
class TweenPosition;
}

class ChipMove : public engine::Component {
public:
    // Scene references. twPos defaults to the tween on the chip's own object; objChips are the
    // children of `objPiles` in child order, smallest pile first.
    engine::Handle<engine::ui::TweenPosition> twPos;
    engine::Handle<engine::GameObject> objPiles;
    std::vector<engine::Handle<engine::GameObject>> objChips;

    // Starts the flight from one local position to another and shows the pile for the amount.
    void InitSet(glm::vec3 from, glm::vec3 to, double amount);

    // The 1-based pile picture an amount shows among `count`: its digit count, at most `count`.
    static int PileIndex(double amount, int count);

    void Awake() override;
};
