/*
 * Draws an integer through a row of digit sprites, lowest digit first. Awake collects the sprites,
 * and their number sets the limit UpdateAmount clamps to.
 */
#include "table/DigitalPrize.h"

#include <algorithm>
#include <limits>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/Sprite.h"

namespace {

// The largest amount `digits` sprites can draw: all nines (19 digits hold every int64).
std::int64_t LargestDrawable(std::size_t digits) {
    // Nineteen nines exceed the int64 maximum (about 9.22e18), so the loop below must not run that
    // far.
    if (digits >= 19) return std::numeric_limits<std::int64_t>::max();
    std::int64_t largest = 0;
    for (std::size_t i = 0; i < digits; ++i)
        largest = largest * 10 + 9;
    return largest;
}

} // namespace

void DigitalPrize::Awake() {
    sprPrizes.clear();
    if (engine::GameObject* digits = objDigits.Get())
        for (engine::GameObject* digit : digits->children())
            if (auto* sprite = digit->GetComponent<engine::ui::Sprite>()) sprPrizes.emplace_back(sprite);
}

void DigitalPrize::UpdateAmount(std::int64_t n) {
    // Clamped before the frame, comma and decoration are chosen, so they match the digits drawn:
    // with three sprites, 5000 shows as 999 without a comma.
    n = std::clamp<std::int64_t>(n, 0, LargestDrawable(sprPrizes.size()));
    if (engine::ui::Sprite* edge = sprEdge.Get()) edge->width = n < 1'000'000 ? kEdgeWidth : kEdgeWidthWide;
    if (engine::GameObject* big = objBig.Get()) big->SetActive(n > 999'999);
    if (engine::GameObject* comma = objComma.Get()) comma->SetActive(n >= 1'000);
    for (std::size_t i = 0; i < sprPrizes.size(); ++i) {
        // Once n has run out the remaining places are blank; i > 0 keeps one 0 for a zero amount.
        // With six sprites, 1205 draws 5, 0, 2, 1 and two blanks.
        if (engine::ui::Sprite* sprite = sprPrizes[i].Get())
            sprite->SetSpriteName(n <= 0 && i > 0 ? std::string("digital_Num_Empty")
                                                  : "digital_Num_" + std::to_string(n % 10));
        n /= 10;
    }
}
