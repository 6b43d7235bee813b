/*
 * Draws one road-map cell by splitting its code into decimal digits. Awake saves the template's
 * number colour, background colour and double mark, and InitSet goes back to that saved look
 * before it applies the code, so a reused cell does not keep marks of its last use. A number held
 * back by the filter goes without its text and result colours, while its border pieces are still
 * drawn.
 */
#include "table/RoomDot.h"

#include <string>

#include "foundation/DataManager.h"
#include "platform/core/GameObject.h"
#include "platform/res/ComponentRegistry.h"

namespace {

void ShowRef(const engine::Handle<engine::GameObject>& object, bool show) {
    if (engine::GameObject* o = object.Get()) o->SetActive(show);
}

} // namespace

engine::ComponentKind RoomDot::Kind() {
    return engine::ComponentKind::Of<RoomDot>("RoomDot")
        .Link("labelNumber", &RoomDot::labelNumber)
        .Link("sprBg", &RoomDot::sprBg)
        .Link("objDouble", &RoomDot::objDouble)
        .Link("objLeft", &RoomDot::objLeft)
        .Link("objRight", &RoomDot::objRight)
        .Link("objTop", &RoomDot::objTop)
        .Link("objBottom", &RoomDot::objBottom);
}

void RoomDot::Awake() {
    // The template's own look, which a reused cell returns to.
    if (m_bHaveTemplate) return;
    m_bHaveTemplate = true;
    if (auto* label = labelNumber.Get()) m_numberColor = label->color;
    if (auto* bg = sprBg.Get()) m_bgColor = bg->color;
    if (engine::GameObject* mark = objDouble.Get()) m_bDouble = mark->activeSelf();
}

void RoomDot::InitSet(int nChart, int nCode) {
    // A cell may be filled before its own Awake has run; calling it here saves the template look
    // first, and m_bHaveTemplate makes later calls do nothing.
    Awake();
    const int d = nCode % 10;
    const int filter = DataManager::instance()->ADMIN_TRIPLE_NO;
    // With filter 5, a triple cell of 3 fails and one of 5 passes; filter 0 lets both through.
    const bool passed = nChart == kChartSum || filter == 0 || d == filter;

    if (auto* label = labelNumber.Get()) {
        label->SetText(d > 0 && passed ? std::to_string(d) : std::string());
        if (nChart == kChartSum)
            label->color = d == 4 ? SUM_4_COLOR : SUM_17_COLOR;
        else
            label->color = m_numberColor;
    }
    if (auto* bg = sprBg.Get()) {
        bg->gameObject().SetActive(d > 0);
        bg->color = m_bgColor;
    }
    ShowRef(objDouble, m_bDouble);
    if (passed) {
        if (auto* bg = sprBg.Get()) bg->color = nCode >= 10000 && nCode <= 19999 ? kBlueBg : kBlackBg;
        ShowRef(objDouble, nCode >= 20000 && nCode <= 29999);
    }

    // Code 11111, a closed run of one 'a', gets four border pieces: left and right from its tens
    // digit, top as the last cell and bottom as the first.
    const int tens = nCode / 10 % 10;
    const bool last = nCode / 1000 % 10 == 1;
    const bool first = nCode / 100 % 10 == 1;
    bool left = false, right = false, top = false, bottom = false;
    switch (tens) {
    case 3:
        top = bottom = true;
        right = last;
        break;
    case 2:
        left = top = true;
        break;
    case 1:
        left = right = true;
        top = last;
        break;
    default:
        break;
    }
    if (first) bottom = true;
    ShowRef(objLeft, left);
    ShowRef(objRight, right);
    ShowRef(objTop, top);
    ShowRef(objBottom, bottom);
}
