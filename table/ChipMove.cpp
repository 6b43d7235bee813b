/*
 * Sets up one flying chip: Awake gathers the tween and the pile pictures, and InitSet then starts
 * the flight and shows the pile that PileIndex picks. Awake must have run first, or there are no
 * piles to choose from.
 */
#include "table/ChipMove.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/Tween.h"

void ChipMove::Awake() {
    if (!twPos) twPos = GetComponent<engine::ui::TweenPosition>();
    objChips.clear();
    if (engine::GameObject* piles = objPiles.Get())
        for (engine::GameObject* pile : piles->children())
            objChips.emplace_back(pile);
}

// With four piles, 250 shows pile 3 and 12345 is held at pile 4; 0 counts as one digit.
int ChipMove::PileIndex(double amount, int count) {
    if (count <= 0) return 0;
    // The amount as the whole number it is written as; out-of-range values take the nearest end.
    double whole = std::isnan(amount) ? 0.0 : std::trunc(amount);
    // As a double this limit rounds up to 2^63, so `>=` keeps the cast below in range.
    constexpr double kMax = static_cast<double>(std::numeric_limits<std::int64_t>::max());
    std::int64_t value = whole >= kMax    ? std::numeric_limits<std::int64_t>::max()
                         : whole <= -kMax ? std::numeric_limits<std::int64_t>::min()
                                          : static_cast<std::int64_t>(whole);
    int digits = static_cast<int>(std::to_string(value).size());
    return std::min(digits, count);
}

void ChipMove::InitSet(glm::vec3 from, glm::vec3 to, double amount) {
    if (engine::ui::TweenPosition* tween = twPos.Get()) {
        tween->from = from;
        tween->to = to;
        tween->PlayForward();
        tween->ResetToBeginning();
    } else {
        // Without a tween the chip jumps straight to its destination.
        gameObject().transform.localPosition = to;
    }
    const int shown = PileIndex(amount, static_cast<int>(objChips.size()));
    for (std::size_t i = 0; i < objChips.size(); ++i)
        if (engine::GameObject* pile = objChips[i].Get()) pile->SetActive(static_cast<int>(i) + 1 == shown);
}
