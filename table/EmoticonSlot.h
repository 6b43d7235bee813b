#pragma once
// EmoticonSlot: one free emoticon shown over the table (template "EmoticonSlot"), kept in the
// emoticon board's pool: the sender's name under the emoticon's picture.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"

namespace engine {
class ComponentKind;
}

class EmoticonSlot : public engine::Component {
public:
    engine::Handle<engine::ui::Label> labelName;
    engine::Handle<engine::ui::Sprite> sprIcon;

    static engine::ComponentKind Kind();

    // The sender (shown literally) and the sprite "imoticon_{0:D2}" of the number.
    void Set(const std::string& szName, int nIconNo);
};
