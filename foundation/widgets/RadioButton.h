#pragma once
// A list of toggles that form one exclusive choice, chosen by index (the settings panel's table
// colour uses it).
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Toggle.h"

class RadioButton : public engine::Component {
public:
    std::vector<engine::Handle<engine::ui::Toggle>> tws;

    // Switches toggle k (0-based) on and the others off; an index outside the list is logged.
    void Select(int k);
    // The first toggle that is on; 0 when none is.
    int GetActiveIndex() const;
};
