/*
 * Passes one string to both labels, skipping either one whose handle is empty.
 */
#include "foundation/widgets/LabelWithShadow.h"

void LabelWithShadow::SetText(const std::string& text) {
    if (engine::ui::Label* label = labelText.Get()) label->SetText(text);
    if (engine::ui::Label* shadow = labelShadow.Get()) shadow->SetText(text);
}
