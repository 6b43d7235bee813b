#include "platform/ui/ScreenCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

#include "platform/core/GameObject.h"
#include "platform/render/SdlRenderer.h"
#include "platform/ui/Label.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Sprite.h"

namespace engine::ui {

namespace {

constexpr Rect kScreen{-kCanvasWidth / 2, -kCanvasHeight / 2, kCanvasWidth, kCanvasHeight};
// A draw this opaque hides what lies under it.
constexpr float kCoverOpacity = 0.9f;

float Area(const Rect& r) {
    return std::max(0.0f, r.width) * std::max(0.0f, r.height);
}

// The area of the union of rectangles, on the grid of their edges (exact; few rectangles).
float UnionArea(const std::vector<Rect>& rects) {
    std::vector<float> xs, ys;
    for (const Rect& r : rects) {
        xs.insert(xs.end(), {r.x, r.x + r.width});
        ys.insert(ys.end(), {r.y, r.y + r.height});
    }
    std::sort(xs.begin(), xs.end());
    std::sort(ys.begin(), ys.end());
    float area = 0;
    for (size_t i = 0; i + 1 < xs.size(); ++i)
        for (size_t j = 0; j + 1 < ys.size(); ++j) {
            const glm::vec2 mid{(xs[i] + xs[i + 1]) / 2, (ys[j] + ys[j + 1]) / 2};
            if (std::any_of(rects.begin(), rects.end(), [&](const Rect& r) { return r.Contains(mid); }))
                area += (xs[i + 1] - xs[i]) * (ys[j + 1] - ys[j]);
        }
    return area;
}

// The component a press on the object reaches first: its own or its parents' pointer handler.
Component* HandlerOf(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent())
        for (const auto& c : o->components())
            if (c->isActiveAndEnabled() && dynamic_cast<PointerHandler*>(c.get())) return c.get();
    return nullptr;
}

Rect WidgetBox(const Widget& w) {
    glm::vec2 c[4];
    w.CanvasCorners(c);
    glm::vec2 lo = glm::min(glm::min(c[0], c[1]), glm::min(c[2], c[3]));
    glm::vec2 hi = glm::max(glm::max(c[0], c[1]), glm::max(c[2], c[3]));
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

glm::vec2 Centre(const Rect& r) {
    return {r.x + r.width / 2, r.y + r.height / 2};
}

// A modal layer's blocker: a pointer target that takes nothing over most of the screen, so that
// what lies under it takes no tap while the layer is up.
bool IsModalBlocker(const Widget& w) {
    return w.raycastTarget && w.gameObject().activeInHierarchy() && !HandlerOf(w.gameObject()) &&
           Area(WidgetBox(w).Intersect(kScreen)) >= Area(kScreen) / 2;
}

bool HasText(const Label& label) {
    return std::any_of(label.text().begin(), label.text().end(),
                       [](char c) { return c != ' ' && c != '\n'; });
}

float Luminance(std::uint32_t argb) {
    auto channel = [](std::uint32_t v) {
        const float c = float(v & 0xFF) / 255.0f;
        return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * channel(argb >> 16) + 0.7152f * channel(argb >> 8) + 0.0722f * channel(argb);
}

// Pixels that differ by less than this (per channel, summed) are the same.
constexpr int kSamePixel = 12;

bool Differs(std::uint32_t a, std::uint32_t b) {
    int sum = 0;
    for (int shift : {0, 8, 16})
        sum += std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF));
    return sum > kSamePixel;
}

std::string Size(const Rect& r) {
    char text[48];
    std::snprintf(text, sizeof text, "%.0f x %.0f", r.width, r.height);
    return text;
}

} // namespace

std::string ScenePath(const GameObject& object) {
    std::string path = object.name();
    for (const GameObject* o = object.parent(); o; o = o->parent())
        path = o->name() + "/" + path;
    return path;
}

std::string Finding::Key() const {
    std::string key = kind + ":";
    for (size_t i = 0; i < objects.size(); ++i)
        key += (i ? " | " : " ") + objects[i];
    return key;
}

ScreenCheck ScreenCheck::Capture(UISystem& ui) {
    ScreenCheck check(ui);
    auto previous = std::move(ui.onDrawn);
    auto* pixels = dynamic_cast<SdlRenderer*>(ui.renderer());
    auto read = [&](Pixels& into) {
        into = {pixels->outputWidth(), pixels->outputHeight(), pixels->ReadPixels()};
    };
    if (pixels) {
        // The frame without its labels: what lies under each text.
        std::vector<DrawRecord> first;
        ui.onDrawn = [&](const DrawRecord& d) { first.push_back(d); };
        ui.Draw();
        std::vector<std::pair<Label*, float>> hidden;
        for (const DrawRecord& d : first)
            if (auto* label = dynamic_cast<Label*>(d.widget)) {
                hidden.emplace_back(label, label->color.a);
                label->color.a = 0;
            }
        ui.onDrawn = nullptr;
        ui.Draw();
        read(check.m_under);
        for (auto [label, a] : hidden)
            label->color.a = a;
    }
    ui.onDrawn = [&](const DrawRecord& d) { check.m_draws.push_back(d); };
    ui.Draw();
    ui.onDrawn = std::move(previous);
    if (pixels) read(check.m_frame);
    return check;
}

const DrawRecord* ScreenCheck::DrawOf(const Widget& widget) const {
    for (const DrawRecord& d : m_draws)
        if (d.widget == &widget) return &d;
    return nullptr;
}

Rect ScreenCheck::Visible(const DrawRecord& d) {
    Rect r = d.rect.Intersect(kScreen);
    return d.clip ? r.Intersect(*d.clip) : r;
}

bool ScreenCheck::CoversLater(const DrawRecord& d) const {
    if (d.opacity < kCoverOpacity) return false;
    // Only pictures fill their rectangle; text, hit areas and 3D views leave most of it showing.
    if (auto* sprite = dynamic_cast<Sprite*>(d.widget))
        return sprite->frame() && (sprite->type != SpriteType::Filled || sprite->fillAmount >= kCoverOpacity);
    if (auto* image = dynamic_cast<RawImage*>(d.widget)) return image->picture() != nullptr;
    return false;
}

float ScreenCheck::UncoveredArea(const DrawRecord& d, const Rect& region) const {
    std::vector<Rect> covers;
    for (const DrawRecord* later = &d + 1; later != m_draws.data() + m_draws.size(); ++later) {
        if (!CoversLater(*later)) continue;
        Rect c = Visible(*later).Intersect(region);
        if (Area(c) > 0) covers.push_back(c);
    }
    return Area(region) - UnionArea(covers);
}

float ScreenCheck::Seen(const Widget& widget) const {
    const DrawRecord* d = DrawOf(widget);
    if (!d || Area(d->rect) <= 0) return 0.0f;
    const Rect visible = Visible(*d);
    if (Area(visible) <= 0) return 0.0f;
    const float seen = UncoveredArea(*d, visible) / Area(d->rect);
    // The union's rounding leaves a trace of a widget covered whole: that one is not seen.
    return seen < 1e-4f ? 0.0f : seen;
}

float ScreenCheck::Seen(const GameObject& object) const {
    auto* widget = object.GetComponent<Widget>();
    return widget ? Seen(*widget) : 0.0f;
}

Widget* ScreenCheck::TakesTheTap(glm::vec2 canvas) const {
    return m_ui->HitTest(canvas);
}

bool ScreenCheck::TakesItsTap(const GameObject& object) const {
    auto* widget = object.GetComponent<Widget>();
    Component* own = HandlerOf(object);
    if (!widget || !own) return false;
    Widget* hit = TakesTheTap(Centre(WidgetBox(*widget)));
    return hit && HandlerOf(hit->gameObject()) == own;
}

std::optional<float> ScreenCheck::Contrast(const Widget& label) const {
    const DrawRecord* d = DrawOf(label);
    Renderer* renderer = m_ui->renderer();
    if (!d || !renderer || m_frame.argb.empty() || m_under.argb.size() != m_frame.argb.size())
        return std::nullopt;
    const Rect visible = Visible(*d);
    // Canvas y goes up, pixel rows go down.
    const glm::vec2 a = renderer->CanvasToPixel({visible.x, visible.y + visible.height});
    const glm::vec2 b = renderer->CanvasToPixel({visible.x + visible.width, visible.y});
    const int x0 = std::max(0, int(std::floor(a.x))), y0 = std::max(0, int(std::floor(a.y)));
    const int x1 = std::min(m_frame.width, int(std::ceil(b.x))),
              y1 = std::min(m_frame.height, int(std::ceil(b.y)));
    if (x1 <= x0 || y1 <= y0) return std::nullopt;
    // Each pixel the text changed, against the same pixel without the text; the glyphs' cores
    // (the upper part of the spread) say how legible it is, their soft edges do not.
    std::vector<float> ratios;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const std::uint32_t f = m_frame.argb[size_t(y) * size_t(m_frame.width) + size_t(x)];
            const std::uint32_t u = m_under.argb[size_t(y) * size_t(m_frame.width) + size_t(x)];
            if (!Differs(f, u)) continue;
            const float lf = Luminance(f), lu = Luminance(u);
            ratios.push_back((std::max(lf, lu) + 0.05f) / (std::min(lf, lu) + 0.05f));
        }
    // Text that changed no pixel cannot be read at all.
    if (ratios.empty()) return 1.0f;
    auto at = ratios.begin() + std::ptrdiff_t(ratios.size() * 4 / 5);
    std::nth_element(ratios.begin(), at, ratios.end());
    return *at;
}

bool ScreenCheck::BehindModal(const DrawRecord& d) const {
    const glm::vec2 centre = Centre(Visible(d));
    for (const DrawRecord* later = &d + 1; later != m_draws.data() + m_draws.size(); ++later)
        if (IsModalBlocker(*later->widget) && Visible(*later).Contains(centre)) return true;
    return false;
}

std::vector<Finding> ScreenCheck::Lint(const LintLimits& limits) const {
    std::vector<Finding> out;
    auto path = [](const Widget* w) { return ScenePath(w->gameObject()); };

    std::vector<const DrawRecord*> labels;
    for (const DrawRecord& d : m_draws) {
        auto* label = dynamic_cast<Label*>(d.widget);
        if (label && HasText(*label) && d.opacity >= 0.05f && Seen(*label) >= limits.minSeen)
            labels.push_back(&d);
    }
    for (size_t i = 0; i < labels.size(); ++i) {
        const Rect vi = Visible(*labels[i]);
        for (size_t j = i + 1; j < labels.size(); ++j) {
            const Rect shared = vi.Intersect(Visible(*labels[j]));
            // Where a picture over the first label hides it there, the two do not meet on screen.
            if (shared.width >= limits.overlapUnits && shared.height >= limits.overlapUnits &&
                UncoveredArea(*labels[i], shared) >= limits.overlapUnits * limits.overlapUnits)
                out.push_back({"overlap",
                               {path(labels[i]->widget), path(labels[j]->widget)},
                               "shared " + Size(shared)});
        }
    }
    // Text and targets behind a modal layer are the table pushed back, not what the player reads
    // or taps now; they still count for overlaps, which show through a see-through layer.
    std::vector<const DrawRecord*> front;
    std::copy_if(labels.begin(), labels.end(), std::back_inserter(front),
                 [&](const DrawRecord* d) { return !BehindModal(*d); });
    for (const DrawRecord* d : front) {
        const Rect& r = d->rect;
        const Rect bound = d->clip ? kScreen.Intersect(*d->clip) : kScreen;
        const bool cut = r.x < bound.x - limits.cutUnits || r.y < bound.y - limits.cutUnits ||
                         r.x + r.width > bound.x + bound.width + limits.cutUnits ||
                         r.y + r.height > bound.y + bound.height + limits.cutUnits;
        if (!cut) continue;
        const bool byScreen =
            Area(r.Intersect(kScreen)) < Area(r) - limits.cutUnits * std::max(r.width, r.height);
        out.push_back({"cut",
                       {path(d->widget)},
                       std::string(byScreen ? "by the screen edge" : "by its clip") + ", text " + Size(r) +
                           ", shown " + Size(Visible(*d))});
    }
    for (const DrawRecord& d : m_draws) {
        if (!d.widget->raycastTarget || !d.widget->gameObject().activeInHierarchy()) continue;
        Component* own = HandlerOf(d.widget->gameObject());
        // A scroll view's area takes drags, not taps; its rows are the targets.
        if (!own || dynamic_cast<ScrollView*>(own) || Seen(*d.widget) < limits.minSeen || BehindModal(d))
            continue;
        const Rect box = WidgetBox(*d.widget);
        if (box.width < limits.minTarget - 0.5f || box.height < limits.minTarget - 0.5f)
            out.push_back({"small target", {path(d.widget)}, Size(box)});
        Widget* hit = TakesTheTap(Centre(box));
        if (hit && HandlerOf(hit->gameObject()) == own) continue;
        out.push_back({"tap elsewhere",
                       {path(d.widget), hit ? path(hit) : std::string("(nothing)")},
                       "centre press of " + Size(box)});
    }
    for (const DrawRecord* d : front) {
        std::optional<float> contrast = Contrast(*d->widget);
        if (!contrast || *contrast >= limits.minContrast) continue;
        char text[32];
        std::snprintf(text, sizeof text, "%.2f:1", double(*contrast));
        out.push_back({"low contrast", {path(d->widget)}, text});
    }
    return out;
}

} // namespace engine::ui
