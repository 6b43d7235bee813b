#pragma once
// ListRows: the rows of a list panel that is redrawn whole on every answer. Rows are made from
// one template under the list's grid and named by the panel (a serial, a rank), and they are kept
// between answers: clearing takes every row out of the list at once (hidden and renamed, so a row
// of the same name shown in the same frame is the one a path finds), and the redraw's Add shows
// the held rows again in order, making a row only when the list is longer than it has ever been.
// A list answered again and again so builds no widgets after its longest answer; the rows it has
// no entry for stay hidden at the end of the grid.
//
// A reused row shows another entry than the one it was made for, so its buttons are bound once,
// when the row is made (Add's `bind`, through OnClick), and read the row's current entry when they
// act. A press begun before a clearing clicks nothing, as it did on a row destroyed under the
// finger, so a tap never reaches an entry the player did not press on.
//
// PulledPast is the paging test the lists share: true once per drag of the content past its
// last row, with `bLastLine` the panel's note that this pull has asked already.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Log.h"
#include "platform/res/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Grid.h"
#include "platform/ui/ScrollView.h"

template <class Row> class ListRows {
public:
    // The name of a held row that shows no entry.
    static constexpr const char* kUnused = "Removed";

    void Clear() {
        std::erase_if(m_rows, [](const Kept& held) { return !held.row; });
        for (Kept& held : m_rows) {
            engine::GameObject& object = held.row->gameObject();
            object.SetActive(false);
            object.SetName(kUnused);
            ++*held.clearings;
        }
        m_nShown = 0;
    }

    // The next row of the list, named `name` (empty: the name the template gave it): the next held
    // row, or a new one from the template (`bind` is called on it once), or null (logged) when the
    // template has no Row.
    Row* Add(const std::string& pfSlot, engine::ui::Grid& grid, std::string name,
             const std::function<void(Row&)>& bind = {}) {
        // A row destroyed by someone else is let go; the rest keep their order in the grid.
        while (m_nShown < m_rows.size() && !m_rows[m_nShown].row)
            m_rows.erase(m_rows.begin() + static_cast<std::ptrdiff_t>(m_nShown));
        Row* slot = nullptr;
        if (m_nShown < m_rows.size()) {
            slot = m_rows[m_nShown].row.Get();
            slot->gameObject().SetActive(true);
        } else {
            engine::GameObject* object =
                engine::Resources::Instance().Instantiate(pfSlot, &grid.gameObject());
            slot = object ? object->GetComponent<Row>() : nullptr;
            if (!slot) {
                engine::LogError(fmt::format("# {0} : the row template \"{1}\" has no row component",
                                             grid.gameObject().name(), pfSlot));
                return nullptr;
            }
            m_rows.push_back({engine::Handle<Row>(slot), object->name(), std::make_shared<std::uint64_t>(0)});
            if (bind) bind(*slot);
        }
        slot->gameObject().SetName(name.empty() ? m_rows[m_nShown].madeName : std::move(name));
        ++m_nShown;
        return slot;
    }

    // Binds `action` to the Button on `object`, a part of `row` (call it from Add's `bind`): a
    // click runs it with the row, unless the list was cleared since the press.
    void OnClick(Row& row, engine::GameObject* object, std::function<void(Row&)> action) {
        auto* button = object ? object->GetComponent<engine::ui::Button>() : nullptr;
        const auto held =
            std::find_if(m_rows.begin(), m_rows.end(), [&row](const Kept& h) { return h.row.Get() == &row; });
        if (!button || held == m_rows.end()) return;
        std::shared_ptr<const std::uint64_t> clearings = held->clearings;
        auto pressedAt = std::make_shared<std::uint64_t>(*clearings);
        button->onPress.Add([clearings, pressedAt] { *pressedAt = *clearings; });
        button->onClick.Add(
            [clearings, pressedAt, self = engine::Handle<Row>(&row), action = std::move(action)] {
                Row* me = self.Get();
                if (me && *pressedAt == *clearings) action(*me);
            });
    }

    // The rows shown, in list order.
    std::vector<Row*> Get() const {
        std::vector<Row*> rows;
        for (std::size_t i = 0; i < m_nShown && i < m_rows.size(); ++i)
            if (Row* slot = m_rows[i].row.Get()) rows.push_back(slot);
        return rows;
    }

    // Every row held, shown or not.
    std::size_t Held() const {
        return static_cast<std::size_t>(
            std::count_if(m_rows.begin(), m_rows.end(), [](const Kept& h) { return bool(h.row); }));
    }

private:
    struct Kept {
        engine::Handle<Row> row;
        std::string madeName;
        // Raised by each clearing, so a press on the row's button knows which showing it began in.
        std::shared_ptr<std::uint64_t> clearings;
    };
    std::vector<Kept> m_rows;
    std::size_t m_nShown = 0;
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
