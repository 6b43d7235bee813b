/*
 * Puts a sender's name and a numbered picture into one emoticon's widgets, skipping a handle that
 * yields none.
 */
#include "table/EmoticonSlot.h"

#include <fmt/format.h>

#include "platform/res/ComponentRegistry.h"
#include "platform/ui/Markup.h"

engine::ComponentKind EmoticonSlot::Kind() {
    return engine::ComponentKind::Of<EmoticonSlot>("EmoticonSlot")
        .Link("labelName", &EmoticonSlot::labelName)
        .Link("sprIcon", &EmoticonSlot::sprIcon);
}

void EmoticonSlot::Set(const std::string& szName, int nIconNo) {
    // Escaped so that markup typed into a name shows literally.
    if (auto* label = labelName.Get()) label->SetText(engine::ui::EscapeMarkup(szName));
    // Padded to two digits: 7 selects "imoticon_07".
    if (auto* icon = sprIcon.Get()) icon->SetSpriteName(fmt::format("imoticon_{0:02}", nIconNo));
}
