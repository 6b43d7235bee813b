/*
 * Builds the entries once in Awake and from then on keeps no index of the choice: the row's x
 * position is the only state. SetValue turns an entry name into a position, GetValue turns the
 * position back into a name, and Recentre runs one after the other when a drag ends. All of them
 * measure from m_start, which Awake records after laying out the row.
 */
#include "panels/ranks/RankPicker.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/res/Resources.h"
#include "platform/ui/Label.h"

engine::ComponentKind RankPicker::Kind() {
    return engine::ComponentKind::Of<RankPicker>("RankPicker")
        .Field("pfPicker", &RankPicker::pfPicker)
        .Link("wrapH", &RankPicker::wrapH)
        .Field("x_fStep", &RankPicker::x_fStep);
}

std::string RankPicker::EntryName(float v) {
    // Rounding comes before the cast, so a float just under a whole number does not lose one: 1.5
    // gives 150 and "0150". Text order equals number order only while values stay below 100, where
    // four digits are enough.
    return fmt::format("{:04}", static_cast<int>(std::lround(v * 100.0f)));
}

std::string RankPicker::EntryLabel(float v, float fStep) {
    // A step of exactly 1 still takes the one-decimal form.
    if (fStep > 1.0f) return fmt::format("{}", v);
    return fmt::format("{:.1f}", v);
}

void RankPicker::Awake() {
    engine::ui::Grid* row = wrapH.Get();
    if (!row) {
        engine::LogWarning("# RankPicker : no entry row");
        return;
    }
    for (int i = 0; i < kEntries; ++i) {
        const float v = x_fStep * static_cast<float>(i);
        engine::GameObject* entry = engine::Resources::Instance().Instantiate(pfPicker, &row->gameObject());
        if (!entry) {
            engine::LogError("# RankPicker : the entry template " + pfPicker + " could not be built");
            return;
        }
        entry->transform.localScale = glm::vec3(1.0f);
        entry->SetName(EntryName(v));
        if (engine::GameObject* label = entry->Find("Label"))
            if (auto* text = label->GetComponent<engine::ui::Label>()) text->SetText(EntryLabel(v, x_fStep));
        m_transKKs.emplace_back(entry);
    }
    // Sorting is set before Reposition so that this layout already uses it.
    row->sorting = engine::ui::Grid::Sorting::Alphabetic;
    row->Reposition();
    m_start = glm::vec2(row->gameObject().transform.localPosition);
    if (engine::GameObject* parent = row->gameObject().parent())
        m_Scrollview_H =
            engine::Handle<engine::ui::ScrollView>(parent->GetComponent<engine::ui::ScrollView>());
    if (engine::ui::ScrollView* view = m_Scrollview_H.Get())
        view->onDragFinished.Add([self = engine::Handle<RankPicker>(this)] {
            if (RankPicker* me = self.Get()) me->Recentre();
        });
}

std::vector<engine::GameObject*> RankPicker::Ordered() const {
    const engine::ui::Grid* row = wrapH.Get();
    return row ? row->GetChildList() : std::vector<engine::GameObject*>{};
}

void RankPicker::Centre(std::size_t index) {
    engine::ui::Grid* row = wrapH.Get();
    if (!row) return;
    // With a cell width of 80, index 3 puts the row 240 left of m_start.
    row->gameObject().transform.localPosition.x = m_start.x - row->cellWidth * static_cast<float>(index);
}

void RankPicker::SetValue(int n) {
    const std::string name = fmt::format("{:04}", n);
    const auto entries = Ordered();
    const auto it = std::find_if(entries.begin(), entries.end(),
                                 [&name](const engine::GameObject* e) { return e->name() == name; });
    if (it != entries.end()) Centre(static_cast<std::size_t>(it - entries.begin()));
}

std::string RankPicker::GetValue() const {
    const engine::ui::Grid* row = wrapH.Get();
    const auto entries = Ordered();
    if (!row || entries.empty() || row->cellWidth <= 0) return {};
    // The inverse of Centre: 250 left of m_start with cells of 80 gives 3.125, so entry 3. A row
    // pulled beyond either end is clamped to the first or last entry.
    const float offset = (m_start.x - row->gameObject().transform.localPosition.x) / row->cellWidth;
    const long index = std::clamp(std::lround(offset), 0L, static_cast<long>(entries.size()) - 1);
    return entries[static_cast<std::size_t>(index)]->name();
}

void RankPicker::Recentre() {
    const std::string value = GetValue();
    if (!value.empty()) SetValue(std::stoi(value));
}
