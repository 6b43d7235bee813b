#include "platform/ui/UISystem.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <typeindex>
#include <unordered_map>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Panel.h"
#include "platform/ui/PictureKey.h"
#include "platform/ui/Widget.h"

namespace engine::ui {

namespace {

// In canvas units, measured straight from the press point. The distance must exceed it: a move of
// (6, 8) is exactly 10 and starts no drag.
constexpr float kDragThreshold = 10.0f;

// What a component is to the drawing pass. Found once per component type, so that walking the
// tree costs no cast for each component it meets; a small table by the address of the type's
// record answers first, since hashing a type index hashes the type's name.
enum class UiRole { None, Panel, Widget };

UiRole RoleOf(const Component& c) {
    struct Slot {
        const std::type_info* type = nullptr;
        UiRole role = UiRole::None;
    };
    static Slot recent[64];
    static std::unordered_map<std::type_index, UiRole> roles;
    const std::type_info* type = &typeid(c);
    Slot& slot = recent[(reinterpret_cast<std::uintptr_t>(type) >> 4) & 63];
    if (slot.type == type) return slot.role;
    auto [it, added] = roles.try_emplace(std::type_index(*type), UiRole::None);
    if (added)
        it->second = dynamic_cast<const Panel*>(&c)    ? UiRole::Panel
                     : dynamic_cast<const Widget*>(&c) ? UiRole::Widget
                                                       : UiRole::None;
    slot = {type, it->second};
    return it->second;
}

// The canvas box around what a widget's draw fills, and whether its corners make an upright
// rectangle (no turn), in which case the box is that rectangle itself; `unturned`: upright as
// drawn, neither turned a quarter nor mirrored.
Rect UprightBox(Widget& widget, bool& upright, bool& unturned) {
    const glm::mat4& m = WorldMatrix(widget.gameObject());
    const Rect r = widget.DrawnLocalRect();
    glm::vec2 c[4];
    const glm::vec2 local[4] = {
        {r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
    for (int i = 0; i < 4; ++i)
        c[i] = glm::vec2(m * glm::vec4(local[i], 0.0f, 1.0f));
    glm::vec2 lo = glm::min(glm::min(c[0], c[1]), glm::min(c[2], c[3]));
    glm::vec2 hi = glm::max(glm::max(c[0], c[1]), glm::max(c[2], c[3]));
    // Bottom and top level, sides plumb: upright as drawn, or mirrored; the other way round, a
    // quarter turn.
    const bool level = c[0].y == c[1].y && c[1].x == c[2].x && c[2].y == c[3].y && c[3].x == c[0].x;
    unturned = level && c[1].x > c[0].x && c[3].y > c[0].y;
    upright = level || (c[0].x == c[1].x && c[1].y == c[2].y && c[2].x == c[3].x && c[3].y == c[0].y);
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool Inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

Rect Grown(const Rect& r, float by) {
    return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by};
}

// Opaque fills met so far (from the top down) that may hide what lies under them; a few of the
// largest are kept.
constexpr std::size_t kMaxCovers = 8;

// The canvas box around a local rectangle of an object whose local-to-canvas matrix is m.
Rect CanvasBox(const glm::mat4& m, const Rect& r) {
    glm::vec2 lo{1e9f}, hi{-1e9f};
    for (glm::vec2 c : {glm::vec2(r.x, r.y), glm::vec2(r.x + r.width, r.y), glm::vec2(r.x, r.y + r.height),
                        glm::vec2(r.x + r.width, r.y + r.height)}) {
        glm::vec4 p = m * glm::vec4(c, 0, 1);
        lo = glm::min(lo, glm::vec2(p));
        hi = glm::max(hi, glm::vec2(p));
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Rect CanvasClip(const Panel& panel) {
    const glm::vec2 lo = panel.clipOffset - panel.clipSize * 0.5f;
    return CanvasBox(WorldMatrix(panel.gameObject()), {lo.x, lo.y, panel.clipSize.x, panel.clipSize.y});
}

// The canvas box around what a widget's draw fills.
Rect DrawnRect(Widget& widget) {
    return CanvasBox(WorldMatrix(widget.gameObject()), widget.DrawnLocalRect());
}

} // namespace

UISystem* UISystem::Find(World& world) {
    return static_cast<UISystem*>(world.RegisteredSingleton(typeid(UISystem)));
}

// The host survives scene loads, and later calls find the system through the registration made in
// Awake.
UISystem& UISystem::Of(World& world) {
    if (UISystem* existing = Find(world)) return *existing;
    GameObject* host = world.CreateObject("UISystem");
    world.DontDestroyOnLoad(host);
    return *host->AddComponent<UISystem>();
}

void UISystem::Awake() {
    World& w = world();
    w.RegisterSingleton(typeid(UISystem), this);
    m_hooks.push_back(w.AddFrameHook(FramePhase::Poll, [this] { ProcessInput(); }));
    m_hooks.push_back(w.AddFrameHook(FramePhase::Render, [this] { DrawIfChanged(); }));
}

void UISystem::OnDestroy() {
    for (int id : m_hooks) world().RemoveFrameHook(id);
    m_hooks.clear();
    // Clears the registration only if it is still this instance, so a system registered since then
    // stays findable.
    if (world().RegisteredSingleton(typeid(UISystem)) == this) world().ClearSingleton(typeid(UISystem));
}

int UISystem::AddOverlay(std::function<void(Renderer&)> draw) {
    // Ids count up from 1 and are not reused after a removal; as the map is sorted by id, overlays
    // draw in the order they were added.
    m_overlays.emplace(++m_nextOverlay, std::move(draw));
    return m_nextOverlay;
}

void UISystem::RemoveOverlay(int id) { m_overlays.erase(id); }

// The state is passed by value, so a panel affects its own object and descendants but not its
// siblings. An inactive object prunes its whole subtree.
void UISystem::CollectFrom(GameObject& object, PanelState state, std::vector<Item>& items) {
    if (!object.activeSelf() || object.IsDestroying()) return;
    const auto& components = object.components();
    // Panels are applied before any widget is listed, so a widget gets the panel on its own object
    // whichever component comes first.
    for (const auto& c : components) {
        if (RoleOf(*c) != UiRole::Panel || !c->enabled()) continue;
        const auto& panel = static_cast<const Panel&>(*c);
        // Depth is replaced, not added: a panel of depth 5 nested in one of depth 10 draws before
        // it. Alpha multiplies (0.5 inside 0.5 gives 0.25) and clips intersect.
        state.depth = panel.depth;
        // Numbers start at 1, so widgets outside all panels, with depth 0 and order 0, come before
        // those of panels at depth 0.
        state.order = ++m_panelOrder;
        state.alpha *= panel.alpha;
        if (panel.clipping) {
            Rect r = CanvasClip(panel);
            state.clip = state.clip ? state.clip->Intersect(r) : r;
        }
    }
    for (const auto& c : components) {
        if (RoleOf(*c) != UiRole::Widget || !c->enabled() || c->IsDestroying()) continue;
        auto* widget = static_cast<Widget*>(c.get());
        // The item holds a raw widget pointer, good only while the widget lives; Collect therefore
        // rebuilds the list on every call.
        items.push_back({widget, state.depth, state.order, widget->depth, ++m_order, state.clip, state.alpha});
    }
    // Nothing runs during the walk that could change the tree.
    for (GameObject* child : object.children()) CollectFrom(*child, state, items);
}

const std::vector<UISystem::Item>& UISystem::Collect(std::vector<Item>& items) {
    items.clear();
    m_order = 0;
    m_panelOrder = 0;
    for (GameObject* root : world().RootObjects()) CollectFrom(*root, PanelState{}, items);
    // Sorted as packed keys, the walk order (the index) breaking every tie; most frames meet the
    // list in order already.
    m_sortKeys.resize(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Item& it = items[i];
        m_sortKeys[i] = {std::uint64_t(it.panelDepth) ^ (std::uint64_t(1) << 63),
                         (std::uint64_t(std::uint32_t(it.panelOrder)) << 32) |
                             (std::uint32_t(it.widgetDepth) ^ 0x80000000u),
                         std::uint32_t(i)};
    }
    auto before = [](const SortKey& a, const SortKey& b) {
        if (a.high != b.high) return a.high < b.high;
        if (a.low != b.low) return a.low < b.low;
        return a.index < b.index;
    };
    if (std::is_sorted(m_sortKeys.begin(), m_sortKeys.end(), before)) return items;
    std::sort(m_sortKeys.begin(), m_sortKeys.end(), before);
    m_sorted.clear();
    for (const SortKey& k : m_sortKeys)
        m_sorted.push_back(items[k.index]);
    items.swap(m_sorted);
    return items;
}

std::uint64_t UISystem::ItemKey(const Item& item) {
    PictureKey key;
    key.Add(item.widget);
    key.Add(WorldMatrix(item.widget->gameObject()));
    key.Add(item.clip);
    key.Add(item.alpha);
    item.widget->AddPictureKey(key);
    return key.value();
}

std::uint64_t UISystem::ScreenKey() const {
    PictureKey key;
    key.Add(m_renderer);
    key.Add(m_renderer ? m_renderer->outputWidth() : 0);
    key.Add(m_renderer ? m_renderer->outputHeight() : 0);
    key.Add(clearColor);
    key.Add(m_overlays.size());
    return key.value();
}

bool UISystem::FindChanges(const std::vector<Item>& items) {
    m_fresh.assign(items.size(), 0);
    m_keys.resize(items.size());
    m_kept.assign(m_last.size(), 0);
    m_gone.clear();
    m_reordered = false;
    bool changed = items.size() != m_last.size();
    long lastMatched = -1;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::uint64_t key = m_keys[i] = ItemKey(items[i]);
        // Most frames meet the same widgets in the same order.
        long at = -1;
        if (i < m_last.size() && m_last[i].widget == items[i].widget) {
            at = long(i);
        } else if (auto it = m_lastIndex.find(items[i].widget); it != m_lastIndex.end()) {
            at = long(it->second);
        }
        if (at < 0) {
            m_fresh[i] = 1;
            changed = true;
            continue;
        }
        m_kept[std::size_t(at)] = 1;
        if (at < lastMatched) m_reordered = true;
        lastMatched = at;
        if (m_last[std::size_t(at)].key != key) {
            m_fresh[i] = 1;
            m_gone.push_back(std::uint32_t(at));
            changed = true;
        } else if (at != long(i)) {
            changed = true; // the same picture further along the list; its order is checked above
        }
    }
    for (std::size_t j = 0; j < m_last.size(); ++j)
        if (!m_kept[j]) m_gone.push_back(std::uint32_t(j)), changed = true;
    return changed || m_reordered;
}

void UISystem::DrawIfChanged() {
    if (!drawEachFrame || !m_renderer) return;
    Collect(m_drawItems);
    const bool whole = !m_presented || m_changed || !m_overlays.empty() || ScreenKey() != m_lastScreenKey;
    if (!whole && !FindChanges(m_drawItems)) return;
    // Only the changed areas are drawn where the output keeps the last frame; the screen check
    // listens to whole frames.
    DrawCollected(m_drawItems, !whole && !m_reordered && !onDrawn && m_renderer->keepsFrame());
}

void UISystem::Draw() {
    if (!m_renderer) return;
    DrawCollected(Collect(m_drawItems), false);
}

void UISystem::PlanDraws(const std::vector<Item>& items, std::size_t begin, std::size_t end) {
    const Rect output = m_renderer->OutputCanvasRect();
    if (begin == 0) {
        m_visible.assign(items.size(), 0);
        m_reach.assign(items.size(), Rect{});
        m_exact.assign(items.size(), 0);
        m_pieceStart.assign(items.size(), 0);
        m_pieceEnd.assign(items.size(), 0);
        m_pieces.clear();
    }
    m_covers.clear();
    m_coverPixels.clear();
    // From the top down, so that the opaque fills met so far are those drawn later, above.
    for (std::size_t i = end; i-- > begin;) {
        const Item& item = items[i];
        const Rect seen = item.clip ? output.Intersect(*item.clip) : output;
        if (seen.width <= 0 || seen.height <= 0) continue;
        item.widget->UpdateLayout();
        bool upright = false, unturned = false;
        const Rect box = UprightBox(*item.widget, upright, unturned);
        // A widget of no size draws nothing, unless its draw reaches beyond its rectangle: then
        // it may draw anywhere in its clip, or in the box it names (particles).
        const std::optional<Rect> drawn = item.widget->DrawnCanvasBox();
        const bool sized = box.width > 0 && box.height > 0;
        const bool opaque = upright && item.alpha >= 1.0f && item.widget->FillsItsRect();
        if (!sized && !drawn && item.widget->DrawMargin() <= 0) continue;
        const Rect reach = drawn   ? drawn->Intersect(seen)
                           : sized ? Grown(box, item.widget->DrawMargin()).Intersect(seen)
                                   : seen;
        m_reach[i] = reach;
        m_exact[i] = item.widget->ClipsExactly() || (unturned && item.widget->DrawsAsCopies());
        if (reach.width <= 0 || reach.height <= 0) continue;
        const auto first = std::uint32_t(m_pieces.size());
        if (sized &&
            std::any_of(m_covers.begin(), m_covers.end(), [&](const Rect& c) { return Inside(reach, c); }))
            continue;
        if (sized) {
            // An opaque draw may fill a pixel twice where its pieces meet; any other is cut
            // along whole pixels (see below).
            m_region.Reset(reach);
            for (const Rect& c : opaque ? m_covers : m_coverPixels)
                if (Overlaps(c, reach) && !m_region.Subtract(c)) break;
            if (m_region.empty()) continue;
            // What covers leave of a draw: one that clips exactly (a plain fill, an upright copy)
            // is made in those pieces; any other is drawn whole, in its own clip, and only where
            // an area meets them.
            const bool cut = m_region.pieces().size() != 1 || !(m_region.pieces()[0] == reach);
            if (cut) m_pieces.insert(m_pieces.end(), m_region.pieces().begin(), m_region.pieces().end());
        }
        m_pieceStart[i] = first;
        m_pieceEnd[i] = std::uint32_t(m_pieces.size());
        m_visible[i] = 1;
        if (!hideCovered) continue;
        Rect cover, pixels;
        if (opaque) {
            cover = box.Intersect(seen);
            // What is cut around a cover is cut along whole pixels: pieces that shared a pixel
            // would both draw it, and a see-through draw would show twice there.
            pixels = m_renderer->SnapIn(cover);
        } else if (auto inner =
                       upright && item.alpha >= 1.0f ? item.widget->OpaqueLocalRect() : std::nullopt) {
            // An opaque centre covers only the whole pixels a pixel inside its edge, where the
            // picture's filtering cannot meet its see-through border.
            const float pixel = output.width / float(std::max(1, m_renderer->outputWidth()));
            cover = pixels = m_renderer->SnapIn(
                Grown(CanvasBox(WorldMatrix(item.widget->gameObject()), *inner), -pixel).Intersect(seen));
            if (cover.width <= 0 || cover.height <= 0) continue;
        } else {
            continue;
        }
        // The largest first: taken out of a rectangle in that order they leave the fewest
        // pieces, and the largest stay when there are too many.
        const auto at = std::find_if(m_covers.begin(), m_covers.end(),
                                     [&](const Rect& c) { return c.Area() < cover.Area(); });
        const auto k = std::size_t(at - m_covers.begin());
        if (k >= kMaxCovers) continue;
        m_covers.insert(at, cover);
        m_coverPixels.insert(m_coverPixels.begin() + long(k), pixels);
        if (m_covers.size() > kMaxCovers) {
            m_covers.pop_back();
            m_coverPixels.pop_back();
        }
    }
}

void UISystem::AddArea(const Rect& r, std::vector<Rect>& areas, int marginPixels) const {
    if (r.width <= 0 || r.height <= 0) return;
    Rect area = m_renderer->SnapOut(r, marginPixels).Intersect(m_renderer->OutputCanvasRect());
    // Areas that overlap are drawn as one.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t k = 0; k < areas.size(); ++k)
            if (Overlaps(areas[k], area)) {
                area = Union(areas[k], area);
                areas.erase(areas.begin() + long(k));
                merged = true;
                break;
            }
    }
    areas.push_back(area);
}

bool UISystem::ChangedAreas(std::size_t begin, std::size_t end, std::vector<Rect>& areas) {
    areas.clear();
    for (std::size_t i = 0; i < m_fresh.size(); ++i)
        if (m_fresh[i]) AddArea(m_reach[i], areas);
    for (std::uint32_t j : m_gone)
        AddArea(m_last[j].reach, areas);
    return Spread(begin, end, areas);
}

bool UISystem::Spread(std::size_t begin, std::size_t end, std::vector<Rect>& areas) {
    const Rect output = m_renderer->OutputCanvasRect();
    // A draw that an area would cut and that a clip may move (a turned picture, triangles) is
    // drawn whole: the area grows over it (and over what that meets in turn).
    for (bool grown = true; grown && !areas.empty();) {
        grown = false;
        for (std::size_t i = begin; i < end && !grown; ++i) {
            if (!m_visible[i] || m_exact[i]) continue;
            const Rect& r = m_reach[i];
            for (const Rect& a : areas)
                if (Overlaps(a, r) && !Inside(r, a) && Meets(i, a)) {
                    AddArea(r, areas);
                    grown = true;
                    break;
                }
        }
    }
    // Many areas cost a pass each: the two that make the smallest box together are drawn as
    // that box, until few are left.
    constexpr std::size_t kMaxAreas = 6;
    while (areas.size() > kMaxAreas) {
        std::size_t a = 0, b = 1;
        double least = -1;
        for (std::size_t i = 0; i < areas.size(); ++i)
            for (std::size_t j = i + 1; j < areas.size(); ++j) {
                const double added = Union(areas[i], areas[j]).Area() - areas[i].Area() - areas[j].Area();
                if (least < 0 || added < least) a = i, b = j, least = added;
            }
        const Rect both = Union(areas[a], areas[b]);
        areas.erase(areas.begin() + long(b));
        areas.erase(areas.begin() + long(a));
        AddArea(both, areas, 0);
    }
    double area = 0;
    for (const Rect& a : areas)
        area += a.Area();
    // Past half the screen one pass over the whole costs less than a pass per area.
    return area < 0.5 * output.Area();
}

bool UISystem::Meets(std::size_t i, const Rect& area) const {
    if (!Overlaps(m_reach[i], area)) return false;
    if (m_pieceStart[i] == m_pieceEnd[i]) return true;
    return std::any_of(m_pieces.begin() + m_pieceStart[i], m_pieces.begin() + m_pieceEnd[i],
                       [&](const Rect& piece) { return Overlaps(piece, area); });
}

void UISystem::DrawItems(const std::vector<Item>& items, std::size_t begin, std::size_t end,
                         const std::optional<Rect>& area) {
    std::optional<Rect> current;
    bool set = false;
    auto clipTo = [&](const std::optional<Rect>& clip) {
        if (set && clip == current) return;
        current = clip;
        set = true;
        m_renderer->SetClip(current);
    };
    for (std::size_t i = begin; i < end; ++i) {
        const Item& item = items[i];
        if (!m_visible[i] || (area && !Meets(i, *area))) continue;
        if (item.clip && (item.clip->width <= 0 || item.clip->height <= 0)) continue;
        DrawContext ctx{*m_renderer, m_textCache, WorldMatrix(item.widget->gameObject()), item.alpha};
        auto draw = [&] {
            try {
                item.widget->Draw(ctx);
            } catch (const std::exception& e) {
                LogError(std::string("### Widget draw failed : ") + item.widget->gameObject().name() + " : " +
                         e.what());
            }
        };
        if (m_pieceStart[i] == m_pieceEnd[i] || !m_exact[i]) {
            clipTo(item.clip);
            draw();
        } else {
            for (std::uint32_t k = m_pieceStart[i]; k < m_pieceEnd[i]; ++k) {
                if (area && !Overlaps(m_pieces[k], *area)) continue;
                clipTo(m_pieces[k]);
                draw();
            }
        }
        if (onDrawn) onDrawn({item.widget, DrawnRect(*item.widget), item.clip, item.alpha * item.widget->color.a});
    }
}

const std::vector<Rect>& UISystem::Uncovered(const Rect& target, const std::vector<Rect>& covers) {
    m_region.Reset(target);
    for (const Rect& c : covers)
        if (!m_region.Subtract(c)) break;
    return m_region.pieces();
}

void UISystem::DrawCollected(const std::vector<Item>& items, bool onlyChanged) {
    const std::size_t n = items.size();
    const Rect output = m_renderer->OutputCanvasRect();
    // The items under what keeps changing a large area are kept drawn in the renderer's layer
    // (only in a frame drawn by areas: a listener to each draw gets a whole frame).
    const std::size_t k = onlyChanged && m_renderer->offersLayer()
                              ? m_layer.Split(n, [&](std::size_t i) { return items[i].widget; })
                              : 0;
    PlanDraws(items, 0, k ? k : n);
    if (k) {
        m_layerCovers.swap(m_covers);
        PlanDraws(items, k, n);
    }
    const bool noteChanges = onlyChanged;
    // Past half the screen a frame is drawn whole, unless the layer spares most of it.
    if (onlyChanged && !ChangedAreas(k, n, m_areas) && !k) onlyChanged = false;
    m_renderer->BeginFrame(clearColor);
    const std::uint64_t layerPicture = k ? DrawLayer(items, k) : 0;
    const bool layerLost = k && !m_renderer->offersLayer();
    if (onlyChanged) {
        for (const Rect& area : m_areas) {
            m_renderer->BeginArea(area);
            // The clear, or the layer's copy, reaches only what no opaque fill above covers.
            if (k)
                m_renderer->CopyLayer(Uncovered(area, m_covers));
            else
                m_renderer->ClearOnly(Uncovered(area, m_covers));
            DrawItems(items, k, n, area);
        }
    } else {
        m_renderer->ClearOnly(Uncovered(output, m_covers));
        DrawItems(items, 0, n, std::nullopt);
        m_renderer->SetClip(std::nullopt);
        auto overlays = m_overlays;
        for (auto& [id, draw] : overlays)
            draw(*m_renderer);
    }
    m_renderer->EndFrame();
    m_textCache.EndFrame();
    if (noteChanges) {
        for (std::size_t i = 0; i < n; ++i) {
            if (!m_fresh[i]) continue;
            Rect changed = m_reach[i];
            if (auto it = m_lastIndex.find(items[i].widget); it != m_lastIndex.end())
                changed = Union(changed, m_last[it->second].reach);
            m_layer.NoteChange(items[i].widget, changed.Area(), output.Area());
        }
    }
    m_layer.NextFrame();
    RememberDrawn(items);
    if (k) m_layer.Remember(m_last.data(), k, layerPicture);
    // A layer that could not be made left this frame's areas drawn only in part.
    if (layerLost) m_changed = true;
}

std::uint64_t UISystem::DrawLayer(const std::vector<Item>& items, std::size_t k) {
    m_renderer->BeginLayer();
    // Made anew, or for another output, the layer holds nothing drawn.
    PictureKey picture;
    picture.Add(ScreenKey());
    picture.Add(m_renderer->layerSerial());
    m_layerNow.resize(k);
    for (std::size_t i = 0; i < k; ++i)
        m_layerNow[i] = {items[i].widget, m_keys[i], m_reach[i]};
    // The layer is drawn where its items changed, and where this frame copies it and it holds
    // nothing drawn yet; each area grown over the turned pictures it would cut. What this frame
    // copies: its areas but for what opaque draws above cover.
    m_layerCopied.clear();
    for (const Rect& area : m_areas) {
        const std::vector<Rect>& parts = Uncovered(area, m_covers);
        m_layerCopied.insert(m_layerCopied.end(), parts.begin(), parts.end());
    }
    m_layer.Changes(m_layerNow, picture.value(), m_layerReaches);
    m_layerAreas.clear();
    for (const Rect& r : m_layerReaches)
        AddArea(r, m_layerAreas);
    Spread(0, k, m_layerAreas);
    // A large change is drawn only where this frame copies it (beside the closing curtain,
    // say), the rest left to be drawn when a frame copies it; a small one is drawn whole,
    // rather than forgetting the drawn area it lies in.
    const Rect output = m_renderer->OutputCanvasRect();
    const double large = KeptLayer::kLargeShare * output.Area();
    m_layerReaches.clear();
    std::erase_if(m_layerAreas, [&](const Rect& area) {
        if (area.Area() < large) return false;
        m_layer.Forget(area);
        for (const Rect& c : m_layerCopied)
            if (Overlaps(c, area)) m_layerReaches.push_back(c.Intersect(area));
        return true;
    });
    // And where it is copied and holds nothing drawn yet. (What it lacks is whole pixels
    // already: no margin, so that a thin rim stays thin.)
    for (const Rect& part : m_layerCopied)
        m_layer.Extend(part, m_region, m_layerReaches);
    for (const Rect& r : m_layerReaches)
        AddArea(r, m_layerAreas, 0);
    Spread(0, k, m_layerAreas);
    for (const Rect& area : m_layerAreas) {
        m_renderer->BeginArea(area);
        m_renderer->ClearOnly(Uncovered(area, m_layerCovers));
        DrawItems(items, 0, k, area);
    }
    m_renderer->EndLayer();
    m_layer.Drew(m_layerAreas);
    return picture.value();
}

void UISystem::RememberDrawn(const std::vector<Item>& items) {
    // As drawn: a label's size follows its text once it is laid out.
    m_last.resize(items.size());
    m_lastIndex.clear();
    for (std::size_t i = 0; i < items.size(); ++i) {
        m_last[i] = {items[i].widget, ItemKey(items[i]), m_reach[i]};
        m_lastIndex.emplace(items[i].widget, std::uint32_t(i));
    }
    m_lastScreenKey = ScreenKey();
    m_presented = true;
    m_changed = false;
}

// The nearest event system among the object and its ancestors decides alone, even when it is
// inactive. Systems that serve all are asked only when there is none on that path.
bool UISystem::Served(const Widget& widget) const {
    for (GameObject* o = &widget.gameObject(); o; o = o->parent())
        if (auto* es = o->GetComponent<EventSystem>()) return es->isActiveAndEnabled();
    for (EventSystem* es : world().FindObjectsOfType<EventSystem>())
        if (es->servesAll && es->enabled()) return true;
    return false;
}

// Null means either that nothing was hit or that the topmost hit is not served; callers treat both
// as a miss.
Widget* UISystem::HitTest(glm::vec2 canvas) {
    const auto& items = Collect(m_hitItems);
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        Widget* w = it->widget;
        if (!w->raycastTarget || !w->gameObject().activeInHierarchy()) continue;
        if (it->clip && !it->clip->Contains(canvas)) continue;
        w->UpdateLayout(); // frames that are not drawn leave a label's size as it was
        if (!w->ContainsCanvasPoint(canvas)) continue;
        if (!Served(*w)) return nullptr; // the top widget blocks what lies under it
        return w;
    }
    return nullptr;
}

// Walks from `from` up to the root and returns the first active component whose handler makes
// `call` return true, or null when all decline. A click on a button's label can thus reach the
// button above it.
template <class F>
Component* UISystem::Offer(GameObject* from, F&& call) {
    // A handler may add components to its object (a press effect) or destroy some: the offer
    // walks a copy of the list and skips what is gone.
    for (GameObject* o = from; o; o = o->parent()) {
        std::vector<Handle<Component>> candidates(o->components().size());
        std::transform(o->components().begin(), o->components().end(), candidates.begin(),
                       [](const auto& c) { return Handle<Component>(c.get()); });
        for (const Handle<Component>& candidate : candidates) {
            Component* c = candidate.Get();
            if (!c || !c->isActiveAndEnabled()) continue;
            if (auto* h = dynamic_cast<PointerHandler*>(c); h && call(*h)) return c;
        }
    }
    return nullptr;
}

// Only queues; ProcessInput does the handling. The key in pointer and text events is filler, read
// for kind 3 alone.
void UISystem::InjectPointerDown(glm::vec2 p) { m_queue.push_back({0, p, Key::Escape, {}}); }
void UISystem::InjectPointerMove(glm::vec2 p) { m_queue.push_back({1, p, Key::Escape, {}}); }
void UISystem::InjectPointerUp(glm::vec2 p) { m_queue.push_back({2, p, Key::Escape, {}}); }
void UISystem::InjectKey(Key key) { m_queue.push_back({3, {}, key, {}}); }
void UISystem::InjectText(const std::string& utf8) { m_queue.push_back({4, {}, Key::Escape, utf8}); }
void UISystem::InjectClick(glm::vec2 p) {
    InjectPointerDown(p);
    InjectPointerUp(p);
}

bool UISystem::GetKeyDown(Key key) const {
    return std::find(m_keysDown.begin(), m_keysDown.end(), key) != m_keysDown.end();
}

// The new target is stored before the callbacks, so a handler that asks for selected() sees it.
// The old target hears first, then the new one.
void UISystem::Select(Component* target) {
    Component* old = m_selected.Get();
    if (old == target) return;
    m_selected = Handle<Component>(target);
    if (auto* t = dynamic_cast<TextTarget*>(old)) t->OnFocusChanged(false);
    if (auto* t = dynamic_cast<TextTarget*>(target)) t->OnFocusChanged(true);
    // Without SDL video, as in headless runs, focus still moves but SDL is left alone.
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        if (target)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
    }
}

void UISystem::ProcessInput() {
    // Cleared here rather than after the drain, so keys stay readable for the rest of the frame.
    m_keysDown.clear();
    if (pumpSdlEvents) PumpSdl();
    // Strict arrival order matters: a click that moves the focus takes effect before text queued
    // behind it. Events injected by a handler are handled in this same loop.
    while (!m_queue.empty()) {
        RawEvent e = std::move(m_queue.front());
        // Removed before handling, so an event whose handler throws is not tried again.
        m_queue.pop_front();
        try {
            if (e.kind <= 2) {
                HandlePointer(e.kind, e.position);
            } else if (e.kind == 3) {
                // Recorded before OnKey, so GetKeyDown reports the key even if the focused target
                // throws.
                m_keysDown.push_back(e.key);
                if (auto* t = dynamic_cast<TextTarget*>(m_selected.Get())) t->OnKey(e.key);
            } else if (auto* t = dynamic_cast<TextTarget*>(m_selected.Get())) {
                t->OnTextInput(e.text);
            }
        } catch (const std::exception& ex) {
            LogError(std::string("### Input handler failed : ") + ex.what());
        }
    }
}

// A press picks the target, moves may turn it into a drag, and a release ends the drag and perhaps
// clicks. The first component to accept the press stays the target until release, wherever the
// pointer goes.
void UISystem::HandlePointer(int kind, glm::vec2 p) {
    // The delta needs the previous position, so the event is built before m_pointer is
    // overwritten.
    PointerEvent ev{p, m_pressPosition, p - m_pointer};
    m_pointer = p;
    if (kind == 0) {
        m_pressed = true;
        m_dragging = false;
        m_pressPosition = p;
        ev.pressPosition = p;
        ev.delta = {0, 0};
        Widget* hit = HitTest(p);
        Component* target = hit ? Offer(&hit->gameObject(), [&](PointerHandler& h) { return h.OnPointerDown(ev); }) : nullptr;
        m_pressTarget = Handle<Component>(target);
        m_dragTarget.Reset();
        m_clickEligible = target != nullptr;
        // A press anywhere but on the selected text target takes the focus away.
        Component* focus = m_selected.Get();
        // Offer serves as a search here: the lambda compares and calls no handler. The focus was
        // read after OnPointerDown, so a field that selected itself there keeps it.
        if (focus && (!hit || !Offer(&hit->gameObject(), [&](PointerHandler& h) {
                return dynamic_cast<Component*>(&h) == focus;
            })))
            Select(nullptr);
        return;
    }
    // With no press under way, a move only updates the pointer position and a release does
    // nothing.
    if (!m_pressed) return;
    if (kind == 1) {
        if (!m_dragging && glm::length(p - m_pressPosition) > kDragThreshold) {
            // Set even if no one takes the drag, so OnBeginDrag is offered once per press.
            m_dragging = true;
            // Tests the press point, not the current one, so a drag belongs to what was under the
            // pointer at the start. The press target has priority; the widget hit serves when no
            // one accepted the press.
            Widget* hit = HitTest(m_pressPosition);
            GameObject* from = m_pressTarget ? &m_pressTarget->gameObject() : hit ? &hit->gameObject() : nullptr;
            Component* target = from ? Offer(from, [&](PointerHandler& h) { return h.OnBeginDrag(ev); }) : nullptr;
            m_dragTarget = Handle<Component>(target);
            // A drag that is taken cancels the click; with no taker, a shaky press can still
            // click.
            if (target) m_clickEligible = false;
        }
        // The move that starts the drag is also its first OnDrag, and its delta covers that move
        // only: pressing at (0, 0), then moving to (6, 0) and (12, 0), starts on the second with
        // delta (6, 0).
        if (auto* h = dynamic_cast<PointerHandler*>(m_dragTarget.Get())) h->OnDrag(ev);
        return;
    }
    // Release.
    m_pressed = false;
    // The order is OnEndDrag, OnPointerUp, then OnPointerClick. The press target is fetched after
    // the first, whose handler may have destroyed it.
    if (auto* h = dynamic_cast<PointerHandler*>(m_dragTarget.Get())) h->OnEndDrag(ev);
    Component* pressTarget = m_pressTarget.Get();
    if (auto* h = dynamic_cast<PointerHandler*>(pressTarget)) h->OnPointerUp(ev);
    if (m_clickEligible && pressTarget && pressTarget->isActiveAndEnabled()) {
        // A click also needs the press target to be on the parent chain of the widget under the
        // release, so sliding off a button before letting go cancels it.
        Widget* hit = HitTest(p);
        bool same = hit && Offer(&hit->gameObject(), [&](PointerHandler& h) {
            return dynamic_cast<Component*>(&h) == pressTarget;
        });
        if (same) dynamic_cast<PointerHandler*>(pressTarget)->OnPointerClick(ev);
    }
    m_pressTarget.Reset();
    m_dragTarget.Reset();
    m_dragging = false;
}

void UISystem::PumpSdl() {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        auto toCanvas = [this](float x, float y) {
            return m_renderer ? m_renderer->PixelToCanvas({x, y}) : glm::vec2(x, y);
        };
        switch (e.type) {
        case SDL_QUIT:
            world().Quit();
            break;
        case SDL_WINDOWEVENT:
            // Uncovered, resized or shown again: what the window showed may be gone.
            MarkChanged();
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) world().SetFocus(true);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) world().SetFocus(false);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) InjectPointerDown(toCanvas(float(e.button.x), float(e.button.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT) InjectPointerUp(toCanvas(float(e.button.x), float(e.button.y)));
            break;
        case SDL_MOUSEMOTION:
            InjectPointerMove(toCanvas(float(e.motion.x), float(e.motion.y)));
            break;
        case SDL_TEXTINPUT:
            InjectText(e.text.text);
            break;
        case SDL_KEYUP:
            // The back key acts when it is released, once per press however long it is held.
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) InjectKey(Key::Escape);
            break;
        case SDL_KEYDOWN:
            // Editing keys repeat while held, as text fields expect.
            switch (e.key.keysym.sym) {
            case SDLK_RETURN:
            case SDLK_KP_ENTER:
                InjectKey(Key::Return);
                break;
            case SDLK_BACKSPACE: InjectKey(Key::Backspace); break;
            case SDLK_DELETE: InjectKey(Key::Delete); break;
            case SDLK_LEFT: InjectKey(Key::Left); break;
            case SDLK_RIGHT: InjectKey(Key::Right); break;
            case SDLK_HOME: InjectKey(Key::Home); break;
            case SDLK_END: InjectKey(Key::End); break;
            case SDLK_TAB: InjectKey(Key::Tab); break;
            default: break;
            }
            break;
        default:
            break;
        }
    }
}

} // namespace engine::ui
