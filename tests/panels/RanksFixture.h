#pragma once
// Helpers of the ranks panels' tests: the rows a list shows now (the active children of its
// grid, in order) and the texts of a row's labels.
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/Label.h"

namespace ranks_testing {

inline std::vector<engine::GameObject*> Rows(engine::GameObject* grid) {
    std::vector<engine::GameObject*> rows;
    if (!grid) return rows;
    for (engine::GameObject* row : grid->children())
        if (row->activeSelf()) rows.push_back(row);
    return rows;
}

inline engine::ui::Label* LabelOf(engine::GameObject* row, const std::string& child) {
    engine::GameObject* object = row ? row->Find(child) : nullptr;
    return object ? object->GetComponent<engine::ui::Label>() : nullptr;
}

inline std::string TextOf(engine::GameObject* row, const std::string& child) {
    engine::ui::Label* label = LabelOf(row, child);
    return label ? label->text() : std::string("<none>");
}

} // namespace ranks_testing
