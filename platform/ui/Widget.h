#pragma once
#include <optional>
// The base of everything drawn on the 2D canvas: a rectangle of a width and height around its
// object's position (placed by its pivot: (0, 0) bottom-left, (1, 1) top-right), a colour whose
// alpha is the widget's alpha, and a depth that orders it among the widgets of its panel. The
// UISystem draws every active widget each frame and hit-tests those marked as pointer targets.
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/render/Color.h"
#include "platform/render/Renderer.h"

namespace engine {
class TextCache;
}

namespace engine::ui {

class PictureKey;

// What a widget needs to draw itself: where its object is, the alpha of its panels, the renderer.
struct DrawContext {
    Renderer& renderer;
    TextCache& text;
    glm::mat4 world;
    float alpha;
    // Transforms a local point of the widget into canvas coordinates.
    glm::vec2 ToCanvas(glm::vec2 local) const;
};

// Local-to-canvas matrix of an object: its transform and its parents', position x rotation x scale
// (kept by the object until one of them changes).
const glm::mat4& WorldMatrix(const GameObject& object);
// A canvas point in the local coordinates of `frame` (the point itself when there is no frame).
glm::vec3 WorldToLocal(const glm::vec3& world, const GameObject* frame);

class Widget : public Component {
public:
    float width = 100, height = 100;
    glm::vec2 pivot{0.5f, 0.5f};
    Color color = Color::White();
    int depth = 0;
    // Hit-tested for pointer events (buttons, toggles, inputs and the like set it).
    bool raycastTarget = false;

    float alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }
    void SetSize(float w, float h) { width = w, height = h; }

    // The widget's rectangle in its own local coordinates.
    Rect LocalRect() const { return {-pivot.x * width, -pivot.y * height, width, height}; }
    // Whether a canvas point falls inside the widget as it is placed now.
    bool ContainsCanvasPoint(glm::vec2 canvas) const;
    // The four corners in canvas coordinates (bottom-left, bottom-right, top-right, top-left).
    void CanvasCorners(glm::vec2 out[4]) const;

    virtual void Draw(DrawContext&) {}
    // The part of the local rectangle the widget's draw fills (a label: its text as laid out).
    virtual Rect DrawnLocalRect() { return LocalRect(); }
    // Adds everything the widget's picture depends on apart from its object's place and its
    // panels (which the widget system adds): a frame is drawn again only when some widget's key,
    // place or panel differs from the last frame drawn. A widget with state of its own adds it.
    virtual void AddPictureKey(PictureKey& key) const;
    // Whether the draw covers the whole rectangle with opaque colour (at full panel alpha), so
    // that what lies wholly under it need not be drawn.
    virtual bool FillsItsRect() { return false; }
    // A part of the local rectangle that the draw fills with opaque colour (at full panel
    // alpha), where it does not fill the whole rectangle: the centre of a rounded box.
    virtual std::optional<Rect> OpaqueLocalRect() { return std::nullopt; }
    // Whether the draw, cut by a clip, fills exactly the pixels of the whole draw inside it: a
    // plain fill. (SDL's software renderer samples a scaled picture from another texel once a
    // clip cuts it, so a picture is drawn whole wherever it is drawn again.)
    virtual bool ClipsExactly() { return false; }
    // Whether, placed unturned and unmirrored, the draw is rectangles of whole texels of its
    // pictures (a plain or sliced picture, text), which the renderer copies exactly inside any
    // clip.
    virtual bool DrawsAsCopies() { return false; }
    // How far the draw may reach beyond the rectangle (a text's shadow), so culling keeps it.
    virtual float DrawMargin() const { return 0.0f; }
    // The canvas box of what the draw fills, for a widget that draws away from its place
    // (particles already out); none: its placed rectangle and margin.
    virtual std::optional<Rect> DrawnCanvasBox() { return std::nullopt; }
    // Brings a size that follows the content (a label's text) up to date; drawing does it too.
    virtual void UpdateLayout() {}
};

} // namespace engine::ui
