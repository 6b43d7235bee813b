#pragma once
// ListRows: the rows of a list panel that is redrawn whole. Rows are made from a template under
// the list's grid and named by the panel (a serial, a rank); clearing takes them out of the list
// at once (hidden and renamed, so a row of the same name made in the same frame is the one found)
// and destroys them at the end of the frame, so a row's own button may clear the list.
//
// PulledPast is the paging test the lists share: true once per drag of the content past its
// last row, with `bLastLine` the panel's note that this pull has asked already.
#include <string>
#include <vector>

#include <fmt/format.h>

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/res/Resources.h"
#include "platform/ui/Grid.h"
#include "platform/ui/ScrollView.h"

template <class Row> class ListRows {
public:
    void Clear(engine::World& world) {
        for (const auto& row : m_rows)
            if (Row* slot = row.Get()) {
                slot->gameObject().SetActive(false);
                slot->gameObject().SetName("Removed");
                world.Destroy(&slot->gameObject());
            }
        m_rows.clear();
    }

    // A new last row from the template, or null (logged) when the template has no Row.
    Row* Add(const std::string& pfSlot, engine::ui::Grid& grid, std::string name) {
        engine::GameObject* object = engine::Resources::Instance().Instantiate(pfSlot, &grid.gameObject());
        Row* slot = object ? object->GetComponent<Row>() : nullptr;
        if (!slot) {
            engine::LogError(fmt::format("# {0} : the row template \"{1}\" has no row component",
                                         grid.gameObject().name(), pfSlot));
            return nullptr;
        }
        object->SetName(std::move(name));
        m_rows.emplace_back(slot);
        return slot;
    }

    std::vector<Row*> Get() const {
        std::vector<Row*> rows;
        for (const auto& row : m_rows)
            if (Row* slot = row.Get()) rows.push_back(slot);
        return rows;
    }

private:
    std::vector<engine::Handle<Row>> m_rows;
};

// The scroll view snaps back once it is within half a unit; a pull is a real drag past the end.
inline bool PulledPast(engine::ui::ScrollView& view, bool& bLastLine) {
    constexpr float kPulledPast = -0.5f;
    if (view.ConstrainOffset().y >= kPulledPast) {
        bLastLine = false;
        return false;
    }
    if (bLastLine) return false;
    bLastLine = true;
    return true;
}
