/*
 * Places the active children by walking them in order with a counter within the line and a counter
 * of lines, then writing their local positions.
 */
#include "platform/ui/Grid.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace engine::ui {

std::vector<GameObject*> Grid::GetChildList() const {
    std::vector<GameObject*> list;
    for (GameObject* child : gameObject().children())
        if (child->activeSelf() && !child->IsDestroying()) list.push_back(child);
    // The sort is stable, so children with equal names keep their sibling order.
    if (sorting == Sorting::Alphabetic)
        std::stable_sort(list.begin(), list.end(), [](GameObject* a, GameObject* b) { return a->name() < b->name(); });
    return list;
}

void Grid::Reposition() {
    repositionNow = false;
    int x = 0, y = 0;
    for (GameObject* child : GetChildList()) {
        // Only x and y are laid out; each child keeps its own z.
        float z = child->transform.localPosition.z;
        child->transform.localPosition = arrangement == Arrangement::Horizontal
                                             ? glm::vec3(cellWidth * float(x), -cellHeight * float(y), z)
                                             : glm::vec3(cellWidth * float(y), -cellHeight * float(x), z);
        // With maxPerLine 3 and cells of 200, the fourth child has x 0, y 1: (0, -200) in rows,
        // (200, 0) in columns.
        if (++x >= maxPerLine && maxPerLine > 0) {
            x = 0;
            ++y;
        }
    }
}

void Grid::Update() {
    if (repositionNow) Reposition();
}

} // namespace engine::ui
