#pragma once
// The 2D widget system of one world: it draws every active widget through the renderer in a render
// hook, and turns pointer, key and text input into widget events in a poll hook. It lives on a
// persistent object of its world, made on first use (UISystem::Of).
//
// Draw order: panels by depth (ties: the order they are met walking the object tree), then the
// widgets of each panel by depth (ties: tree order); overlays are drawn last, above everything.
// Hit testing goes the other way: the topmost pointer-target widget under the pointer that an
// active event system serves and that its panels' clips do not hide.
//
// Input comes from SDL events (when pumping is on: the program with a window) or from the Inject
// calls (tests), and is handled at the start of the frame. Keys pressed in a frame read as down
// (GetKeyDown) for that frame's steps; typed text goes to the selected text target.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/render/Color.h"
#include "platform/render/Fonts.h"
#include "platform/render/Region.h"
#include "platform/render/Renderer.h"
#include "platform/ui/KeptLayer.h"
#include "platform/ui/PointerHandler.h"

namespace engine {
class World;
}

namespace engine::ui {

class Widget;

enum class Key { Escape, Return, Backspace, Delete, Left, Right, Home, End, Tab };

// One widget as a frame drew it: its rectangle on the canvas (the box around what its draw fills;
// a label's text), the clip it was drawn in and its opacity (its panels' alpha times its own).
// The screen check reads a frame's draws from these, in drawing order.
struct DrawRecord {
    Widget* widget = nullptr;
    Rect rect;
    std::optional<Rect> clip;
    float opacity = 1.0f;
};

// What keyboard focus goes to (text inputs).
class TextTarget {
public:
    virtual ~TextTarget() = default;
    virtual void OnTextInput(const std::string& utf8) = 0;
    virtual void OnKey(Key key) = 0;
    virtual void OnFocusChanged(bool selected) = 0;
};

class UISystem : public Component {
public:
    static UISystem& Of(World& world);
    static UISystem* Find(World& world);

    void SetRenderer(Renderer* renderer) { m_renderer = renderer; }
    Renderer* renderer() const { return m_renderer; }
    Color clearColor = Color::Black();
    // Reads SDL events each frame (the program with a window; off for tests and headless runs).
    bool pumpSdlEvents = false;
    // Draws in the frames' drawing phase; off when no one sees the frames (headless runs, which
    // call Draw themselves for a screenshot). A frame whose picture would equal the last one drawn
    // is neither drawn nor presented: each widget's place, panels and own state (its picture key)
    // are compared with the last drawn frame's; overlays draw every frame while there are any.
    bool drawEachFrame = true;
    // Off: nothing is left out for lying under an opaque draw (a check of what covers hide).
    bool hideCovered = true;
    // Draws the next frame whatever the widgets say (the window was uncovered or resized).
    void MarkChanged() { m_changed = true; }

    // Told of each widget drawn, in drawing order, while set (the screen check listens).
    std::function<void(const DrawRecord&)> onDrawn;

    // Drawn after the widgets, in the order added; the id removes it.
    int AddOverlay(std::function<void(Renderer&)> draw);
    void RemoveOverlay(int id);

    // Input, as the SDL pump or a test gives it; positions in canvas coordinates.
    void InjectPointerDown(glm::vec2 canvas);
    void InjectPointerMove(glm::vec2 canvas);
    void InjectPointerUp(glm::vec2 canvas);
    void InjectKey(Key key);
    void InjectText(const std::string& utf8);
    // A tap: press and release at the same place.
    void InjectClick(glm::vec2 canvas);

    // Whether the key came this frame. The back key (Escape) comes on its release, the editing
    // keys on each press and each repeat while held.
    bool GetKeyDown(Key key) const;
    bool pointerPressed() const { return m_pressed; }
    glm::vec2 pointerPosition() const { return m_pointer; }

    // Keyboard focus: the selected text target (null: none).
    void Select(Component* target);
    Component* selected() const { return m_selected.Get(); }

    // The topmost pointer target at a canvas point, or null.
    Widget* HitTest(glm::vec2 canvas);

    // Draws the widgets now (the render hook calls it when the picture changed).
    void Draw();
    TextCache& textCache() { return m_textCache; }

    void Awake() override;
    void OnDestroy() override;

private:
    struct Item {
        Widget* widget;
        long panelDepth;
        int panelOrder;
        int widgetDepth;
        int order;
        std::optional<Rect> clip;
        float alpha;
    };
    // The panel context while walking the tree.
    struct PanelState {
        long depth = 0;
        int order = 0;
        std::optional<Rect> clip;
        float alpha = 1.0f;
    };
    // The widgets to draw, in drawing order, into a list kept from call to call.
    const std::vector<Item>& Collect(std::vector<Item>& items);
    // What an item's picture depends on: its widget, place, clip, opacity and own state.
    static std::uint64_t ItemKey(const Item& item);
    // What the whole picture depends on beyond the items: the output and the clear.
    std::uint64_t ScreenKey() const;
    // Compares the items with the last frame drawn: marks the items new or changed (m_fresh),
    // lists the last frame's items gone or changed (m_gone), and notes when items that stayed
    // are drawn in another order. False when nothing changed.
    bool FindChanges(const std::vector<Item>& items);
    // Draws the collected widgets, leaving out those wholly outside the output or their clip and
    // the parts an opaque fill drawn later covers; `onlyChanged`: only the areas that changed
    // since the last frame drawn are drawn and shown.
    void DrawCollected(const std::vector<Item>& items, bool onlyChanged);
    // From the top down over items [begin, end), the first range of a frame starting at 0:
    // which items are drawn, what each can reach, in which pieces, and the opaque fills among
    // them (m_covers).
    void PlanDraws(const std::vector<Item>& items, std::size_t begin, std::size_t end);
    // Adds a canvas rectangle to the areas as whole pixels and a margin of more (so that a
    // draw's rounding at an edge is redrawn), merged with those it overlaps.
    void AddArea(const Rect& r, std::vector<Rect>& areas, int marginPixels = 1) const;
    // The changed areas, merged and grown over the draws of items [begin, end) they would cut;
    // false when the frame is better drawn whole.
    bool ChangedAreas(std::size_t begin, std::size_t end, std::vector<Rect>& areas);
    bool Spread(std::size_t begin, std::size_t end, std::vector<Rect>& areas);
    // Whether the planned item i draws anything in the area: what covers leave of it meets it.
    bool Meets(std::size_t i, const Rect& area) const;
    void DrawItems(const std::vector<Item>& items, std::size_t begin, std::size_t end,
                   const std::optional<Rect>& area);
    // What of a rectangle the covers leave.
    const std::vector<Rect>& Uncovered(const Rect& target, const std::vector<Rect>& covers);
    // Brings the layer to show items [0, k) where they changed since it was drawn; returns what
    // it was drawn for.
    std::uint64_t DrawLayer(const std::vector<Item>& items, std::size_t k);
    void RememberDrawn(const std::vector<Item>& items);
    void DrawIfChanged();
    void CollectFrom(GameObject& object, PanelState state, std::vector<Item>& items);
    void ProcessInput();
    void PumpSdl();
    void HandlePointer(int kind, glm::vec2 canvas);
    template <class F> Component* Offer(GameObject* from, F&& call);
    bool Served(const Widget& widget) const;

    struct RawEvent {
        int kind; // 0 down, 1 move, 2 up, 3 key, 4 text
        glm::vec2 position{0.0f};
        Key key = Key::Escape;
        std::string text;
    };
    std::deque<RawEvent> m_queue;
    // Kept apart: a widget's draw may hit-test.
    std::vector<Item> m_drawItems, m_hitItems;
    // The collected list's drawing order, sorted by packed keys rather than moving the items.
    struct SortKey {
        std::uint64_t high, low;
        std::uint32_t index;
    };
    std::vector<SortKey> m_sortKeys;
    std::vector<Item> m_sorted;
    // Per collected item, reused from frame to frame: whether it is drawn (not culled), what it
    // can reach on the output, its key, whether it is new or changed since the last frame
    // drawn, and its pieces (m_pieces from m_pieceStart[i] to m_pieceEnd[i]): what is left of
    // its reach once the opaque draws above it are taken out, or none where nothing covers part
    // of it. An exact draw is made in its pieces; any other whole, where its pieces meet an area.
    // m_exact: the draw cut by a clip fills exactly the whole draw's pixels inside it.
    std::vector<char> m_visible, m_fresh, m_kept, m_exact;
    // m_covers: the opaque draws' rectangles; m_coverPixels: the whole pixels inside each.
    std::vector<Rect> m_reach, m_pieces, m_covers, m_coverPixels, m_areas;
    std::vector<std::uint32_t> m_pieceStart, m_pieceEnd;
    std::vector<std::uint32_t> m_gone;
    bool m_reordered = false;
    // The last frame drawn: each item's widget, key and reach; and this frame's keys.
    std::vector<DrawnItem> m_last;
    std::vector<std::uint64_t> m_keys;
    // The kept layer, what it holds this frame, the opaque fills among those, and where it is
    // drawn again.
    KeptLayer m_layer;
    std::vector<DrawnItem> m_layerNow;
    std::vector<Rect> m_layerCovers, m_layerReaches, m_layerAreas, m_layerCopied;
    std::unordered_map<const Widget*, std::uint32_t> m_lastIndex;
    std::uint64_t m_lastScreenKey = 0;
    Region m_region;
    bool m_presented = false, m_changed = false;
    int m_order = 0, m_panelOrder = 0;
    Renderer* m_renderer = nullptr;
    TextCache m_textCache;
    std::map<int, std::function<void(Renderer&)>> m_overlays;
    int m_nextOverlay = 0;
    std::vector<int> m_hooks;

    bool m_pressed = false;
    bool m_dragging = false;
    bool m_clickEligible = false;
    glm::vec2 m_pointer{0.0f}, m_pressPosition{0.0f};
    Handle<Component> m_pressTarget, m_dragTarget;
    Handle<Component> m_selected;
    std::vector<Key> m_keysDown;
};

} // namespace engine::ui
