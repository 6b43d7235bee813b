#pragma once
// RankPicker: a small wheel picker of ten values the scene may host (template
// "Panels/RankPicker"); nothing in the program reads it. Entry i stands for x_fStep x i and is
// named by a hundred times that value ("0000", "0050", ...), so the entries sort by value; the
// centred entry is the picked one. The wheel's scroll view shows one entry; when a drag ends the
// nearest entry is brought to the centre.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/res/ComponentRegistry.h"
#include "platform/ui/Grid.h"
#include "platform/ui/ScrollView.h"

class RankPicker : public engine::Component {
public:
    static constexpr int kEntries = 10;

    std::string pfPicker = "Panels/RankPickerEntry"; // an entry, with its child "Label"
    engine::Handle<engine::ui::Grid> wrapH;          // the horizontal row of entries
    float x_fStep = 1.0f;
    engine::Handle<engine::ui::ScrollView> m_Scrollview_H;
    std::vector<engine::Handle<engine::GameObject>> m_transKKs;

    static engine::ComponentKind Kind();

    void Awake() override;

    // Centres the entry named by n ("0000" form); nothing when there is none.
    void SetValue(int n);
    // The centred entry's name.
    std::string GetValue() const;

    // The entry name and label of a value.
    static std::string EntryName(float v);
    static std::string EntryLabel(float v, float fStep);

private:
    // The entries in the row's order (sorted by name).
    std::vector<engine::GameObject*> Ordered() const;
    void Centre(std::size_t index);
    void Recentre();
    glm::vec2 m_start{0.0f};
};
