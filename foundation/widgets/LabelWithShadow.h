#pragma once
// Two labels that always show the same text: the text and its shadow (the chat window's item
// counters).
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Label.h"

class LabelWithShadow : public engine::Component {
public:
    engine::Handle<engine::ui::Label> labelText;
    engine::Handle<engine::ui::Label> labelShadow;

    void SetText(const std::string& text);
};
