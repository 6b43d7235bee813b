#pragma once
// Lays out the active children of its object in cells: in rows (Horizontal) or columns
// (Vertical), maxPerLine cells per line (0: one line), cellWidth by cellHeight, starting at the
// object's origin and going right and down. Inactive children take no cell. Reposition lays out
// at once; repositionNow asks for it at the next frame.
#include <vector>

#include "platform/core/Component.h"

namespace engine::ui {

class Grid : public Component {
public:
    enum class Arrangement { Horizontal, Vertical };
    enum class Sorting { None, Alphabetic };

    Arrangement arrangement = Arrangement::Horizontal;
    Sorting sorting = Sorting::None;
    float cellWidth = 200, cellHeight = 200;
    int maxPerLine = 0;
    bool repositionNow = false;

    void Reposition();
    // The children that take a cell, in layout order.
    std::vector<GameObject*> GetChildList() const;

    void Start() override { Reposition(); }
    void Update() override;
};

} // namespace engine::ui
