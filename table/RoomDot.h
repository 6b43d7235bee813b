#pragma once
// RoomDot: one cell of a table card's road map (RoomSlot), made from the template "RoomDot" and
// kept in the card's pool. InitSet reads a cell code of the road-map grid (table/RoadMap.h): the
// number, the background (blue for a lower-case result, black otherwise; a double mark for an
// upper-case one) and the border pieces that draw the run's outline. The operator's triple filter
// (ADMIN_TRIPLE_NO of DataManager) holds back the numbers of the triple chart it does not pick.
//
// Pooled cells are reused for both charts, so what the cell does not set comes back to the
// template's own look each time.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/render/Color.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"

namespace engine {
class ComponentKind;
}

class RoomDot : public engine::Component {
public:
    // The chart numbers: 0 the triple chart, 1 the sum chart.
    static constexpr int kChartTriple = 0;
    static constexpr int kChartSum = 1;

    static inline const engine::Color SUM_4_COLOR{0.0f, 0.8509804f, 0.42745098f, 1.0f};
    static inline const engine::Color SUM_17_COLOR{1.0f, 0.78431374f, 0.0f, 1.0f};
    static inline const engine::Color kBlueBg{0.0f, 0.0f, 1.0f, 1.0f};
    static inline const engine::Color kBlackBg{0.0f, 0.0f, 0.0f, 1.0f};

    engine::Handle<engine::ui::Label> labelNumber;
    engine::Handle<engine::ui::Sprite> sprBg;
    engine::Handle<engine::GameObject> objDouble;
    engine::Handle<engine::GameObject> objLeft;
    engine::Handle<engine::GameObject> objRight;
    engine::Handle<engine::GameObject> objTop;
    engine::Handle<engine::GameObject> objBottom;

    static engine::ComponentKind Kind();

    void Awake() override;
    // Shows the cell code of a chart.
    void InitSet(int nChart, int nCode);

private:
    bool m_bHaveTemplate = false;
    engine::Color m_numberColor;
    engine::Color m_bgColor;
    bool m_bDouble = false;
};
