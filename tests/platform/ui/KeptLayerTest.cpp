// What the kept layer must draw again, and under which widget it lies.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/ui/KeptLayer.h"

namespace {

using engine::Rect;
using engine::ui::DrawnItem;
using engine::ui::KeptLayer;
using engine::ui::Widget;

// Stand-ins for widgets: only their addresses are compared.
const Widget* W(int n) {
    // Eight slots allow n from 0 to 7. The array is static, so the same n gives the same address
    // in each list and two items with equal n name the same widget.
    static char slots[8];
    return reinterpret_cast<const Widget*>(&slots[n]);
}
// Item n reaches the 5 by 5 square at x = 10n, so item 2 spans x 20 to 25. No two items touch, and
// a reach found in the output therefore tells which item it came from.
DrawnItem Item(int n, std::uint64_t key) {
    return {W(n), key, Rect{float(n * 10), 0, 5, 5}};
}
// Only an exactly equal rectangle counts: a reach that was merged with another or grown would not
// be found.
bool Has(const std::vector<Rect>& reaches, int n) {
    return std::count(reaches.begin(), reaches.end(), Rect{float(n * 10), 0, 5, 5}) > 0;
}

TEST(KeptLayer, ItDrawsAgainWhereItsItemsWereAddedWentChangedOrMoved) {
    const std::vector<DrawnItem> held = {Item(0, 1), Item(1, 1), Item(2, 1), Item(3, 1)};
    struct Case {
        const char* what;
        std::vector<DrawnItem> now;
        std::vector<int> drawn, kept;
    };
    // An item that is gone is absent from now, so its reach has to come from the held list:
    // without item 1, x 10 to 15 is drawn again. Items that merely shift along the list after an
    // insertion or a removal belong in kept.
    const Case cases[] = {
        {"nothing changed", held, {}, {0, 1, 2, 3}},
        {"a key changed", {Item(0, 1), Item(1, 2), Item(2, 1), Item(3, 1)}, {1}, {0, 2, 3}},
        {"one added", {Item(0, 1), Item(4, 1), Item(1, 1), Item(2, 1), Item(3, 1)}, {4}, {0, 1, 2, 3}},
        {"one gone", {Item(0, 1), Item(2, 1), Item(3, 1)}, {1}, {0, 2, 3}},
        {"two swapped", {Item(0, 1), Item(2, 1), Item(1, 1), Item(3, 1)}, {1, 2}, {0, 3}},
    };
    for (const Case& c : cases) {
        KeptLayer layer;
        std::vector<Rect> reaches;
        layer.Changes(held, 7, reaches); // first sight of the picture: nothing drawn to compare
        layer.Remember(held.data(), held.size(), 7);
        // The number must stay 7: another one means another picture, and the held items would no
        // longer count as drawn.
        layer.Changes(c.now, 7, reaches);
        for (int n : c.drawn)
            EXPECT_TRUE(Has(reaches, n)) << c.what << ": item " << n;
        for (int n : c.kept)
            EXPECT_FALSE(Has(reaches, n)) << c.what << ": item " << n;
    }
}

TEST(KeptLayer, ALayerMadeAnewHoldsNothingDrawn) {
    KeptLayer layer;
    std::vector<Rect> reaches, parts;
    engine::Region region;
    const std::vector<DrawnItem> held = {Item(0, 1)};
    layer.Changes(held, 1, reaches);
    layer.Extend({0, 0, 100, 100}, region, parts);
    layer.Remember(held.data(), held.size(), 1);
    parts.clear();
    // This spans 10 to 60 both ways, inside the 0 to 100 square already drawn.
    layer.Extend({10, 10, 50, 50}, region, parts);
    EXPECT_TRUE(parts.empty()) << "drawn already";
    layer.Extend({0, 0, 120, 100}, region, parts);
    ASSERT_EQ(parts.size(), 1u) << "only the rim it lacks";
    EXPECT_EQ(parts[0], (Rect{100, 0, 20, 100}));
    // Another picture (a new output): what was drawn counts no more.
    layer.Changes(held, 2, reaches);
    parts.clear();
    layer.Extend({10, 10, 50, 50}, region, parts);
    EXPECT_EQ(parts.size(), 1u);
}

TEST(KeptLayer, ItLiesUnderAWidgetThatKeepsChangingALargeAreaUntilItStops) {
    KeptLayer layer;
    const double output = 1000.0;
    // Split asks for the widget at each index of a list of four, here simply W(i). With W(2)
    // moving, the answer 2 means that items 0 and 1 go into the layer; 0 means no layer.
    auto split = [&] { return layer.Split(4, [](std::size_t i) { return W(int(i)); }); };
    // A small change, or one large change, makes no layer.
    layer.NoteChange(W(2), 10, output);
    layer.NextFrame();
    layer.NoteChange(W(2), 500, output);
    layer.NextFrame();
    EXPECT_EQ(split(), 0u);
    layer.NoteChange(W(2), 500, output);
    layer.NextFrame();
    EXPECT_EQ(split(), 2u) << "the layer holds the items under the moving one";
    // The loop runs kHoldFrames - 1 times. With the NextFrame that followed the last change, that
    // makes kHoldFrames frames, the last at which the layer still stands.
    for (std::size_t f = 1; f < KeptLayer::kHoldFrames; ++f)
        layer.NextFrame();
    EXPECT_EQ(split(), 2u) << "kept a while after the last change";
    layer.NextFrame();
    EXPECT_EQ(split(), 0u) << "and then dropped";
}

} // namespace
