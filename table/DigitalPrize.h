#pragma once
// A prize amount drawn with digit sprites (the template "DigitalPrize"): the digits least
// significant first, blanks above the highest digit, a thousands separator from 1,000, a frame
// that widens for seven-digit amounts and a decoration for big ones. Used by the lotto and ranker
// corner counters, the show panel, the lotto panel and the mate panel.
//
// The counter has as many digits as its template has sprites. An amount beyond them shows as all
// nines (the largest the counter can draw) rather than losing its leading digits; a negative
// amount shows as zero.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine::ui {
class Sprite;
}

class DigitalPrize : public engine::Component {
public:
    static constexpr float kEdgeWidth = 220.0f;
    static constexpr float kEdgeWidthWide = 260.0f;

    // Scene references. sprPrizes are the sprites of the children of `objDigits` in child order.
    engine::Handle<engine::GameObject> objComma;
    engine::Handle<engine::GameObject> objDigits;
    std::vector<engine::Handle<engine::ui::Sprite>> sprPrizes;
    engine::Handle<engine::ui::Sprite> sprEdge;
    engine::Handle<engine::GameObject> objBig;

    void UpdateAmount(std::int64_t n);

    void Awake() override;
};
