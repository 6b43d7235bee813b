#include "foundation/widgets/RadioButton.h"

#include <string>

#include "platform/core/Log.h"

void RadioButton::Select(int k) {
    if (k < 0 || k >= static_cast<int>(tws.size())) {
        engine::LogWarning("# RadioButton: no toggle " + std::to_string(k) + " on " + gameObject().name());
        return;
    }
    if (engine::ui::Toggle* chosen = tws[static_cast<size_t>(k)].Get()) chosen->Set(true);
    // The toggles' own group does this already when they share one; a list without a group stays
    // exclusive all the same.
    for (int i = 0; i < static_cast<int>(tws.size()); ++i)
        if (engine::ui::Toggle* other = tws[static_cast<size_t>(i)].Get(); other && i != k) other->Set(false);
}

int RadioButton::GetActiveIndex() const {
    for (int i = 0; i < static_cast<int>(tws.size()); ++i)
        if (const engine::ui::Toggle* t = tws[static_cast<size_t>(i)].Get(); t && t->value()) return i;
    return 0;
}
