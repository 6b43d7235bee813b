#pragma once
// A widget that shows a small 3D scene inside the 2D canvas: the meshes (MeshRenderer3D) below
// its `stage` object, seen through `camera` and mapped onto the widget's rectangle. It draws at
// the widget's depth among the widgets of its panel and inside its panels' clip (put a clipping
// panel on it or above it to keep what leaves the view from showing outside).
//
// Each frame: faces turned away from the camera are culled, the rest are lit by one light from
// the upper left, sorted back to front (by mesh order, then the farther object first) and drawn
// as textured triangles, one draw call per run of one texture. Faces are cut to the widget's
// rectangle, so a die falling in from above appears at the view's edge.
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Handle.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Widget.h"

namespace engine {

class Camera3D;

class View3D : public ui::Widget {
public:
    Handle<Camera3D> camera;
    Handle<GameObject> stage;
    // The light's direction (towards the light) in the stage's frame, and the share of light a
    // face gets whichever way it turns.
    glm::vec3 lightDirection{-0.35f, 0.85f, 0.4f};
    float ambient = 0.45f;

    void Draw(ui::DrawContext& ctx) override;
    // The camera, the stage and every mesh below it, as Draw reads them.
    void AddPictureKey(ui::PictureKey& key) const override;

    // A corner of a projected face: its place in the widget and its texture coordinates.
    struct Corner {
        glm::vec2 position;
        glm::vec2 uv;
    };

    // Faces drawn by the last Draw.
    std::size_t drawnTriangles() const { return m_drawn; }

private:
    std::vector<Vertex> m_vertices;
    std::vector<int> m_indices;
    std::vector<Corner> m_clipA, m_clipB;
    std::size_t m_drawn = 0;
};

} // namespace engine
