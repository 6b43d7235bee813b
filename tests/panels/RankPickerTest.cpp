// The wheel picker: its entries' names and labels by step, and the value it is set to is the
// value it gives back, also after a drag has left it between two entries.
#include <gtest/gtest.h>

#include "panels/ranks/RankPicker.h"
#include "platform/res/Resources.h"
#include "tests/panels/PanelFixture.h"

using panel_testing::PanelWorld;

TEST(RankPicker, EntriesAreNamedByAHundredTimesTheirValueAndLabelledByTheStep) {
    struct Case {
        float step;
        int i;
        const char *name, *label;
    };
    for (const Case& c :
         {Case{0.5f, 0, "0000", "0.0"}, Case{0.5f, 1, "0050", "0.5"}, Case{0.5f, 9, "0450", "4.5"},
          Case{1.0f, 9, "0900", "9.0"}, Case{2.0f, 3, "0600", "6"}, Case{2.5f, 1, "0250", "2.5"}}) {
        const float v = c.step * static_cast<float>(c.i);
        EXPECT_EQ(RankPicker::EntryName(v), c.name) << c.step << " x " << c.i;
        EXPECT_EQ(RankPicker::EntryLabel(v, c.step), c.label) << c.step << " x " << c.i;
    }
}

TEST(RankPicker, TheCentredEntryIsTheValue) {
    PanelWorld w;
    w.Load();
    engine::GameObject* object = engine::Resources::Instance().Instantiate("Panels/RankPicker", w.Object(""));
    ASSERT_NE(object, nullptr);
    auto* picker = object->GetComponent<RankPicker>();
    ASSERT_NE(picker, nullptr);
    ASSERT_EQ(picker->m_transKKs.size(), 10u);
    EXPECT_EQ(picker->GetValue(), "0000");
    picker->SetValue(700);
    EXPECT_EQ(picker->GetValue(), "0700");
    // Not an entry: the wheel stays.
    picker->SetValue(750);
    EXPECT_EQ(picker->GetValue(), "0700");
    // Left a little past an entry, it reads as the nearest one.
    picker->wrapH->gameObject().transform.localPosition.x -= 40.0f;
    EXPECT_EQ(picker->GetValue(), "0700");
    w.env.tw.Frames(2);
    EXPECT_EQ(picker->GetValue(), "0700");
}
